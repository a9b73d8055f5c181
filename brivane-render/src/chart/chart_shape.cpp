/*
 * Derives shared layout facts from the chart's fields alone, keeping no state.
 */
#include "brivane-render/src/chart/chart_shape.hpp"

#include <algorithm>
#include <cmath>

namespace brivane::render {

// With 3 categories and series of 5 and 2 values this gives 5; with neither, 0.
std::size_t category_count(const chart::ChartElement& chart) {
    std::size_t n = chart.categories.size();
    for (const chart::Serie& serie : chart.series) n = std::max(n, serie.values.size());
    return n;
}

bool is_horizontal_bars(const chart::ChartElement& chart) {
    return chart.kind == chart::ChartKind::Bars && chart.orientation == chart::Orientation::Horizontal;
}

double label_size(const chart::ChartElement& chart) {
    return std::isfinite(chart.label_size) ? double(chart.label_size) : 0;
}

}  // namespace brivane::render
