#pragma once
// The one way the panels lay out and place an interface label.

#include <optional>
#include <string_view>

#include "brivane-core/src/plane.hpp"
#include "brivane-render/src/painter/painter.hpp"
#include "brivane-render/src/scene/text_context.hpp"
#include "brivane-render/src/scene/text_layout.hpp"
#include "brivane-ui/src/text/text_style.hpp"

namespace brivane::ui::text {

// The label in the interface family ("system-ui", which the text context maps
// to Inter, then sans-serif) at the style's size, weight and letter spacing,
// glyph positions rounded to whole pixels. Without a wrap width the label
// keeps to one line per line of its text however long; with one, lines break
// at words to fit. Lines align within the layout's own width (its widest
// line). Callers place it by the layout's width and height.
render::TextLayout layout(render::TextContext& cx, std::string_view label, const TextStyle& style,
                          std::optional<float> wrap_width = std::nullopt,
                          model::TextAlign align = model::TextAlign::Left);

// Paints the layout with its top-left corner at `top_left`, unrotated, in one
// colour.
void paint_at(const render::TextLayout& layout, Point top_left, render::ColorWord color, render::Painter& painter);

}  // namespace brivane::ui::text
