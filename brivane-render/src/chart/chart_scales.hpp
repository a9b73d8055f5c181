#pragma once
// The scales of a chart's data: values up the plot (across it for horizontal
// bars) and, for scatter charts, x values across it. Numbers that are not
// finite are left out of the data's range.

#include "brivane-core/src/chart/chart_element.hpp"
#include "brivane-render/src/chart/scale.hpp"

namespace brivane::render {

// Over axis_y: the points' y of a scatter chart; for stacked charts the
// largest sums of the negative and of the non-negative values of one category;
// otherwise every value. Without data 0 to 1; bar charts always include 0. At
// most `intervals` intervals between ticks (finish_scale).
Scale value_scale(const chart::ChartElement& chart, int intervals);

// Over axis_x: the points' x (0 to 1 without any).
Scale scatter_x_scale(const chart::ChartElement& chart, int intervals);

}  // namespace brivane::render
