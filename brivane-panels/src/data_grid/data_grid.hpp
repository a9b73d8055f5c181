#pragma once
// The data_grid module: a small spreadsheet of text cells. A header row, data
// rows, one cell editor at a time, rows and columns added and removed, and
// vertical scrolling past 12 rows. It knows nothing of charts: its owner fills
// it, reads it back and decides what a committed edit means.
//
// Cells are addressed by (row, column): row 0 is the header row, data row r
// (from 1) is stored at rows[r − 1]. Lengths are points × scale; zones and
// rectangles are physical pixels.

#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "brivane-core/src/plane.hpp"
#include "brivane-render/src/painter/painter.hpp"
#include "brivane-render/src/scene/text_context.hpp"
#include "brivane-ui/src/text_edit/text_edit_session.hpp"
#include "brivane-ui/src/widgets/hits.hpp"

namespace brivane::panels::data_grid {

// Points: columns from 1 on, and data rows, one pitch apart; rows beyond
// `visible_rows` scroll.
inline constexpr double column_pitch = 106;
inline constexpr double row_pitch = 34;
inline constexpr std::size_t visible_rows = 12;

// The open cell editor.
struct Editing {
    ui::text_edit::TextEditSession session;
    std::size_t row = 0;
    std::size_t column = 0;
    // The grid's owner will not take the text as it stands: the cell is
    // outlined in red instead of the accent. The owner sets it before a paint.
    bool refused = false;
};

// A committed edit: the cell's text before, the editor's text written in.
struct CellEdit {
    std::string old_text;
    std::string new_text;
    std::size_t row = 0;
    std::size_t column = 0;

    bool operator==(const CellEdit&) const = default;
};

// What a painted zone stands for, in this order.
struct GridZone {
    struct Cell {
        std::size_t row = 0;
        std::size_t column = 0;
        bool operator==(const Cell&) const = default;
    };
    struct AddRow {
        bool operator==(const AddRow&) const = default;
    };
    struct AddColumn {
        bool operator==(const AddColumn&) const = default;
    };
    // A data row by its index from 0.
    struct DeleteRow {
        std::size_t index = 0;
        bool operator==(const DeleteRow&) const = default;
    };
    // The column group starting at `column`.
    struct DeleteSerie {
        std::size_t column = 0;
        bool operator==(const DeleteSerie&) const = default;
    };

    std::variant<Cell, AddRow, AddColumn, DeleteRow, DeleteSerie> value;

    bool operator==(const GridZone&) const = default;
};

struct DataGrid {
    std::optional<Editing> editing;
    // Vertical scroll of the data rows, pixels, kept within the content by paint.
    double scroll = 0;
    // 34 points × data rows, and × min(data rows, 12): pixels, at the last paint.
    double content_height = 0;
    double view_height = 0;
    // Columns deleted together (2 for x and y); 0 counts as 1.
    std::size_t columns_per_serie = 1;
    std::vector<std::string> headers;
    // Each exactly as long as the headers.
    std::vector<std::vector<std::string>> rows;
    // What the last paint recorded, in paint order.
    std::vector<ui::Hit<GridZone>> zones;
    // The edited cell as the last paint drew it.
    std::optional<Rect> edit_rect;
    // Header cells of columns 1 and up can be edited; column 0's never can.
    bool headers_editable = true;

    // Every row padded with empty texts or cut to the headers; no row at all
    // gives one empty row. No editor, no scroll, one column per serie,
    // headers editable.
    static DataGrid make(std::vector<std::string> headers, std::vector<std::vector<std::string>> rows);

    // Commits the open edit, then opens an editor on the cell with all its text
    // selected: the interface family at 12 points, ink, left-aligned, wrapping
    // at 130 points in column 0 and 80 points elsewhere. A cell out of range,
    // column 0's header or any header while headers are not editable opens
    // nothing. Returns the commit of the edit that was open, in every case.
    std::optional<CellEdit> begin_edit(render::TextContext& cx, std::size_t row, std::size_t column, double scale);
    // Closes the editor and writes its text into the cell as typed; checking
    // it is the caller's business. None without an editor.
    std::optional<CellEdit> commit_edit();
    // Closes the editor leaving the cell as it was.
    void cancel_edit();
    // Opens the next editable cell (the previous one when `backwards`),
    // wrapping at both ends: the editable headers, then each data row from
    // column 0. With no editor, or one on a cell outside that order, the first.
    std::optional<CellEdit> tab(render::TextContext& cx, bool backwards, double scale);
    // Row 0 sets the column's header. A cell out of range is ignored.
    void set_cell(std::size_t row, std::size_t column, std::string text);

    // The following drop an open editor without committing it: callers commit
    // first.
    // Appends "Colonne {}" numbered by the columns before it, and an empty
    // cell to every row. Returns the new column.
    std::size_t add_column();
    // Removes data row `index` (from 0); refused when it is the only one.
    bool delete_row(std::size_t index);
    // Removes the column; refused for column 0 and when only two columns are left.
    bool delete_column(std::size_t column);

    // Paints the grid with its top-left corner at (left, top) and records its
    // zones: the serie marks (when there are at least two groups), the header
    // row, the data rows clipped to a band 12 rows high with their delete
    // marks (when there are at least two rows), then "+ Ligne" and
    // "+ Colonne" below. Clamps the scroll to the content.
    void paint(render::Painter& painter, render::TextContext& cx, bool caret_visible, double left, double top,
               double scale);
    // One cell in `rect`: a header label (column 0's, or any while headers are
    // not editable) upper-cased on no background, the open editor (outlined
    // in the accent, or in red while refused), or a field showing the text on
    // one line, neither wrapped nor clipped.
    void paint_cell(render::Painter& painter, render::TextContext& cx, std::size_t row, std::size_t column,
                    const Rect& rect, bool caret_visible, double scale);

    // The cell's text; empty for a cell out of range.
    const std::string& cell(std::size_t row, std::size_t column) const;
    // Whether (row, column) is a cell whose text can be edited.
    bool editable(std::size_t row, std::size_t column) const;
    // Whether the editor is open on (row, column).
    bool editing_at(std::size_t row, std::size_t column) const;
};

}  // namespace brivane::panels::data_grid
