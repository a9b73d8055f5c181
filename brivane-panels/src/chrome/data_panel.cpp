// The chart data panel in the chrome: opening it over everything else,
// painting it in the middle of the window, Enter, and closing it with what
// was typed.

#include <algorithm>
#include <utility>

#include "brivane-panels/src/chrome/chrome.hpp"
#include "brivane-panels/src/chrome/parts.hpp"
#include "brivane-ui/src/text/layout.hpp"
#include "brivane-ui/src/widgets/button.hpp"
#include "brivane-ui/src/widgets/palette.hpp"
#include "brivane-ui/src/widgets/panel.hpp"

namespace brivane::panels::chrome {
namespace {

using data_grid::column_pitch;
using data_grid::row_pitch;
using data_grid::visible_rows;

// Points.
constexpr double fixed_width = 214;   // column 0, the delete marks and the margins
constexpr double fixed_height = 198;  // title, marks, headers, buttons and margins
constexpr double window_margin = 80;
constexpr double radius = 16;
constexpr double inset = 18;
constexpr double title_band = 20;
constexpr double grid_top = 52;
constexpr double done_width = 96;
constexpr double done_height = 32;
constexpr ui::TextStyle title_style{13.5f, 0, model::FontWeight::Semibold};

}  // namespace

Rect paint_chart_data(render::Painter& painter, render::TextContext& cx, chart_data::ChartDataPanel& panel,
                      bool caret_visible, double window_width, double window_height, double scale) {
    const double s = scale;
    const data_grid::DataGrid& grid = panel.grid;
    const double columns = double(std::max<std::size_t>(grid.headers.size(), 1) - 1);
    const double rows = double(std::min(grid.rows.size(), visible_rows));
    // Never wider or taller than the window allows, and never less than a
    // pixel: a window under 80 points would otherwise give a flipped panel.
    const double w = std::max(std::min((column_pitch * columns + fixed_width) * s, window_width - window_margin * s), 1.0);
    const double h = std::max(std::min((row_pitch * rows + fixed_height) * s, window_height - window_margin * s), 1.0);
    const Rect rect{(window_width - w) / 2, (window_height - h) / 2, w, h};

    ui::Panel{rect, radius * s}.paint(painter, s);
    painter.push_clip(rect, radius * s);
    const render::TextLayout title = ui::text::layout(cx, "Modifier les données", title_style.at_scale(s));
    ui::text::paint_at(title, {rect.x + inset * s, rect.y + inset * s + (title_band * s - title.height) / 2},
                       ui::palette::ink, painter);
    if (panel.grid.editing) panel.grid.editing->refused = panel.holds_refused_cell();
    panel.grid.paint(painter, cx, caret_visible, rect.x + inset * s, rect.y + grid_top * s, s);
    const ui::Button done{"Terminé",
                          {rect.x + w - (inset + done_width) * s, rect.y + h - (inset + done_height) * s,
                           done_width * s, done_height * s},
                          ui::ButtonStyle::Primary, std::nullopt};
    done.paint(painter, s, cx);
    painter.pop_clip();

    panel.done_rect = done.rect;
    panel.panel_rect = rect;
    return rect;
}

void Chrome::open_chart_data(chart_data::ChartDataPanel panel) {
    inspector.close_font_picker();
    inspector.close_color_picker();
    close_shape_menu();
    close_chart_menu();
    close_context_menu();
    chart_data = std::move(panel);
}

bool Chrome::close_chart_data() {
    if (!chart_data) return true;
    if (!chart_data->commit()) return false;
    // An untouched grid applies nothing: the document stays unmodified.
    if (chart_data->changed()) pending_chart = chart_data::ChartEdit{chart_data->element, chart_data->chart()};
    chart_data.reset();
    return true;
}

std::optional<chart_data::ChartEdit> Chrome::chart_data_enter() {
    if (!chart_data) return std::nullopt;
    if (chart_data->grid.editing) {
        chart_data->commit();
        return std::nullopt;
    }
    chart_data::ChartEdit edit{chart_data->element, chart_data->chart()};
    chart_data.reset();
    return edit;
}

}  // namespace brivane::panels::chrome
