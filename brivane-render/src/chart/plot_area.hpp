#pragma once
// Where a chart's plot lies within its element.

#include "brivane-core/src/chart/chart_element.hpp"
#include "brivane-core/src/model/element.hpp"
#include "brivane-core/src/plane.hpp"
#include "brivane-render/src/chart/chart_paint.hpp"
#include "brivane-render/src/chart/scale.hpp"

namespace brivane::render {

// The element's frame inset by 12 on every side, each size at least 1.
Rect inset_plot(const model::Transform& frame);

// The plot once room is made around it for the axes: on the left for the tick
// labels (the category labels of horizontal bars) when axis_y is visible,
// below for the x axis's labels, above for the y title. The height returned is
// the one values map onto: it also leaves out the x title's band. Sizes stay
// at least 1.
Rect fit_axes(Rect plot, const chart::ChartElement& chart, const Scale& ys, const ChartPaint& paint);

// How many intervals an axis `length` long has room for, each holding a label
// `extent` long along it; most_intervals when the extent is not positive.
int intervals_fitting(double length, double extent);

}  // namespace brivane::render
