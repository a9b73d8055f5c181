#pragma once
// The data marks of a chart (pie slices, bars, lines and areas, scatter
// points, value labels) and what they are painted from.

#include <optional>

#include "brivane-core/src/chart/chart_element.hpp"
#include "brivane-core/src/plane.hpp"
#include "brivane-render/src/chart/chart_paint.hpp"
#include "brivane-render/src/chart/scale.hpp"

namespace brivane::render {

// Where the marks go. For a pie, the plot is what is left of the inset frame
// once the legend took its zone, and there are no scales. For the other kinds
// it is the plot within the axes: left x, top y, width W and the height H that
// values map onto (scale_x, scale_y); its bottom is the x axis's band.
struct ChartMarks {
    const chart::ChartElement& chart;
    Rect plot;
    std::optional<Scale> ys;  // the values: up the plot, across it for horizontal bars
    std::optional<Scale> xs;  // scatter charts only: the points' x across the plot
};

// Paints the marks of the chart's kind. The category labels of bars and lines
// are painted after it by the chart.
void paint_marks(const ChartMarks& marks, const ChartPaint& paint);

}  // namespace brivane::render
