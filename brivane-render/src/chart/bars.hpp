#pragma once
// Bar charts: grouped or stacked bars, upright or on their side, and their
// value labels.

#include "brivane-render/src/chart/chart_marks.hpp"
#include "brivane-render/src/chart/chart_paint.hpp"

namespace brivane::render {

// In each category band, a group as wide as the band times the chart's bar
// width ratio (within [0.05, 1]), centred: the series side by side in order, or
// piled into one bar when stacked, positive values above 0 and negative ones
// below. Values are clamped to the scale. A value that is not a finite number
// has no bar, no label and no part in the piles. The value labels, when shown,
// sit beyond each bar's end: above or right of it for a value of 0 or more,
// below or left of it for a negative one, pulled inside the plot. Bars thinner
// than finest_pixel are painted merged, one bar per pixel of the category axis
// and series, over the span of its bars and as wide as they are together (at
// most that pixel), without corners or value labels.
std::vector<ValueLabel> paint_bars(const ChartMarks& marks, const ChartPaint& paint);

}  // namespace brivane::render
