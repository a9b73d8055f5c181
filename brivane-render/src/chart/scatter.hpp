#pragma once
// Scatter charts: a marker at each point of each series.

#include "brivane-render/src/chart/chart_marks.hpp"
#include "brivane-render/src/chart/chart_paint.hpp"

namespace brivane::render {

// Markers whether or not the series asks for them; no lines, areas or labels.
// Points are not clamped: those beyond an axis's bounds fall outside the plot.
// A point with a coordinate that is not a finite number is left out.
void paint_scatter(const ChartMarks& marks, const ChartPaint& paint);

}  // namespace brivane::render
