#include "brivane-render/src/chart/axes.hpp"

#include <algorithm>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "brivane-render/src/chart/chart_colors.hpp"
#include "brivane-render/src/chart/chart_labels.hpp"
#include "brivane-render/src/chart/chart_shape.hpp"
#include "brivane-render/src/chart/label_spread.hpp"
#include "brivane-render/src/chart/number_format.hpp"

namespace brivane::render {
namespace {

constexpr double left_label_gap = 12;  // between a label left of the plot and the plot
constexpr double tick_label_drop = 6;  // from the plot's bottom to a label below it
constexpr double title_inset = 12;     // kept free on each side of a title's frame

// A label right-aligned left of the plot, cut to the room between the frame's
// edge and the plot when it is wider (fit_axes gives labels at most a third
// of the plot).
TextLayout left_label(const std::string& text, const Rect& plot, const ChartPaint& paint) {
    TextLayout label = paint.label(text);
    const double room = plot.x - left_label_gap - paint.bounds().x;
    if (label.width > room) label = paint.label(fit_label(paint.cx, text, paint.label_size, room));
    return label;
}

// The colour of the axis's grid lines: its own, else the chart's grey.
std::optional<Color> grid_of(const chart::Axis& axis) {
    if (!axis.grid) return std::nullopt;
    return axis.grid_color.value_or(grid_color);
}

// Ticks across the plot: vertical grid lines in `grid` when it is set, labels
// centred under the plot.
void paint_x_ticks(const Rect& plot, const Scale& scale, std::optional<Color> grid, bool labelled,
                   const ChartPaint& paint) {
    const std::vector<std::string> labels = tick_labels(scale);
    for (std::size_t i = 0; i < scale.ticks.size(); ++i) {
        const double x = scale_x(plot, scale, scale.ticks[i]);
        if (grid) paint.rule(*grid, {x, plot.y}, {x, plot.y + plot.h});
        if (labelled) {
            const TextLayout label = paint.label(labels[i]);
            paint.paint_label_within(label, x - label.width / 2, plot.y + plot.h + tick_label_drop, paint.bounds());
        }
    }
}

// Ticks up the plot: horizontal grid lines in `grid` when it is set, labels
// right-aligned left of it.
void paint_y_ticks(const Rect& plot, const Scale& scale, std::optional<Color> grid, bool labelled,
                   const ChartPaint& paint) {
    const std::vector<std::string> labels = tick_labels(scale);
    for (std::size_t i = 0; i < scale.ticks.size(); ++i) {
        const double y = scale_y(plot, scale, scale.ticks[i]);
        if (grid) paint.rule(*grid, {plot.x, y}, {plot.x + plot.w, y});
        if (labelled) {
            const TextLayout label = left_label(labels[i], plot, paint);
            paint.paint_label_within(label, plot.x - left_label_gap - label.width, y - label.height / 2,
                                     paint.bounds());
        }
    }
}

// A title cut to the frame's width less its insets, then kept inside the frame.
void paint_title(const std::string& title, double x, double y, bool centred, const ChartPaint& paint) {
    const Rect bounds = paint.bounds();
    const TextLayout layout =
        paint.label(fit_label(paint.cx, title, paint.label_size, bounds.w - 2 * title_inset));
    if (centred) x -= layout.width / 2;
    paint.paint_label_within(layout, x, y - (centred ? layout.height : 0), bounds);
}

}  // namespace

void paint_axis_titles(const ChartMarks& marks, const ChartPaint& paint) {
    const chart::ChartElement& chart = marks.chart;
    const Rect& plot = marks.plot;
    const double b = paint.band();
    if (chart.axis_y.visible && chart.axis_y.title) paint_title(*chart.axis_y.title, plot.x, plot.y - b, false, paint);
    if (chart.axis_x.visible && chart.axis_x.title) {
        paint_title(*chart.axis_x.title, plot.x + plot.w / 2, plot.y + plot.h + 2 * b, true, paint);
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
        paint_x_ticks(plot, ys, grid_of(chart.axis_y), chart.axis_x.visible, paint);
        const double x = scale_x(plot, ys, zero);
        paint.rule(axis_color, {x, plot.y}, {x, plot.y + plot.h});
        return;
    }
    paint_y_ticks(plot, ys, grid_of(chart.axis_y), chart.axis_y.visible, paint);
    if (chart.axis_x.visible) {
        const double y = scale_y(plot, ys, zero);
        paint.rule(axis_color, {plot.x, y}, {plot.x + plot.w, y});
    }
    if (marks.xs) paint_x_ticks(plot, *marks.xs, grid_of(chart.axis_x), chart.axis_x.visible, paint);
}

void paint_category_labels(const ChartMarks& marks, const ChartPaint& paint) {
    const chart::ChartElement& chart = marks.chart;
    const Rect& plot = marks.plot;
    const std::size_t n = category_count(chart);
    const bool horizontal = is_horizontal_bars(chart);
    const bool shown = horizontal ? chart.axis_y.visible : chart.axis_x.visible;
    if (n == 0 || !shown) return;
    const std::size_t count = std::min(n, chart.categories.size());
    // Laid out when the spread first asks for them: only those a step tries.
    std::map<std::size_t, TextLayout> labels;
    const auto label_at = [&](std::size_t j) -> TextLayout& {
        auto [at, added] = labels.try_emplace(j);
        if (added) at->second = horizontal ? left_label(chart.categories[j], plot, paint) : paint.label(chart.categories[j]);
        return at->second;
    };
    // Upright charts spread their labels across the plot, horizontal bars down
    // it; only names across it are cut to their room.
    const double lo = horizontal ? plot.y : plot.x;
    const double hi = lo + (horizontal ? plot.h : plot.w);
    const double band = (hi - lo) / double(n);
    const auto extent = [&](std::size_t j) {
        const TextLayout& label = label_at(j);
        return horizontal ? label.height : label.width;
    };
    const LabelSpread spread = spread_labels(count, extent, lo, hi, band, paint.label_size / 2, !horizontal);
    for (std::size_t j = 0; j < count; j += spread.step) {
        TextLayout label = std::move(label_at(j));
        if (label.width > spread.longest) {
            label = paint.label(fit_label(paint.cx, chart.categories[j], paint.label_size, spread.longest));
        }
        const double middle = lo + band * (double(j) + 0.5);
        if (horizontal) {
            paint.paint_label(label, plot.x - left_label_gap - label.width,
                              keep_within(middle - label.height / 2, label.height, lo, hi));
        } else {
            paint.paint_label(label, keep_within(middle - label.width / 2, label.width, lo, hi),
                              plot.y + plot.h + (paint.band() - paint.label_size) / 2);
        }
    }
}

}  // namespace brivane::render
