#include "brivane-render/src/chart/axes.hpp"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "brivane-render/src/chart/chart_colors.hpp"
#include "brivane-render/src/chart/chart_shape.hpp"
#include "brivane-render/src/chart/number_format.hpp"

namespace brivane::render {
namespace {

constexpr double left_label_gap = 12;  // between a label left of the plot and the plot
constexpr double tick_label_drop = 6;  // from the plot's bottom to a label below it

// Ticks across the plot: vertical grid lines, labels centred under the plot.
void paint_x_ticks(const Rect& plot, const Scale& scale, bool grid, bool labelled, const ChartPaint& paint) {
    const std::vector<std::string> labels = tick_labels(scale);
    for (std::size_t i = 0; i < scale.ticks.size(); ++i) {
        const double x = scale_x(plot, scale, scale.ticks[i]);
        if (grid) paint.rule(grid_color, {x, plot.y}, {x, plot.y + plot.h});
        if (labelled) {
            const TextLayout label = paint.label(labels[i]);
            paint.paint_label(label, x - label.width / 2, plot.y + plot.h + tick_label_drop);
        }
    }
}

// Ticks up the plot: horizontal grid lines, labels right-aligned left of it.
void paint_y_ticks(const Rect& plot, const Scale& scale, bool grid, bool labelled, const ChartPaint& paint) {
    const std::vector<std::string> labels = tick_labels(scale);
    for (std::size_t i = 0; i < scale.ticks.size(); ++i) {
        const double y = scale_y(plot, scale, scale.ticks[i]);
        if (grid) paint.rule(grid_color, {plot.x, y}, {plot.x + plot.w, y});
        if (labelled) {
            const TextLayout label = paint.label(labels[i]);
            paint.paint_label(label, plot.x - left_label_gap - label.width, y - label.height / 2);
        }
    }
}

}  // namespace

void paint_axis_titles(const ChartMarks& marks, const ChartPaint& paint) {
    const chart::ChartElement& chart = marks.chart;
    const Rect& plot = marks.plot;
    const double b = paint.band();
    if (chart.axis_y.visible && chart.axis_y.title) {
        paint.paint_label(paint.label(*chart.axis_y.title), plot.x, plot.y - b);
    }
    if (chart.axis_x.visible && chart.axis_x.title) {
        const TextLayout title = paint.label(*chart.axis_x.title);
        paint.paint_label(title, plot.x + (plot.w - title.width) / 2, plot.y + plot.h + 2 * b - title.height);
    }
}

void paint_axes(const ChartMarks& marks, const ChartPaint& paint) {
    const chart::ChartElement& chart = marks.chart;
    const Rect& plot = marks.plot;
    const Scale& ys = *marks.ys;
    const double zero = clamp_to_scale(ys, 0);
    // Horizontal bars run their values across the plot, under axis_x's labels,
    // and always show their 0 line.
    if (is_horizontal_bars(chart)) {
        paint_x_ticks(plot, ys, chart.axis_y.grid, chart.axis_x.visible, paint);
        const double x = scale_x(plot, ys, zero);
        paint.rule(axis_color, {x, plot.y}, {x, plot.y + plot.h});
        return;
    }
    paint_y_ticks(plot, ys, chart.axis_y.grid, chart.axis_y.visible, paint);
    if (chart.axis_x.visible) {
        const double y = scale_y(plot, ys, zero);
        paint.rule(axis_color, {plot.x, y}, {plot.x + plot.w, y});
    }
    if (marks.xs) paint_x_ticks(plot, *marks.xs, chart.axis_x.grid, chart.axis_x.visible, paint);
}

void paint_category_labels(const ChartMarks& marks, const ChartPaint& paint) {
    const chart::ChartElement& chart = marks.chart;
    const Rect& plot = marks.plot;
    const std::size_t n = category_count(chart);
    const bool horizontal = is_horizontal_bars(chart);
    const bool shown = horizontal ? chart.axis_y.visible : chart.axis_x.visible;
    if (n == 0 || !shown) return;
    const std::size_t count = std::min(n, chart.categories.size());
    for (std::size_t j = 0; j < count; ++j) {
        const TextLayout label = paint.label(chart.categories[j]);
        const double middle = double(j) + 0.5;
        if (horizontal) {
            paint.paint_label(label, plot.x - left_label_gap - label.width,
                              plot.y + plot.h / double(n) * middle - label.height / 2);
        } else {
            paint.paint_label(label, plot.x + plot.w / double(n) * middle - label.width / 2,
                              plot.y + plot.h + (paint.band() - paint.label_size) / 2);
        }
    }
}

}  // namespace brivane::render
