// Presses inside the data panel. Every press that leaves a cell commits and
// checks it first; a press that opens or points into an editor is only noted
// here, because laying the editor's text out takes the text context that the
// next paint has.

#include <utility>

#include "brivane-core/src/overloaded.hpp"
#include "brivane-core/src/text/decimal.hpp"
#include "brivane-panels/src/chart_data/chart_data.hpp"

namespace brivane::panels::chart_data {
namespace {

using data_grid::GridZone;

// The text insets of the cell editor, points (the grid paints it there).
constexpr double editor_inset = 10;

}  // namespace

std::optional<chart::ChartElement> ChartDataPanel::on_down(Point point) {
    if (ui::contains(done_rect, point)) {
        commit();
        return chart();
    }
    const GridZone* zone = ui::first_hit(grid.zones, point);
    if (!zone) return std::nullopt;
    std::visit(Overloaded{
                   [&](const GridZone::DeleteRow& row) {
                       commit();
                       grid.delete_row(row.index);
                   },
                   [&](const GridZone::DeleteSerie& group) {
                       commit();
                       if (scatter) {
                           // The last serie stays: its mark is not painted, and does nothing.
                           const std::size_t k = (group.column - 1) / 2;
                           if (k >= series.size() || series.size() <= 1) return;
                           grid.delete_column(2 * k + 2);
                           grid.delete_column(2 * k + 1);
                           series.erase(series.begin() + std::ptrdiff_t(k));
                       } else if (grid.delete_column(group.column) && group.column - 1 < series.size()) {
                           series.erase(series.begin() + std::ptrdiff_t(group.column - 1));
                       }
                   },
                   [&](const GridZone::AddRow&) {
                       commit();
                       grid.rows.emplace_back(grid.headers.size());
                   },
                   [&](const GridZone::AddColumn&) {
                       commit();
                       std::string name = "Série " + brivane::text::shortest_fixed(double(series.size() + 1));
                       if (scatter) {
                           grid.set_cell(0, grid.add_column(), name + " X");
                           grid.set_cell(0, grid.add_column(), name + " Y");
                       } else {
                           grid.set_cell(0, grid.add_column(), name);
                       }
                       series.push_back(blank_serie(std::move(name)));
                   },
                   [&](const GridZone::Cell& cell) {
                       if (!grid.editable(cell.row, cell.column)) return;
                       if (grid.editing_at(cell.row, cell.column)) {
                           deferred = DeferredPress{DeferredPress::MoveCaret{point}};
                           return;
                       }
                       commit();
                       deferred = DeferredPress{DeferredPress::EditCell{cell.row, cell.column}};
                   },
               },
               zone->value);
    return std::nullopt;
}

void ChartDataPanel::carry_out_deferred(render::TextContext& cx, double scale) {
    const std::optional<DeferredPress> press = std::exchange(deferred, std::nullopt);
    if (!press) return;
    std::visit(Overloaded{
                   [&](const DeferredPress::EditCell& cell) {
                       sanitize(grid.begin_edit(cx, cell.row, cell.column, scale));
                   },
                   [&](const DeferredPress::MoveCaret& move) {
                       if (!grid.editing || !grid.edit_rect) return;
                       const Rect& r = *grid.edit_rect;
                       grid.editing->session.editor.place_caret(cx,
                                                                {move.at.x - r.x - editor_inset * scale, move.at.y - r.y});
                   },
               },
               press->value);
}

}  // namespace brivane::panels::chart_data
