#pragma once
// What a chart paints around its marks: axis titles, grid lines, tick labels,
// axis lines and category labels, in the plot the axes were fitted to.

#include "brivane-render/src/chart/chart_marks.hpp"
#include "brivane-render/src/chart/chart_paint.hpp"

namespace brivane::render {

// The title of each visible axis that has one: y above the plot's left end, x
// centred below the x axis's band.
void paint_axis_titles(const ChartMarks& marks, const ChartPaint& paint);

// Grid lines and tick labels of the value scale (and of a scatter chart's x
// scale), then the axis line at 0 or the scale's nearest end.
void paint_axes(const ChartMarks& marks, const ChartPaint& paint);

// The name of each category band that has one: under a vertical chart when
// axis_x is visible, left of horizontal bars when axis_y is.
void paint_category_labels(const ChartMarks& marks, const ChartPaint& paint);

}  // namespace brivane::render
