#pragma once
// Painting laid-out text through any painter, and the look of a slide's text
// element.

#include <cstddef>

#include "brivane-core/src/color.hpp"
#include "brivane-core/src/model/element.hpp"
#include "brivane-core/src/plane.hpp"
#include "brivane-render/src/painter/painter.hpp"
#include "brivane-render/src/scene/text_context.hpp"
#include "brivane-render/src/scene/text_layout.hpp"

namespace brivane::render {

// Paints the layout with its top-left corner on the frame's, turned with the
// frame about the frame's centre, in one colour: each run as a glyph run, and
// an underline for runs whose style has one. Nothing else (no background).
void paint_layout(const TextLayout& layout, const model::Transform& frame, Color color, Painter& painter);

// How a text element is laid out: the element's family then sans-serif, its
// size and weight, lines broken at `wrap_width` when it is above 0, aligned as
// the element says, 1.2 sizes apart with the first baseline one size below the
// top. Text being edited is laid out with the same style, so it
// does not move when editing starts.
LayoutStyle text_element_style(const model::TextElement& text, double wrap_width);

// What of a slide's text painting lays out: no more than can show on the slide,
// and no more than `max_slide_text_bytes` of it for all the slide's text elements,
// in paint order, so that a slide of any text paints in well under a second.
struct TextBudget {
    // Laying out one stretch of text costs about 2 µs a byte, and its painted
    // runs as much again: about half a second in all for this much.
    static constexpr std::size_t max_slide_text_bytes = std::size_t(128) << 10;
    // The first stretch of an element's text laid out; longer texts are laid out
    // in stretches four times longer each until their lines reach below the slide.
    static constexpr std::size_t first_stretch_bytes = std::size_t(16) << 10;

    Rect visible;  // the slide, in slide units: no text outside it shows
    std::size_t bytes_left = max_slide_text_bytes;
};

// A text element as the slide shows it: text_element_style with the frame's
// width as the wrap width, laid out until its lines reach below the budget's
// visible rect or the budget runs out, taking the bytes laid out from it; a text
// cut by the budget ends with what its last stretch laid out. Left-aligned text,
// and text with a wrap width, keeps every line where the whole text puts it;
// without a wrap width, centred and right-aligned lines align on the widest line
// laid out.
TextLayout layout_text_element(TextContext& cx, const model::TextElement& text, const model::Transform& frame,
                               TextBudget& budget);

// The element laid out alone with nothing out of view: the whole text, or the
// first max_slide_text_bytes of a longer one, which is as far as a slide paints
// it. What the editor finds under a press, grows a frame to and the export
// measures; a text of any length is laid out in well under a second.
TextLayout layout_text_element(TextContext& cx, const model::TextElement& text, const model::Transform& frame);

// The element laid out (layout_text_element) and painted from the top of its
// frame, in its colour faded by the element's opacity. No vertical centring, no
// clipping: text taller than the frame runs below it.
void paint_text_element(TextContext& cx, const model::TextElement& text, const model::Transform& frame,
                        float opacity, Painter& painter, TextBudget& budget);

}  // namespace brivane::render
