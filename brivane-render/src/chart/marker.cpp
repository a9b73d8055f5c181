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
    // A point that is not a number has no square (and no marker).
    if (std::isnan(centre.x) || std::isnan(centre.y)) return;
    // Coverage first: it costs a few cell reads where a square costs an entry.
    if (coverage_ && coverage_->covers(centre)) return;
    if (!squares_.emplace(std::floor(centre.x / finest_pixel), std::floor(centre.y / finest_pixel)).second) return;
    paint_marker(paint_, centre, size_, color_);
    if (++painted_ == painted_before_coverage) coverage_.emplace(shown_, size_ / 2);
    if (coverage_) coverage_->add(centre);
}

}  // namespace brivane::render
