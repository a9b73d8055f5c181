#pragma once
// Line charts: a line per series through the centres of the category bands,
// with its area, dashes, markers and value labels.

#include "brivane-render/src/chart/chart_marks.hpp"
#include "brivane-render/src/chart/chart_paint.hpp"

namespace brivane::render {

// Each series of at least two points: its area (down to 0, or down to the
// series below when stacked), its line, its markers, its value labels. Values
// are clamped to the scale; stacked series plot their running sums. A value
// that is not a finite number has no point (the line joins its neighbours) and
// no part in the sums. The value labels, when shown, sit above their points,
// pulled inside the plot. On bands narrower than finest_pixel the line is drawn
// solid as the span of its points in each pixel column, grown by half its width,
// its markers likewise by half their size, and value labels are left out.
// Areas not stacked are painted from the last series to the first, which lies
// in front, as the format's readers draw them.
std::vector<ValueLabel> paint_lines(const ChartMarks& marks, const ChartPaint& paint);

}  // namespace brivane::render
