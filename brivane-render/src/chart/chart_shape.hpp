#pragma once
// Plain facts about a chart that its layout and its marks both go by.

#include <cstddef>

#include "brivane-core/src/chart/chart_element.hpp"

namespace brivane::render {

// The number of category bands: the larger of the number of categories and the
// length of the longest series.
std::size_t category_count(const chart::ChartElement& chart);

// Bar charts laid on their side; every other chart is vertical.
bool is_horizontal_bars(const chart::ChartElement& chart);

// The label size the geometry uses: the chart's, or 0 when it is not finite.
double label_size(const chart::ChartElement& chart);

}  // namespace brivane::render
