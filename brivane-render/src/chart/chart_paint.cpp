/*
 * Draws lines and measures labels with the settings one chart paint shares.
 */
#include "brivane-render/src/chart/chart_paint.hpp"

#include <algorithm>
#include <array>

namespace brivane::render {

void ChartPaint::rule(Color color, Point from, Point to) const {
    const std::array<Point, 2> points{from, to};
    painter.polyline(points, frame, Stroke{chart_line_width, faded(color)});
}

double ChartPaint::widest(std::span<const std::string> texts) const {
    // Copies only views, so widest_label can reorder and drop them without touching texts.
    return widest_label(cx, {texts.begin(), texts.end()}, label_size);
}

}  // namespace brivane::render
