#include "brivane-render/src/chart/chart_marks.hpp"

namespace brivane::render {

// The data marks are not drawn yet: charts show their frame, legend and axes.
void paint_marks(const ChartMarks&, const ChartPaint&) {}

}  // namespace brivane::render
