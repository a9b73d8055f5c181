#include "brivane-render/src/chart/marker.hpp"

#include <cmath>

#include "brivane-render/src/chart/chart_shape.hpp"

namespace brivane::render {

void paint_marker(const ChartPaint& paint, Point centre, double size, ColorWord color) {
    const Rect box{centre.x - size / 2, centre.y - size / 2, size, size};
    if (!std::isfinite(box.x) || !std::isfinite(box.y) || !std::isfinite(size)) return;
    paint.painter.fill_ellipse(box, paint.frame, color);
}

void SeriesMarkers::paint(Point centre) {
    if (painted_.emplace(std::floor(centre.x / finest_pixel), std::floor(centre.y / finest_pixel)).second) {
        paint_marker(paint_, centre, size_, color_);
    }
}

}  // namespace brivane::render
