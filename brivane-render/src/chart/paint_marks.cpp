#include "brivane-render/src/chart/chart_marks.hpp"

#include "brivane-render/src/chart/bars.hpp"
#include "brivane-render/src/chart/lines.hpp"
#include "brivane-render/src/chart/pie.hpp"
#include "brivane-render/src/chart/scatter.hpp"

namespace brivane::render {

void paint_marks(const ChartMarks& marks, const ChartPaint& paint) {
    switch (marks.chart.kind) {
        case chart::ChartKind::Bars: paint_bars(marks, paint); return;
        case chart::ChartKind::Lines: paint_lines(marks, paint); return;
        case chart::ChartKind::Pie: paint_pie(marks, paint); return;
        case chart::ChartKind::Scatter: paint_scatter(marks, paint); return;
    }
}

}  // namespace brivane::render
