#pragma once
// The gallery module: the template gallery, from which a slide made from a
// built-in template is inserted.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "brivane-core/src/template/format.hpp"

namespace brivane::editor::gallery {

// One template the gallery offers, with the pack it is inserted from.
struct GalleryEntry {
    std::string pack;
    tmpl::Template template_;
};

// The open template gallery: what it lists and which entry is highlighted.
// The application moves the highlight within the entries and inserts from the
// highlighted one.
struct GalleryState {
    std::vector<GalleryEntry> entries;
    std::size_t highlight = 0;

    // The gallery of the built-in templates ("standard"), in their order.
    static std::optional<GalleryState> standard();

    // The templates, each of the pack "standard", in the order given, leaving
    // out every one that validation finds fault with; none when no template is
    // left, so that an open gallery always has an entry. Highlight 0.
    static std::optional<GalleryState> of_standard(std::vector<tmpl::Template> templates);
};

}  // namespace brivane::editor::gallery
