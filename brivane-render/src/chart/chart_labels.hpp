#pragma once
// Chart text: labels laid out in the generic sans-serif family at the chart's
// label size, and painted with their top-left corner on a point of the chart.

#include <string>
#include <string_view>
#include <vector>

#include "brivane-core/src/color.hpp"
#include "brivane-core/src/model/element.hpp"
#include "brivane-render/src/painter/painter.hpp"
#include "brivane-render/src/scene/text_context.hpp"
#include "brivane-render/src/scene/text_layout.hpp"

namespace brivane::render {

// What a cut label ends with.
inline constexpr std::string_view ellipsis = "\u2026";

// The text on one line per line break, no wrapping, no alignment, regular
// weight. A size that is not a finite number above 0 lays out nothing.
TextLayout label_layout(TextContext& cx, std::string_view text, double size);

// The width of label_layout's layout.
double layout_width(TextContext& cx, std::string_view text, double size);

// The width of the widest of the labels, 0 for none. Of more than
// exact_spread_count labels only the 64 longest in bytes are measured, so that
// a hundred thousand categories or series are not all laid out.
double widest_label(TextContext& cx, std::vector<std::string_view> texts, double size);

// The text itself when its layout is at most `max_width` wide; else its
// longest start that fits when followed by "…" (cut between characters, white
// space before the "…" dropped); "" when not even "…" fits.
std::string fit_label(TextContext& cx, std::string_view text, double size, double max_width);

// Paints the layout's glyph runs with its top-left corner at (x, y) of the
// chart's space, turned with the frame about the frame's centre. No underline;
// runs whose glyphs would land beyond float range are left out.
void paint_layout_at(const TextLayout& layout, const model::Transform& frame, Color color, Painter& painter,
                     double x, double y);

}  // namespace brivane::render
