// The keyboard while the chart data panel is open: Enter commits the open
// cell or applies the chart, Tab and the arrows move the editor from cell to
// cell, Escape cancels the open cell or, with none, leaves applying the
// chart, and the other keys edit the cell. Every cell edit a key closes is
// checked as a press would check it; a refused one is not left.

#include <algorithm>
#include <optional>
#include <utility>

#include "brivane-app/src/main/input/input_router.hpp"
#include "brivane-app/src/main/windows/windows.hpp"
#include "brivane-app/src/main/input/field_keys.hpp"

namespace brivane::app {
namespace {

using panels::data_grid::DataGrid;
using platform::NamedKey;

struct Cell {
    std::size_t row = 0;
    std::size_t column = 0;
};

// The cell an arrow moves the open editor to, without leaving the editable
// cells: the headers of columns 1 and up only while they can be edited.
std::optional<Cell> arrow_target(const DataGrid& grid, const platform::LogicalKey& key, bool shift) {
    const std::size_t row = grid.editing->row;
    const std::size_t column = grid.editing->column;
    const auto back = [](std::size_t at, std::size_t lowest) { return at > lowest ? at - 1 : lowest; };
    if (key.is(NamedKey::ArrowUp)) {
        const std::size_t lowest = column >= 1 && grid.headers_editable ? 0 : 1;
        return Cell{back(row, lowest), column};
    }
    if (key.is(NamedKey::ArrowDown)) return Cell{std::min(row + 1, grid.rows.size()), column};
    if (shift) return std::nullopt;
    if (key.is(NamedKey::ArrowLeft)) return Cell{row, back(column, row == 0 ? 1 : 0)};
    if (key.is(NamedKey::ArrowRight)) return Cell{row, std::min(column + 1, grid.headers.size() - 1)};
    return std::nullopt;
}

}  // namespace

void InputRouter::on_chart_data_key(const platform::KeyEvent& key) {
    panels::chart_data::ChartDataPanel& panel = *chrome.chart_data;
    DataGrid& grid = panel.grid;
    if (key.logical.is(NamedKey::Enter)) {
        if (std::optional<panels::chart_data::ChartEdit> edit = chrome.chart_data_enter()) {
            editor.set_chart_payload(edit->element, std::move(edit->chart));
        }
        return;
    }
    if (key.logical.is(NamedKey::Tab)) {
        panel.tab(text_cx, modifiers.shift, windows.scale());
        return;
    }
    if (key.logical.is(NamedKey::Escape)) {
        if (chrome.close_context_menu()) return;
        if (grid.editing) return panel.cancel_cell();
        chrome.close_chart_data();
        return apply_pending_chart(chrome, editor);
    }
    if (!grid.editing) return;
    if (!modifiers.command) {
        if (const std::optional<Cell> target = arrow_target(grid, key.logical, modifiers.shift)) {
            panel.edit_cell(text_cx, target->row, target->column, windows.scale());
            return;
        }
    }
    field_key(grid.editing->session, text_cx, key, modifiers, false);
}

}  // namespace brivane::app
