#include "brivane-render/src/chart/pie.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "brivane-render/src/chart/chart_colors.hpp"

namespace brivane::render {
namespace {

constexpr double twelve_o_clock = -1.5707963267948966;
constexpr double full_turn = 6.283185307179586;
constexpr double max_inner_ratio = 0.95;

double slice_value(const chart::Serie& serie) {
    if (serie.values.empty() || !std::isfinite(serie.values.front())) return 0;
    return std::max(serie.values.front(), 0.0);
}

// A NaN ratio takes the lower bound: no hole.
double hole_ratio(double inner_ratio) {
    return std::isnan(inner_ratio) ? 0 : std::clamp(inner_ratio, 0.0, max_inner_ratio);
}

}  // namespace

void paint_pie(const ChartMarks& marks, const ChartPaint& paint) {
    const std::vector<chart::Serie>& series = marks.chart.series;
    std::vector<double> values;
    double sum = 0;
    for (const chart::Serie& serie : series) {
        values.push_back(slice_value(serie));
        sum += values.back();
    }
    if (std::isinf(sum)) {
        // Finite slices adding up past the largest double: shared out in
        // proportion to the largest one instead, whose share is the same.
        const double largest = *std::max_element(values.begin(), values.end());
        sum = 0;
        for (double& value : values) sum += value /= largest;
    }
    if (!(sum > 0)) return;
    const Rect& plot = marks.plot;
    Sector sector;
    sector.cx = plot.x + plot.w / 2;
    sector.cy = plot.y + plot.h / 2;
    sector.radius = std::min(plot.w, plot.h) / 2;
    sector.inner_ratio = hole_ratio(marks.chart.inner_ratio);
    sector.start = twelve_o_clock;
    sector.frame = paint.frame;
    for (std::size_t i = 0; i < series.size(); ++i) {
        sector.sweep = values[i] / sum * full_turn;
        sector.color = series_color(series[i], i, paint.opacity).to_word();
        paint.painter.fill_sector(sector);
        sector.start += sector.sweep;
    }
}

}  // namespace brivane::render
