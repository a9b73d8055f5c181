// Presses inside the data panel. Every press that leaves a cell commits and
// checks it first, and does nothing while the cell holds what is not a
// number; a press that opens or points into an editor is only noted here,
// because laying the editor's text out takes the text context that the next
// paint has.

#include <limits>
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
        if (!commit()) return std::nullopt;
        return chart();
    }
    const GridZone* zone = ui::first_hit(grid.zones, point);
    if (!zone) return std::nullopt;
    const auto* cell = std::get_if<GridZone::Cell>(&zone->value);
    if (cell && !grid.editable(cell->row, cell->column)) return std::nullopt;
    // What is typed in a refused cell stays there: only a press into it acts.
    const bool into_open_cell = cell && grid.editing_at(cell->row, cell->column);
    if (!into_open_cell && !commit()) return std::nullopt;
    std::visit(Overloaded{
                   [&](const GridZone::DeleteRow& row) { grid.delete_row(row.index); },
                   [&](const GridZone::DeleteSerie& group) {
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
                       grid.rows.emplace_back(grid.headers.size());
                       // Typing goes into the new row, which shows: the paint
                       // keeps the scroll within the content.
                       deferred = DeferredPress{DeferredPress::EditCell{grid.rows.size(), 0}};
                       grid.scroll = std::numeric_limits<double>::max();
                   },
                   [&](const GridZone::AddColumn&) {
                       std::string name = "Série " + brivane::text::shortest_fixed(double(series.size() + 1));
                       const std::size_t first = grid.add_column();
                       grid.set_cell(0, first, scatter ? name + " X" : name);
                       if (scatter) grid.set_cell(0, grid.add_column(), name + " Y");
                       series.push_back(blank_serie(std::move(name)));
                       // The new serie's name is typed at once; a scatter
                       // serie's names cannot be edited: its first x then.
                       deferred = DeferredPress{DeferredPress::EditCell{scatter ? 1u : 0u, first}};
                   },
                   [&](const GridZone::Cell& pressed) {
                       if (into_open_cell) {
                           deferred = DeferredPress{DeferredPress::MoveCaret{point}};
                           return;
                       }
                       deferred = DeferredPress{DeferredPress::EditCell{pressed.row, pressed.column}};
                   },
               },
               zone->value);
    return std::nullopt;
}

void ChartDataPanel::carry_out_deferred(render::TextContext& cx, double scale) {
    const std::optional<DeferredPress> press = std::exchange(deferred, std::nullopt);
    if (!press) return;
    std::visit(Overloaded{
                   [&](const DeferredPress::EditCell& cell) { edit_cell(cx, cell.row, cell.column, scale); },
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
