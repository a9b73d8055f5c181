#pragma once
// The chrome module: the interface the program draws around the canvas
// (toolbar, slide navigator, inspector, popups, chart data panel).

#include <optional>

#include "brivane-app/src/ui/chart_data/chart_data.hpp"
#include "brivane-app/src/ui/inspector/inspector.hpp"
#include "brivane-app/src/ui/navigator/navigator.hpp"

namespace brivane::app::ui::chrome {

// Stands in for the chrome until the panels arrive, with only what the
// application asks of it. Starts with nothing open and the panels shown.
struct Chrome {
    navigator::Navigator navigator;
    inspector::Inspector inspector;
    std::optional<chart_data::ChartDataPanel> chart_data;
    // The navigator and the inspector are put away (the canvas takes the
    // whole window).
    bool panels_hidden = false;

    bool chart_data_open() const { return chart_data.has_value(); }
    // Closes the pickers and popup menus and shows `panel` in place of any
    // open one.
    void open_chart_data(chart_data::ChartDataPanel panel);
};

}  // namespace brivane::app::ui::chrome
