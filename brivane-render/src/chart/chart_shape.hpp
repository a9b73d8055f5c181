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

// The smallest a device pixel gets, in slide units: the editor zooms to at most 4
// device pixels a unit, exports paint at 2, a presentation shows a 1920-unit slide
// on at most an 8K display; half that again for decks half as wide. Marks finer
// than this are merged, and labels on bands this narrow left out: a chart of any
// size then paints in a bounded time.
inline constexpr double finest_pixel = 0.125;

}  // namespace brivane::render
