/*
 * Gives each chart preset its French label and icon and paints them as a popup menu under an
 * anchor. Each paint rebuilds the rows from the preset list, lets the shared popup code place and
 * draw them, then stores the resulting rectangle and hits. Pointer handling must therefore follow
 * a paint, and the stored hits are valid only for that paint's anchor, window width and scale.
 */
#include "brivane-panels/src/menus/chart_menu.hpp"

#include <array>
#include <cstddef>

#include "brivane-ui/src/widgets/popup_menu.hpp"

namespace brivane::panels::menus {
namespace {

constexpr double chart_menu_width = 168;
constexpr double chart_row_height = 30;

}  // namespace

std::string_view label(editor::insert::ChartPreset preset) {
    switch (preset) {
    case editor::insert::ChartPreset::Bars: return "Barres";
    case editor::insert::ChartPreset::StackedBars: return "Barres empilées";
    case editor::insert::ChartPreset::Lines: return "Lignes";
    case editor::insert::ChartPreset::Areas: return "Aires";
    case editor::insert::ChartPreset::Pie: return "Camembert";
    case editor::insert::ChartPreset::Donut: return "Donut";
    case editor::insert::ChartPreset::Scatter: return "Nuage de points";
    }
    // Only a value outside the enumerators gets here; it yields an empty label, and icon() falls
    // back to the bar chart.
    return {};
}

ui::Icon icon(editor::insert::ChartPreset preset) {
    switch (preset) {
    case editor::insert::ChartPreset::Bars: return ui::Icon::BarChart;
    case editor::insert::ChartPreset::StackedBars: return ui::Icon::StackedBars;
    case editor::insert::ChartPreset::Lines: return ui::Icon::LineChart;
    case editor::insert::ChartPreset::Areas: return ui::Icon::AreaChart;
    case editor::insert::ChartPreset::Pie: return ui::Icon::PieChart;
    case editor::insert::ChartPreset::Donut: return ui::Icon::DonutChart;
    case editor::insert::ChartPreset::Scatter: return ui::Icon::ScatterChart;
    }
    return ui::Icon::BarChart;
}

void ChartMenu::paint(render::Painter& painter, render::TextContext& cx, const Rect& anchor, double window_width,
                      double scale) {
    // Sized from the preset list, so a preset added there gets a row, provided both switches above
    // know it.
    std::array<ui::PopupRow, editor::insert::chart_presets.size()> rows;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i] = {icon(editor::insert::chart_presets[i]), label(editor::insert::chart_presets[i])};
    }
    const ui::PopupMenu menu =
        ui::PopupMenu::under(anchor, rows, chart_row_height, chart_menu_width, window_width, scale);
    menu.paint(painter, scale, cx);
    rect = menu.rect;
    // Rows and hits come from the same array in the same order, which ties row i to preset i.
    hits = menu.hits<editor::insert::ChartPreset>(editor::insert::chart_presets, scale);
}

}  // namespace brivane::panels::menus
