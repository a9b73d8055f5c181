/*
 * Takes the series in order, gives each its own marker painter, and maps its finite points through
 * the chart's x and y scales into the plot.
 */
#include "brivane-render/src/chart/scatter.hpp"

#include <cmath>
#include <cstddef>

#include "brivane-render/src/chart/chart_colors.hpp"
#include "brivane-render/src/chart/marker.hpp"

namespace brivane::render {

void paint_scatter(const ChartMarks& marks, const ChartPaint& paint) {
    const chart::ChartElement& chart = marks.chart;
    const Rect shown = marks_clip(marks);
    for (std::size_t i = 0; i < chart.series.size(); ++i) {
        const chart::Serie& serie = chart.series[i];
        SeriesMarkers markers(paint, shown, serie.point_size, series_color(serie, i, paint.opacity).to_word());
        for (const chart::Point& point : serie.points) {
            if (!std::isfinite(point.x) || !std::isfinite(point.y)) continue;
            // Both xs and ys must be set before this runs, as each point kept dereferences them.
            markers.paint({scale_x(marks.plot, *marks.xs, point.x), scale_y(marks.plot, *marks.ys, point.y)});
        }
    }
}

}  // namespace brivane::render
