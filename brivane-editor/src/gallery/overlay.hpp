#pragma once
// How the open gallery looks: a slide covering the window, made of ordinary
// text and shape elements, which the frame builder paints over the editor like
// any slide. The gallery draws nothing itself.

#include <cstdint>
#include <string>

#include "brivane-core/src/color.hpp"
#include "brivane-core/src/model/deck.hpp"
#include "brivane-core/src/model/element.hpp"
#include "brivane-editor/src/gallery/gallery_state.hpp"

namespace brivane::editor::gallery {

// A text element with a new id: the content in "Inter" at `size`, left
// aligned, in the frame (x, y, width, 1.6 × size), unrotated, opaque,
// unlocked, from no template.
model::Element text(std::string content, model::FontWeight weight, Color color, double x, double y, double width,
                    float size);

// The gallery over a window w × h physical pixels, lengths (font sizes too)
// points × `scale`: a dark veil (#181B2959) over the whole window; a white
// panel 420 points wide and 130 + 44 × entries high, centred, 12-point
// corners; in it the title "Insérer depuis un template", the accent row behind
// the highlighted entry, one line per entry with the template's name (white
// when highlighted), and the keys' hint under the list. Every element gets a
// new id at each call: the slide is rebuilt for every frame and never kept.
model::Slide overlay_slide(const GalleryState& state, std::uint32_t w, std::uint32_t h, double scale);

}  // namespace brivane::editor::gallery
