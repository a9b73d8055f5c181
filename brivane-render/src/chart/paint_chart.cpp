#include "brivane-render/src/chart/paint_chart.hpp"

#include <optional>
#include <utility>
#include <vector>

#include "brivane-render/src/chart/axes.hpp"
#include "brivane-render/src/chart/chart_marks.hpp"
#include "brivane-render/src/chart/chart_paint.hpp"
#include "brivane-render/src/chart/chart_scales.hpp"
#include "brivane-render/src/chart/chart_shape.hpp"
#include "brivane-render/src/chart/legend.hpp"
#include "brivane-render/src/chart/number_format.hpp"
#include "brivane-render/src/chart/plot_area.hpp"

namespace brivane::render {
namespace {

// The marks, kept to their plot (and the reach of those on its edge), then
// their value labels over them.
void paint_clipped_marks(const ChartMarks& marks, const ChartPaint& paint) {
    paint.painter.push_clip(marks_clip(marks), paint.frame, 0);
    const std::vector<ValueLabel> labels = paint_marks(marks, paint);
    paint.painter.pop_clip();
    for (const ValueLabel& label : labels) paint.paint_label(label.layout, label.x, label.y);
}

// Everything but a pie: scales, room for the axes, the axes, the marks, and
// the category labels of bars and lines. Each scale is laid out twice, as the
// format's readers do: at the most intervals, then at as many as its labels,
// measured the first time, fit along its axis.
void paint_plot(const chart::ChartElement& chart, const Rect& plot, const ChartPaint& paint) {
    const bool scatter = chart.kind == chart::ChartKind::Scatter;
    Scale ys = value_scale(chart, most_intervals);
    std::optional<Scale> xs;
    if (scatter) xs = scatter_x_scale(chart, most_intervals);
    Rect fitted = fit_axes(plot, chart, ys, paint);
    if (is_horizontal_bars(chart)) {
        ys = value_scale(chart, intervals_fitting(fitted.w, paint.widest(tick_labels(ys))));
    } else {
        ys = value_scale(chart, intervals_fitting(fitted.h, paint.label("0").height));
    }
    if (scatter) xs = scatter_x_scale(chart, intervals_fitting(fitted.w, paint.widest(tick_labels(*xs))));
    fitted = fit_axes(plot, chart, ys, paint);
    const ChartMarks marks{chart, fitted, std::move(ys), std::move(xs)};
    paint_axis_titles(marks, paint);
    paint_axes(marks, paint);
    paint_clipped_marks(marks, paint);
    if (chart.kind != chart::ChartKind::Scatter) paint_category_labels(marks, paint);
}

}  // namespace

void paint_chart(const model::Element& element, const chart::ChartElement& chart, TextContext& cx,
                 Painter& painter) {
    if (chart.series.empty()) return;
    const ChartPaint paint{painter, element.transform, element.opacity, cx, label_size(chart)};
    Rect plot = inset_plot(element.transform);
    const std::vector<LegendEntry> entries = legend_entries(chart);
    std::optional<Rect> legend_zone;
    if (!entries.empty()) legend_zone = split_legend_zone(plot, entries, chart, cx);
    // Nothing the chart paints leaves its element.
    painter.push_clip(paint.bounds(), element.transform, 0);
    if (chart.kind == chart::ChartKind::Pie) {
        paint_clipped_marks(ChartMarks{chart, plot, std::nullopt, std::nullopt}, paint);
    } else {
        paint_plot(chart, plot, paint);
    }
    if (legend_zone) paint_legend_rows(*legend_zone, entries, chart.legend.position, paint);
    painter.pop_clip();
}

}  // namespace brivane::render
