#pragma once
// The chart_data module: the panel that edits a chart's categories and values.

namespace brivane::app::ui::chart_data {

// The open chart data panel. Stands in for the panel until it arrives: the
// application only asks whether one is open.
struct ChartDataPanel {};

}  // namespace brivane::app::ui::chart_data
