#include "brivane-render/src/chart/chart_scales.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "brivane-render/src/chart/chart_shape.hpp"

namespace brivane::render {
namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();

// The smallest and largest finite numbers added; infinite while there is none.
struct Range {
    double lo = infinity;
    double hi = -infinity;

    void add(double v) {
        if (!std::isfinite(v)) return;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }

    // 0 to 1 when there was no finite data.
    Range or_unit() const { return std::isfinite(lo) && std::isfinite(hi) ? *this : Range{0, 1}; }
};

// Per category, the sum of the negative and of the non-negative values; the
// lowest of the first and the highest of the second.
Range stacked_range(const chart::ChartElement& chart) {
    Range range;
    const std::size_t n = category_count(chart);
    for (std::size_t i = 0; i < n; ++i) {
        double below = 0;
        double above = 0;
        for (const chart::Serie& serie : chart.series) {
            if (i >= serie.values.size() || !std::isfinite(serie.values[i])) continue;
            (serie.values[i] < 0 ? below : above) += serie.values[i];
        }
        // Sums may overflow: kept as they are, they fail the finite check below.
        range.lo = std::min(range.lo, below);
        range.hi = std::max(range.hi, above);
    }
    return range;
}

Range data_range(const chart::ChartElement& chart) {
    if (chart.kind != chart::ChartKind::Scatter && chart.stacking == chart::Stacking::Stacked) {
        return stacked_range(chart);
    }
    Range range;
    for (const chart::Serie& serie : chart.series) {
        if (chart.kind == chart::ChartKind::Scatter) {
            for (const chart::Point& p : serie.points) range.add(p.y);
        } else {
            for (double v : serie.values) range.add(v);
        }
    }
    return range;
}

}  // namespace

Scale value_scale(const chart::ChartElement& chart, int intervals) {
    Range range = data_range(chart).or_unit();
    if (chart.kind == chart::ChartKind::Bars) {
        range.lo = std::min(range.lo, 0.0);
        range.hi = std::max(range.hi, 0.0);
    }
    return finish_scale(chart.axis_y, range.lo, range.hi, intervals);
}

Scale scatter_x_scale(const chart::ChartElement& chart, int intervals) {
    Range range;
    for (const chart::Serie& serie : chart.series) {
        for (const chart::Point& p : serie.points) range.add(p.x);
    }
    range = range.or_unit();
    return finish_scale(chart.axis_x, range.lo, range.hi, intervals);
}

}  // namespace brivane::render
