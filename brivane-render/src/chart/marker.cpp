#include "brivane-render/src/chart/marker.hpp"

#include <cmath>

namespace brivane::render {

void paint_marker(const ChartPaint& paint, Point centre, double size, ColorWord color) {
    const Rect box{centre.x - size / 2, centre.y - size / 2, size, size};
    if (!std::isfinite(box.x) || !std::isfinite(box.y) || !std::isfinite(size)) return;
    paint.painter.fill_ellipse(box, paint.frame, color);
}

}  // namespace brivane::render
