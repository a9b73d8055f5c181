#pragma once
// The chart_data module: the panel that edits one chart's data in a grid of
// cells. Categories and serie values (or, for a scatter chart, the points of
// each serie) fill the grid; edits are checked as they are committed, so an
// invalid number never reaches the chart; "Terminé" builds a new chart from
// the grid and the copy the panel was opened with. The document is never
// touched here: the chart is handed back for the application to apply.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "brivane-core/src/chart/chart_element.hpp"
#include "brivane-core/src/model/ulid.hpp"
#include "brivane-core/src/plane.hpp"
#include "brivane-panels/src/data_grid/data_grid.hpp"
#include "brivane-render/src/scene/text_context.hpp"

namespace brivane::panels::chart_data {

// A press on a cell, carried out at the next paint, which has the text context.
struct DeferredPress {
    // Open the cell editor on (row, column).
    struct EditCell {
        std::size_t row = 0;
        std::size_t column = 0;
        bool operator==(const EditCell&) const = default;
    };
    // Move the open editor's caret to the point, physical pixels.
    struct MoveCaret {
        Point at;
        bool operator==(const MoveCaret&) const = default;
    };

    std::variant<EditCell, MoveCaret> value;

    bool operator==(const DeferredPress&) const = default;
};

// A chart to apply to an element.
struct ChartEdit {
    model::ElementId element;
    chart::ChartElement chart;

    bool operator==(const ChartEdit&) const = default;
};

struct ChartDataPanel {
    // The element's chart at opening: every field the grid does not carry
    // comes from it.
    chart::ChartElement source;
    data_grid::DataGrid grid;
    model::ElementId element;
    // The panel and its "Terminé" button at the last paint (the chrome sets them).
    Rect panel_rect;
    Rect done_rect;
    std::optional<DeferredPress> deferred;
    // One serie per column group, in column order: the chart's, then a blank
    // one per group added. They keep each serie's style.
    std::vector<chart::Serie> series;
    // The chart was a scatter chart at opening: columns hold x and y per serie.
    bool scatter = false;
    // The grid's cells at opening, against which changed() tells.
    std::vector<std::string> opened_headers;
    std::vector<std::vector<std::string>> opened_rows;

    // The panel over a copy of the element's chart. Categories and values, one
    // data row per category or value (the most of either); for a scatter chart
    // a numbered row per point of the longest serie, headers "{} X" and
    // "{} Y", not editable. At least one row.
    static ChartDataPanel make(model::ElementId element, chart::ChartElement chart);

    // A press inside the panel at the last paint's places: "Terminé" commits
    // the open edit and returns the chart; the grid's zones delete a row or a
    // serie, add a row (its first cell then opens for typing) or a serie (its
    // name opens, or for a scatter chart its first x), or open (at the next
    // paint) or point into a cell's editor, and return none. While the open
    // cell is refused, a press anywhere but into it does nothing.
    std::optional<chart::ChartElement> on_down(Point point);
    // The open cell is a value cell whose text is neither blank nor a number:
    // it cannot be left, and shows outlined in red, until that changes.
    bool holds_refused_cell() const;
    // Commits the open cell edit and checks it; false, the cell staying open
    // as typed, while it is refused.
    bool commit();
    // Closes the open cell leaving it as it was (Escape in a cell).
    void cancel_cell();
    // Opens the editor on the cell, after committing the open one; nothing
    // while that is refused.
    void edit_cell(render::TextContext& cx, std::size_t row, std::size_t column, double scale);
    // Tab and Shift+Tab: the next (previous) editable cell, the same way.
    void tab(render::TextContext& cx, bool backwards, double scale);
    // Checks a committed edit: a blank header takes its old text back; a value
    // that reads as a number is rewritten as its shortest text, a blank one
    // stays empty, anything else takes its old text back. Column 0 (the
    // categories, the point numbers) stays as typed.
    void sanitize(const std::optional<data_grid::CellEdit>& edit);
    // The grid's cells, the open cell's text included, differ from those it
    // opened with.
    bool changed() const;
    // Carries out and clears the deferred press at the paint's scale.
    void carry_out_deferred(render::TextContext& cx, double scale);
    // The chart built from the grid and the copy: a value that does not read
    // counts 0 in a category chart; a scatter row is a point only when both of
    // its cells read.
    chart::ChartElement chart() const;
};

// The number a cell holds: its text trimmed of white space, every "," read as
// ".", as a plain decimal (sign, digits with at most one point, exponent),
// finite. The whole digits may be grouped by threes with a space, a no-break
// space or a narrow no-break space ("1 240,5"). None for anything else.
std::optional<double> parse_number(std::string_view text);

// A serie with nothing but its label, every other field as a document without
// them reads: the chart's palette colour, stroke 3, solid, points hidden, size
// 8, opacity 1.
chart::Serie blank_serie(std::string label);

}  // namespace brivane::panels::chart_data
