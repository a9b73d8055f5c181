#pragma once
// The two questions the panels ask of the font collection by family name.
// Pass the application's text context (a render::TextContext is a
// FontCollection); tests pass a fake.

#include <string>
#include <vector>

#include "brivane-render/src/scene/font_collection.hpp"

namespace brivane::ui::text {

// The family that the panels' editable fields are styled with: the first
// family the collection lists for "system-ui" when the collection holds it,
// else the first for "sans-serif" when it holds that one, else the text
// "sans-serif". Only the first family of each generic is looked at.
std::string system_family(const render::FontCollection& fonts);

// The families the font picker offers: offered_families of the collection's
// family names (the system's and the current document's).
std::vector<std::string> installed_families(const render::FontCollection& fonts);

// The names without those whose first character is "." (the system's hidden
// families), sorted stably by their lower-cased UTF-8 bytes (a prefix first,
// so "Éclair" after "eclair"), each exact name kept once, at its first place.
// Names that differ only in case are all kept, side by side.
std::vector<std::string> offered_families(std::vector<std::string> names);

}  // namespace brivane::ui::text
