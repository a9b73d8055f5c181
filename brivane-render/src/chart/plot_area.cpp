#include "brivane-render/src/chart/plot_area.hpp"

#include <algorithm>

#include "brivane-render/src/chart/chart_shape.hpp"
#include "brivane-render/src/chart/number_format.hpp"

namespace brivane::render {
namespace {

constexpr double frame_inset = 12;
constexpr double gutter_gap = 12;  // between the left labels and the plot
// Labels left of the plot take at most this share of it: ticks of an axis
// reaching 1e300 are 301 digits long, and would leave the marks no room. Wider
// labels are cut to the room they get (axes.cpp).
constexpr double max_left_share = 1.0 / 3;

void take_left(Rect& plot, double width) {
    width = std::min(width, plot.w * max_left_share);
    plot.x += width;
    plot.w = std::max(plot.w - width, 1.0);
}

void take_bottom(Rect& plot, double height) { plot.h = std::max(plot.h - height, 1.0); }

}  // namespace

Rect inset_plot(const model::Transform& frame) {
    return {frame.x + frame_inset, frame.y + frame_inset, std::max(frame.w - 2 * frame_inset, 1.0),
            std::max(frame.h - 2 * frame_inset, 1.0)};
}

int intervals_fitting(double length, double extent) {
    if (!(extent > 0) || !(length / extent < most_intervals)) return most_intervals;
    return int(std::max(length / extent, 0.0));
}

Rect fit_axes(Rect plot, const chart::ChartElement& chart, const Scale& ys, const ChartPaint& paint) {
    const bool horizontal = is_horizontal_bars(chart);
    if (chart.axis_y.visible && !horizontal) {
        take_left(plot, paint.widest(tick_labels(ys)) + gutter_gap);
    } else if (chart.axis_y.visible && !chart.categories.empty()) {
        take_left(plot, paint.widest(chart.categories) + gutter_gap);
    }
    // A vertical chart's x band holds its category labels: without categories
    // it needs none.
    const bool needs_x_band = horizontal || chart.kind == chart::ChartKind::Scatter || !chart.categories.empty();
    if (chart.axis_x.visible && needs_x_band) take_bottom(plot, paint.band());
    if (chart.axis_y.visible && chart.axis_y.title) {
        plot.y += paint.band();
        take_bottom(plot, paint.band());
    }
    if (chart.axis_x.visible && chart.axis_x.title) take_bottom(plot, paint.band());
    return plot;
}

}  // namespace brivane::render
