#pragma once
// Pie and donut charts: one slice per series.

#include "brivane-render/src/chart/chart_marks.hpp"
#include "brivane-render/src/chart/chart_paint.hpp"

namespace brivane::render {

// A slice per series, sized by its first value (below 0, not finite or missing:
// an empty slice), clockwise from 12 o'clock, in the largest circle centred on
// the plot; the chart's inner ratio, within [0, 0.95], hollows it into a ring.
// Nothing when the values add up to nothing. Slices thinner than finest_pixel at
// the rim are painted merged, in turn, into wedges at least that wide, in the
// colours of their slices averaged by sweep.
void paint_pie(const ChartMarks& marks, const ChartPaint& paint);

}  // namespace brivane::render
