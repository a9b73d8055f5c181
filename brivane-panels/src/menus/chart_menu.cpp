#include "brivane-app/src/ui/chart_menu/chart_menu.hpp"

#include <array>
#include <cstddef>

#include "brivane-app/src/ui/widgets/popup_menu.hpp"

namespace brivane::app::ui::chart_menu {
namespace {

constexpr double menu_width = 168;
constexpr double row_height = 30;

}  // namespace

std::string_view label(insert::ChartPreset preset) {
    switch (preset) {
    case insert::ChartPreset::Bars: return "Barres";
    case insert::ChartPreset::StackedBars: return "Barres empilées";
    case insert::ChartPreset::Lines: return "Lignes";
    case insert::ChartPreset::Areas: return "Aires";
    case insert::ChartPreset::Pie: return "Camembert";
    case insert::ChartPreset::Donut: return "Donut";
    case insert::ChartPreset::Scatter: return "Nuage de points";
    }
    return {};
}

Icon icon(insert::ChartPreset preset) {
    switch (preset) {
    case insert::ChartPreset::Bars: return Icon::BarChart;
    case insert::ChartPreset::StackedBars: return Icon::StackedBars;
    case insert::ChartPreset::Lines: return Icon::LineChart;
    case insert::ChartPreset::Areas: return Icon::AreaChart;
    case insert::ChartPreset::Pie: return Icon::PieChart;
    case insert::ChartPreset::Donut: return Icon::DonutChart;
    case insert::ChartPreset::Scatter: return Icon::ScatterChart;
    }
    return Icon::BarChart;
}

void ChartMenu::paint(render::Painter& painter, render::TextContext& cx, const Rect& anchor, double window_width,
                      double scale) {
    std::array<PopupRow, insert::chart_presets.size()> rows;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i] = {icon(insert::chart_presets[i]), label(insert::chart_presets[i])};
    }
    const PopupMenu menu = PopupMenu::under(anchor, rows, row_height, menu_width, window_width, scale);
    menu.paint(painter, scale, cx);
    rect = menu.rect;
    hits = menu.hits<insert::ChartPreset>(insert::chart_presets, scale);
}

}  // namespace brivane::app::ui::chart_menu
