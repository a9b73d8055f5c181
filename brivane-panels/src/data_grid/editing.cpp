// The grid's cells: filling them, the one cell editor, Tab's order, and rows
// and columns added and removed.

#include <algorithm>
#include <utility>

#include "brivane-core/src/text/decimal.hpp"
#include "brivane-panels/src/data_grid/data_grid.hpp"
#include "brivane-ui/src/text_edit/panel_field.hpp"

namespace brivane::panels::data_grid {
namespace {

// Points: the painted column widths, 150 and 100, less a text inset of 10 on both sides.
constexpr double first_column_wrap = 130;
constexpr double column_wrap = 80;

// The editable cells in Tab's order.
std::vector<GridZone::Cell> tab_order(const DataGrid& grid) {
    std::vector<GridZone::Cell> order;
    const std::size_t columns = grid.headers.size();
    // Must list the same header cells as editable() accepts, or Tab would stop on a cell that
    // begin_edit refuses to open.
    if (grid.headers_editable) {
        for (std::size_t c = 1; c < columns; ++c) order.push_back({0, c});
    }
    for (std::size_t r = 1; r <= grid.rows.size(); ++r) {
        for (std::size_t c = 0; c < columns; ++c) order.push_back({r, c});
    }
    return order;
}

}  // namespace

DataGrid DataGrid::make(std::vector<std::string> headers, std::vector<std::vector<std::string>> rows) {
    if (rows.empty()) rows.emplace_back();
    // The other methods check a column against the headers alone before indexing a row, so every
    // row must have exactly that length.
    for (std::vector<std::string>& row : rows) row.resize(headers.size());
    DataGrid grid;
    grid.headers = std::move(headers);
    grid.rows = std::move(rows);
    return grid;
}

const std::string& DataGrid::cell(std::size_t row, std::size_t column) const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string none;
    // Row equal to rows.size() is valid: row 0 is the header, so the last data row is stored one
    // index lower.
    if (column >= headers.size() || row > rows.size()) return none;
    return row == 0 ? headers[column] : rows[row - 1][column];
}

bool DataGrid::editable(std::size_t row, std::size_t column) const {
    if (column >= headers.size() || row > rows.size()) return false;
    return row > 0 || (column >= 1 && headers_editable);
}

bool DataGrid::editing_at(std::size_t row, std::size_t column) const {
    return editing && editing->row == row && editing->column == column;
}

std::optional<CellEdit> DataGrid::begin_edit(render::TextContext& cx, std::size_t row, std::size_t column,
                                             double scale) {
    // Committing comes before the cell is read, so reopening the same cell starts from the text
    // just typed.
    std::optional<CellEdit> committed = commit_edit();
    if (!editable(row, column)) return committed;
    const double wrap = std::max((column == 0 ? first_column_wrap : column_wrap) * scale, 1.0);
    ui::text_edit::TextEditSession session = ui::text_edit::panel_field(cx, cell(row, column), wrap, scale);
    session.editor.select_all();
    editing = Editing{std::move(session), row, column};
    return committed;
}

std::optional<CellEdit> DataGrid::commit_edit() {
    if (!editing) return std::nullopt;
    const Editing closed = std::move(*editing);
    cancel_edit();
    // The old text is copied here, before set_cell overwrites it.
    CellEdit edit{cell(closed.row, closed.column), closed.session.text(), closed.row, closed.column};
    set_cell(closed.row, closed.column, edit.new_text);
    return edit;
}

void DataGrid::cancel_edit() {
    editing.reset();
    edit_rect.reset();
}

std::optional<CellEdit> DataGrid::tab(render::TextContext& cx, bool backwards, double scale) {
    const std::vector<GridZone::Cell> order = tab_order(*this);
    // Without headers there is no cell to go to, and order[target] below would be out of range.
    if (order.empty()) return commit_edit();
    std::size_t target = 0;
    if (editing) {
        const auto at = std::ranges::find(order, GridZone::Cell{editing->row, editing->column});
        if (at != order.end()) {
            const auto k = std::size_t(at - order.begin());
            // Adding the size before subtracting keeps the unsigned index from wrapping below
            // zero: with 5 cells, going back from 0 gives (0 + 5 - 1) % 5 = 4.
            target = backwards ? (k + order.size() - 1) % order.size() : (k + 1) % order.size();
        }
    }
    // begin_edit commits the open edit itself; that changes a text but neither rows nor columns,
    // so the target stays valid.
    return begin_edit(cx, order[target].row, order[target].column, scale);
}

void DataGrid::set_cell(std::size_t row, std::size_t column, std::string text) {
    if (column >= headers.size() || row > rows.size()) return;
    (row == 0 ? headers[column] : rows[row - 1][column]) = std::move(text);
}

std::size_t DataGrid::add_column() {
    cancel_edit();
    // The count is read before the push: a grid of 3 columns names the new one with 3, which is
    // also its index.
    headers.push_back("Colonne " + brivane::text::shortest_fixed(double(headers.size())));
    for (std::vector<std::string>& row : rows) row.emplace_back();
    return headers.size() - 1;
}

bool DataGrid::delete_row(std::size_t index) {
    // Refusals return before cancel_edit, so a refused deletion leaves the open editor untouched.
    if (rows.size() < 2 || index >= rows.size()) return false;
    // An editor kept open on a later row would commit into whichever row moved up to its index.
    cancel_edit();
    rows.erase(rows.begin() + std::ptrdiff_t(index));
    return true;
}

bool DataGrid::delete_column(std::size_t column) {
    if (column == 0 || column >= headers.size() || headers.size() <= 2) return false;
    cancel_edit();
    headers.erase(headers.begin() + std::ptrdiff_t(column));
    // Every row loses the same cell as the headers, which keeps their lengths equal.
    for (std::vector<std::string>& row : rows) row.erase(row.begin() + std::ptrdiff_t(column));
    return true;
}

}  // namespace brivane::panels::data_grid
