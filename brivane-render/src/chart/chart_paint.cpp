#include "brivane-render/src/chart/chart_paint.hpp"

#include <algorithm>
#include <array>

namespace brivane::render {

void ChartPaint::rule(Color color, Point from, Point to) const {
    const std::array<Point, 2> points{from, to};
    painter.polyline(points, frame, Stroke{chart_line_width, faded(color)});
}

double ChartPaint::widest(std::span<const std::string> texts) const {
    double width = 0;
    for (const std::string& text : texts) width = std::max(width, layout_width(cx, text, label_size));
    return width;
}

}  // namespace brivane::render
