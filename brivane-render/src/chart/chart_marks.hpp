#pragma once
// The data marks of a chart (pie slices, bars, lines and areas, scatter
// points, value labels) and what they are painted from.

#include <optional>
#include <vector>

#include "brivane-core/src/chart/chart_element.hpp"
#include "brivane-core/src/plane.hpp"
#include "brivane-render/src/chart/chart_paint.hpp"
#include "brivane-render/src/chart/scale.hpp"
#include "brivane-render/src/scene/text_layout.hpp"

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

// A value label with its top-left corner, placed by the marks but painted once
// every mark is, so that no mark covers one.
struct ValueLabel {
    TextLayout layout;
    double x = 0;
    double y = 0;
};

// Paints the marks of the chart's kind, series by series, and returns their
// value labels in the same order. The chart clips the marks to the plot grown
// by mark_overhang, and paints the labels and then the category labels of bars
// and lines after them.
std::vector<ValueLabel> paint_marks(const ChartMarks& marks, const ChartPaint& paint);

// How far a mark drawn on the plot's edge reaches out of it: half the widest
// line or marker the chart draws, at most 12. Marks on the edge stay whole, and
// a point beyond an axis's bounds stays out of the neighbouring labels.
double mark_overhang(const chart::ChartElement& chart);

// What the marks are clipped to: the plot grown by mark_overhang.
Rect marks_clip(const ChartMarks& marks);

}  // namespace brivane::render
