#pragma once
// The round marker of a line's point or of a scatter point.

#include <cstddef>
#include <optional>
#include <set>
#include <utility>

#include "brivane-render/src/chart/chart_paint.hpp"
#include "brivane-render/src/chart/disc_coverage.hpp"

namespace brivane::render {

// A disc `size` across centred on the point. One whose box is not finite (a
// size or a position beyond range) is left out: the painter would draw nothing.
void paint_marker(const ChartPaint& paint, Point centre, double size, ColorWord color);

// The markers of one series, each painted only when it can add to what shows:
// once per finest_pixel square its centre falls in, and, once the series has
// painted many, not when the markers painted before already cover all of it or
// it lies outside `shown` (the marks' clip). A hundred thousand points in a
// small plot paint as the few thousand markers that show.
class SeriesMarkers {
public:
    SeriesMarkers(const ChartPaint& paint, const Rect& shown, double size, ColorWord color)
        : paint_(paint), shown_(shown), size_(size), color_(color) {}

    void paint(Point centre);

    // Markers painted one by one before their coverage is followed: a few
    // cost less than the grid would.
    static constexpr std::size_t painted_before_coverage = 256;

private:
    const ChartPaint& paint_;
    Rect shown_;
    double size_;
    ColorWord color_;
    std::set<std::pair<double, double>> squares_;  // painted from, by their corner in pixels
    std::size_t painted_ = 0;
    std::optional<DiscCoverage> coverage_;
};

}  // namespace brivane::render
