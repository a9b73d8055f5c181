#pragma once
// What the export tells the user about the deck as a whole, before any slide is
// written. None of these warnings has a slide number.

#include "brivane-core/src/bundle/asset_store.hpp"
#include "brivane-core/src/model/deck.hpp"
#include "brivane-interop/src/report.hpp"

namespace brivane::interop::write {

// One warning (context "deck") when some text the package will carry holds a
// character XML cannot: the title, the theme name, the display and body fonts, every
// slide's notes and every text element's content and family. The texts are cleaned
// where they are written.
void warn_about_unsafe_text(const model::Deck& deck, InteropReport& report);

// One warning (context "assets/fonts/") when the document carries font files, which
// the package leaves out: it lists the families that will travel by name alone (the
// display and body fonts and every text element's family, each once, in byte order).
void warn_about_font_files(const model::Deck& deck, const bundle::AssetStore& assets, InteropReport& report);

// The deck's size, or 1920 × 1080 with a warning (context "deck") when its width or
// height is not finite or not above 0.
model::Size export_size(const model::Size& size, InteropReport& report);

}  // namespace brivane::interop::write
