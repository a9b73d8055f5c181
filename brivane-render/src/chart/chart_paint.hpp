#pragma once
// What every painter call of one chart paint shares: the painter, the
// element's frame and opacity, and how labels are laid out and coloured.

#include <algorithm>
#include <span>
#include <string>
#include <string_view>

#include "brivane-core/src/color.hpp"
#include "brivane-core/src/model/element.hpp"
#include "brivane-render/src/chart/chart_colors.hpp"
#include "brivane-render/src/chart/chart_labels.hpp"
#include "brivane-render/src/painter/painter.hpp"
#include "brivane-render/src/scene/text_context.hpp"
#include "brivane-render/src/scene/text_layout.hpp"

namespace brivane::render {

// Where a stretch `extent` long wanting to start at `start` starts once moved
// as little as needed into [lo, hi]; at lo when it is longer than that.
inline double keep_within(double start, double extent, double lo, double hi) {
    return std::max(lo, std::min(start, hi - extent));
}

struct ChartPaint {
    Painter& painter;
    model::Transform frame;  // of every call, so that the chart turns with its element
    float opacity = 1;       // the element's
    TextContext& cx;
    double label_size = 0;  // of every label; 0 when the chart's is not finite

    // The colour faded by the element's opacity, as the painter takes it.
    ColorWord faded(Color color) const { return color.with_opacity(opacity).to_word(); }

    // A line of the given colour, 1 wide, between two points.
    void rule(Color color, Point from, Point to) const;

    // The height kept for a row of axis labels or for an axis title.
    double band() const { return 1.5 * label_size; }

    TextLayout label(std::string_view text) const { return label_layout(cx, text, label_size); }
    // widest_label of the labels at the chart's label size.
    double widest(std::span<const std::string> texts) const;
    // In the chart's text colour, faded, with its top-left corner at (x, y).
    void paint_label(const TextLayout& layout, double x, double y) const {
        paint_layout_at(layout, frame, chart_text_color.with_opacity(opacity), painter, x, y);
    }
    // The same, moved as little as needed to lie within `within` (against its
    // left or top edge when larger).
    void paint_label_within(const TextLayout& layout, double x, double y, const Rect& within) const {
        paint_label(layout, keep_within(x, layout.width, within.x, within.x + within.w),
                    keep_within(y, layout.height, within.y, within.y + within.h));
    }

    // The element's frame in the chart's space: no text leaves it.
    Rect bounds() const { return {frame.x, frame.y, frame.w, frame.h}; }
};

}  // namespace brivane::render
