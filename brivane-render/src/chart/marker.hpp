#pragma once
// The round marker of a line's point or of a scatter point.

#include <set>
#include <utility>

#include "brivane-render/src/chart/chart_paint.hpp"

namespace brivane::render {

// A disc `size` across centred on the point. One whose box is not finite (a
// size or a position beyond range) is left out: the painter would draw nothing.
void paint_marker(const ChartPaint& paint, Point centre, double size, ColorWord color);

// The markers of one series, each painted once per finest_pixel square its
// centre falls in: a hundred thousand points in a small plot paint as the few
// thousand markers that show.
class SeriesMarkers {
public:
    SeriesMarkers(const ChartPaint& paint, double size, ColorWord color) : paint_(paint), size_(size), color_(color) {}

    void paint(Point centre);

private:
    const ChartPaint& paint_;
    double size_;
    ColorWord color_;
    std::set<std::pair<double, double>> painted_;  // the squares, by their corner in pixels
};

}  // namespace brivane::render
