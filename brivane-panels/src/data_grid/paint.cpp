// The grid's paint: serie marks, the header row, the scrolling body of data
// rows with their delete marks, and the two buttons below, each recording the
// zone a press is tested against.

#include <algorithm>

#include "brivane-panels/src/data_grid/data_grid.hpp"
#include "brivane-ui/src/icon/icon.hpp"
#include "brivane-ui/src/text/case.hpp"
#include "brivane-ui/src/text/layout.hpp"
#include "brivane-ui/src/text_edit/panel_field.hpp"
#include "brivane-ui/src/widgets/button.hpp"
#include "brivane-ui/src/widgets/fields.hpp"
#include "brivane-ui/src/widgets/palette.hpp"
#include "brivane-ui/src/widgets/scroll.hpp"

namespace brivane::panels::data_grid {
namespace {

// Points.
constexpr double first_column_width = 150;
constexpr double column_width = 100;
// 150 points of column and a gap of 6, the same gap that column_pitch leaves after a width of 100.
constexpr double first_pitch = 156;  // from column 0's left edge to column 1's
constexpr double cell_height = 28;
constexpr double marks_band = 18;
constexpr double rule_gap = 3;  // between the header row and the rule
constexpr double body_gap = 6;  // between the header row and the body
constexpr double mark_side = 12;
constexpr double delete_gap = 6;  // between the grid and the delete marks' column
constexpr double delete_width = 22;
constexpr double buttons_gap = 6;
constexpr double button_height = 26;
constexpr double add_row_width = 84;
// The width of the first button, 84, and a gap of 10.
constexpr double add_column_left = 94;
constexpr double add_column_width = 104;

constexpr double cell_radius = 8;
constexpr double text_inset = 10;
constexpr double edit_outline = 1.5;
constexpr ui::TextStyle header_style{9, 1.26f, model::FontWeight::Semibold};

// Column k's left edge and width, points from the grid's left.
double column_x(std::size_t k) { return k == 0 ? 0 : first_pitch + column_pitch * double(k - 1); }
double column_w(std::size_t k) { return k == 0 ? first_column_width : column_width; }

// The grid's width for m columns, points.
double grid_width(std::size_t m) { return m <= 1 ? first_column_width : column_x(m - 1) + column_width; }

// The part of [top, top + height) inside [band_top, band_bottom).
Rect cut_to_band(Rect r, double band_top, double band_bottom) {
    // The rectangle must overlap the band, otherwise the height comes out negative; the body loop
    // skips the rows that do not.
    const double top = std::max(r.y, band_top);
    return {r.x, top, r.w, std::min(r.y + r.h, band_bottom) - top};
}

}  // namespace

void DataGrid::paint(render::Painter& painter, render::TextContext& cx, bool caret_visible, double left, double top,
                     double scale) {
    const double s = scale;
    // Zones are rebuilt from nothing at each paint, so they match the scroll, rows and columns
    // just drawn.
    zones.clear();
    // Only paint_cell sets it again, so it stays empty while the edited row is scrolled out of the
    // band.
    edit_rect.reset();
    const std::size_t m = headers.size();
    const std::size_t n = rows.size();
    const double g = grid_width(m) * s;
    const auto column = [&](std::size_t k, double y) {
        return Rect{left + column_x(k) * s, y, column_w(k) * s, cell_height * s};
    };

    // A group's cross deletes its columns; a lone group keeps its own.
    const std::size_t p = std::max<std::size_t>(columns_per_serie, 1);
    // Testing m first keeps m - 1 from wrapping when there are no columns. The division counts
    // full groups: with p = 2, 5 columns give 2 groups starting at 1 and 3, while 4 columns give 1
    // and no crosses.
    if (m >= 2 && (m - 1) / p >= 2) {
        for (std::size_t c = 1; c < m; c += p) {
            // The last group may be incomplete: 6 columns with p = 2 end with a group holding
            // column 5 alone.
            const std::size_t e = std::min(c + p - 1, m - 1);
            const double x = left + column_x(c) * s;
            const Rect group{x, top, left + (column_x(e) + column_width) * s - x, marks_band * s};
            ui::icon::paint(painter, ui::Icon::Close, ui::centred_square(group, mark_side * s), ui::palette::muted);
            zones.push_back({{GridZone::DeleteSerie{c}}, group});
        }
    }

    // The band above the headers is reserved even when no cross is drawn, so the grid does not
    // jump when a second group appears.
    const double header_top = top + marks_band * s;
    for (std::size_t k = 0; k < m; ++k) {
        const Rect r = column(k, header_top);
        paint_cell(painter, cx, 0, k, r, caret_visible, s);
        zones.push_back({{GridZone::Cell{0, k}}, r});
    }
    // The height s is one point.
    painter.fill_rect({left, header_top + (cell_height + rule_gap) * s, g, s}, {}, ui::palette::hairline, 0);

    const double body = header_top + (cell_height + body_gap) * s;
    content_height = row_pitch * s * double(n);
    view_height = row_pitch * s * double(std::min(n, visible_rows));
    // Rows may have been deleted since the last paint, so the scroll is clamped once both heights
    // are known and before any row is placed. With 20 rows at scale 1 the content is 680 and the
    // view 408, so the scroll ends at 272.
    scroll = ui::clamped_offset(scroll, content_height, view_height);
    const double bottom = body + view_height;
    const double delete_x = left + g + delete_gap * s;
    // The clip is wider than the grid so that it takes in the column of delete marks.
    painter.push_clip({left, body, g + (delete_gap + delete_width) * s, view_height}, 0);
    for (std::size_t r = 1; r <= n; ++r) {
        const double t = body + row_pitch * s * double(r - 1) - scroll;
        // Rows wholly outside the band get neither paint nor zones. At scale 1 and scroll 100, row
        // 3 spans -32 to -4 from the body's top and is skipped, while row 4 starts at 2.
        if (t + cell_height * s <= body || t >= bottom) continue;
        for (std::size_t k = 0; k < m; ++k) {
            const Rect cell_rect = column(k, t);
            paint_cell(painter, cx, r, k, cell_rect, caret_visible, s);
            // The zone is cut as the clip cuts the drawing, so the hidden part of a row does not
            // take presses meant for the header or the buttons.
            zones.push_back({{GridZone::Cell{r, k}}, cut_to_band(cell_rect, body, bottom)});
        }
        // delete_row refuses to remove the only row, so that row shows no mark.
        if (n >= 2) {
            const Rect mark{delete_x, t, delete_width * s, cell_height * s};
            ui::icon::paint(painter, ui::Icon::Close, ui::centred_square(mark, mark_side * s), ui::palette::muted);
            // Cell zones count data rows from 1, while DeleteRow and delete_row count from 0.
            zones.push_back({{GridZone::DeleteRow{r - 1}}, cut_to_band(mark, body, bottom)});
        }
    }
    // The buttons lie below the band and would be clipped away if this came later.
    painter.pop_clip();

    // The buttons follow the view height: they move down with each added row until the twelfth,
    // then stay put.
    const double buttons_top = bottom + buttons_gap * s;
    const ui::Button add_row{
        "+ Ligne", {left, buttons_top, add_row_width * s, button_height * s}, ui::ButtonStyle::Soft, std::nullopt};
    const ui::Button add_column{"+ Colonne",
                                {left + add_column_left * s, buttons_top, add_column_width * s, button_height * s},
                                ui::ButtonStyle::Soft, std::nullopt};
    add_row.paint(painter, s, cx);
    zones.push_back({{GridZone::AddRow{}}, add_row.rect});
    add_column.paint(painter, s, cx);
    zones.push_back({{GridZone::AddColumn{}}, add_column.rect});
}

void DataGrid::paint_cell(render::Painter& painter, render::TextContext& cx, std::size_t row, std::size_t column,
                          const Rect& rect, bool caret_visible, double scale) {
    const double s = scale;
    if (row == 0 && (column == 0 || !headers_editable)) {
        // Upper case is for display only; the stored header keeps its own letters.
        const render::TextLayout label =
            ui::text::layout(cx, ui::text::upper_case(cell(row, column)), header_style.at_scale(s));
        ui::text::paint_at(label, {rect.x + text_inset * s, rect.y + (rect.h - label.height) / 2}, ui::palette::muted,
                           painter);
        return;
    }
    if (!editing_at(row, column)) {
        ui::TextField{cell(row, column), rect}.paint(painter, s, cx);
        return;
    }
    painter.fill_rect(rect, {}, ui::palette::field, cell_radius * s);
    ui::text_edit::paint_field_line(editing->session, painter, cx, rect, cell_radius * s, caret_visible, s);
    const render::ColorWord outline = editing->refused ? ui::palette::refused : ui::palette::accent;
    // Drawn after the fill and the text so that the outline stays on top of them.
    painter.stroke_rect(rect, {}, {edit_outline * s, outline}, cell_radius * s);
    edit_rect = rect;
}

}  // namespace brivane::panels::data_grid
