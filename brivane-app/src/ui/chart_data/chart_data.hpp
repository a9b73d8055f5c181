#pragma once
// The chart_data module: the panel that edits a chart's categories and values.

#include "brivane-core/src/chart/chart_element.hpp"
#include "brivane-core/src/model/ulid.hpp"

namespace brivane::app::ui::chart_data {

// The open chart data panel. Stands in for the panel until it arrives: the
// application only asks whether one is open.
struct ChartDataPanel {
    // The panel editing a copy of `chart`, the chart of `element`.
    static ChartDataPanel make(model::ElementId element, chart::ChartElement chart);
};

}  // namespace brivane::app::ui::chart_data
