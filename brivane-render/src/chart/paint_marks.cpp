/*
 * Hands a chart's marks to the painter of its kind and works out how far they may reach past the
 * plot. marks_clip widens the plot by mark_overhang on each side, so that a line or marker centred
 * on the edge is not cut in half.
 */
#include "brivane-render/src/chart/chart_marks.hpp"

#include <algorithm>

#include "brivane-render/src/chart/bars.hpp"
#include "brivane-render/src/chart/lines.hpp"
#include "brivane-render/src/chart/pie.hpp"
#include "brivane-render/src/chart/scatter.hpp"

namespace brivane::render {
namespace {

// The frame's inset: room the plot always has around it.
constexpr double max_overhang = 12;

}  // namespace

std::vector<ValueLabel> paint_marks(const ChartMarks& marks, const ChartPaint& paint) {
    switch (marks.chart.kind) {
        case chart::ChartKind::Bars: return paint_bars(marks, paint);
        case chart::ChartKind::Lines: return paint_lines(marks, paint);
        case chart::ChartKind::Pie: paint_pie(marks, paint); return {};
        case chart::ChartKind::Scatter: paint_scatter(marks, paint); return {};
    }
    return {};
}

double mark_overhang(const chart::ChartElement& chart) {
    const bool lines = chart.kind == chart::ChartKind::Lines;
    const bool scatter = chart.kind == chart::ChartKind::Scatter;
    // Stays 0 for bars and pies, whose clip is then the plot itself.
    double reach = 0;
    for (const chart::Serie& serie : chart.series) {
        if (lines) reach = std::max(reach, serie.stroke_width / 2);
        if (scatter || (lines && serie.points_visible)) reach = std::max(reach, serie.point_size / 2);
    }
    // Sizes that are not numbers (they draw nothing) leave reach as it was.
    return std::min(reach, max_overhang);
}

Rect marks_clip(const ChartMarks& marks) {
    const double reach = mark_overhang(marks.chart);
    const Rect& plot = marks.plot;
    // The origin moves back by one reach, so the size grows by two: with a reach of 5, a plot from
    // 20 to 120 is clipped from 15 to 125.
    return {plot.x - reach, plot.y - reach, plot.w + 2 * reach, plot.h + 2 * reach};
}

}  // namespace brivane::render
