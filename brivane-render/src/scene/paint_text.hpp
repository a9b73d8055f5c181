#pragma once
// Painting laid-out text through any painter, and the look of a slide's text
// element.

#include "brivane-core/src/color.hpp"
#include "brivane-core/src/model/element.hpp"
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
// the element says. Text being edited is laid out with the same style, so it
// does not move when editing starts.
LayoutStyle text_element_style(const model::TextElement& text, double wrap_width);

// A text element as the slide shows it: text_element_style with the frame's
// width as the wrap width.
TextLayout layout_text_element(TextContext& cx, const model::TextElement& text, const model::Transform& frame);

// The element laid out and painted from the top of its frame, in its colour
// faded by the element's opacity. No vertical centring, no clipping: text
// taller than the frame runs below it.
void paint_text_element(TextContext& cx, const model::TextElement& text, const model::Transform& frame,
                        float opacity, Painter& painter);

}  // namespace brivane::render
