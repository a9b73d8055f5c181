// The chart's data in and out of the grid, and the checks that keep every
// committed cell either a number, empty, or what it was.

#include <algorithm>
#include <cmath>
#include <utility>

#include <nlohmann/json.hpp>

#include "brivane-core/src/json/json_fwd.hpp"
#include "brivane-core/src/stop.hpp"
#include "brivane-core/src/text/decimal.hpp"
#include "brivane-core/src/text/white_space.hpp"
#include "brivane-panels/src/chart_data/chart_data.hpp"

namespace brivane::panels::chart_data {
namespace {

using data_grid::DataGrid;

// How a number is shown in a cell. A value that is not finite (never read from
// a document) shows as an empty cell rather than as "nan".
std::string number_text(double value) { return std::isfinite(value) ? brivane::text::shortest_fixed(value) : ""; }

std::string count_text(std::size_t n) { return brivane::text::shortest_fixed(double(n)); }

bool blank(std::string_view text) { return brivane::text::trim_white_space(text).empty(); }

bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::size_t digits_at(std::string_view text, std::size_t at) {
    std::size_t end = at;
    while (end < text.size() && is_digit(text[end])) ++end;
    return end - at;
}

// The length of the digit-group separator `text` begins with: a space, a
// no-break space or a narrow no-break space; 0 for anything else.
std::size_t separator_length(std::string_view text) {
    // The length is in bytes, not characters: in UTF-8 these take one, two and three, and
    // without_grouping() advances by that much.
    for (std::string_view separator : {" ", "\u00A0", "\u202F"}) {
        if (text.starts_with(separator)) return separator.size();
    }
    return 0;
}

// The text with the separators of its whole digits taken out when they group
// them by threes after a first group of one to three ("-1 240 000,5"); as it
// is otherwise, for the decimal reading to refuse.
std::string without_grouping(std::string_view text) {
    std::size_t at = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
    const std::size_t first = digits_at(text, at);
    // Four digits or more cannot be a first group, so "1240,5" goes back whole and still reads as
    // a plain decimal.
    if (first == 0 || first > 3) return std::string(text);
    at += first;
    std::string out(text.substr(0, at));
    bool grouped = false;
    while (const std::size_t separator = separator_length(text.substr(at))) {
        // A group must have exactly three digits: "1 24" and "1 2400" go back with their space
        // still in.
        if (digits_at(text, at + separator) != 3) return std::string(text);
        out += text.substr(at + separator, 3);
        at += separator + 3;
        grouped = true;
    }
    if (!grouped) return std::string(text);
    // The rest, decimals and exponent, follows unchanged. For "1 240,5", `out` goes from "1" to
    // "1240", then takes ",5".
    out += text.substr(at);
    return out;
}

DataGrid category_grid(const chart::ChartElement& chart) {
    std::size_t n = chart.categories.size();
    // The longest list sets the row count: three categories and a serie of five values give five
    // rows, the last two with an empty category.
    for (const chart::Serie& serie : chart.series) n = std::max(n, serie.values.size());
    std::vector<std::string> headers{"Catégories"};
    for (const chart::Serie& serie : chart.series) headers.push_back(serie.label);
    std::vector<std::vector<std::string>> rows(std::max<std::size_t>(n, 1));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].push_back(i < chart.categories.size() ? chart.categories[i] : "");
        for (const chart::Serie& serie : chart.series) {
            // A serie shorter than the grid is padded with empty cells, which chart() reads back
            // as 0.
            rows[i].push_back(i < serie.values.size() ? number_text(serie.values[i]) : "");
        }
    }
    return DataGrid::make(std::move(headers), std::move(rows));
}

DataGrid scatter_grid(const chart::ChartElement& chart) {
    std::size_t n = 0;
    for (const chart::Serie& serie : chart.series) n = std::max(n, serie.points.size());
    std::vector<std::string> headers{"Point"};
    for (const chart::Serie& serie : chart.series) {
        headers.push_back(serie.label + " X");
        headers.push_back(serie.label + " Y");
    }
    std::vector<std::vector<std::string>> rows(std::max<std::size_t>(n, 1));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].push_back(count_text(i + 1));
        for (const chart::Serie& serie : chart.series) {
            const bool has = i < serie.points.size();
            rows[i].push_back(has ? number_text(serie.points[i].x) : "");
            rows[i].push_back(has ? number_text(serie.points[i].y) : "");
        }
    }
    DataGrid grid = DataGrid::make(std::move(headers), std::move(rows));
    // chart() relies on this pairing: after the point number, each serie takes two columns, x then
    // y.
    grid.columns_per_serie = 2;
    grid.headers_editable = false;
    return grid;
}

}  // namespace

std::optional<double> parse_number(std::string_view text) {
    std::string decimal = without_grouping(brivane::text::trim_white_space(text));
    // The comma is always the decimal mark, never a thousands separator: "1,240" reads as 1.24.
    std::ranges::replace(decimal, ',', '.');
    return brivane::text::parse_decimal(decimal);
}

chart::Serie blank_serie(std::string label) {
    // Read rather than built, so that a new serie's defaults are the reader's.
    json::JsonValue value = json::JsonValue::object();
    value["label"] = std::move(label);
    std::expected<chart::Serie, json::JsonError> serie = chart::Serie::deserialize(value);
    if (!serie) stop("a minimal serie deserializes by contract");
    return std::move(*serie);
}

ChartDataPanel ChartDataPanel::make(model::ElementId element, chart::ChartElement chart) {
    ChartDataPanel panel;
    panel.scatter = chart.kind == chart::ChartKind::Scatter;
    panel.grid = panel.scatter ? scatter_grid(chart) : category_grid(chart);
    // The series, like the kind and the cells, must be taken before `chart` is moved into `source`
    // below.
    panel.series = chart.series;
    panel.element = element;
    panel.source = std::move(chart);
    // The snapshot is of the cells as text, not of the chart, so padding and number formatting do
    // not count as changes.
    panel.opened_headers = panel.grid.headers;
    panel.opened_rows = panel.grid.rows;
    return panel;
}

bool ChartDataPanel::changed() const {
    // Text being typed is still in the edit session, not in the rows, so it has to be asked for
    // separately.
    const bool cell_typed = grid.editing && grid.editing->session.changed();
    return cell_typed || grid.headers != opened_headers || grid.rows != opened_rows;
}

bool ChartDataPanel::holds_refused_cell() const {
    // Row 0 is the headers and column 0 the categories or point numbers. Both take free text, so
    // nothing typed there is refused.
    if (!grid.editing || grid.editing->row == 0 || grid.editing->column == 0) return false;
    const std::string& text = grid.editing->session.text();
    return !blank(text) && !parse_number(text);
}

void ChartDataPanel::sanitize(const std::optional<data_grid::CellEdit>& edit) {
    if (!edit || edit->column == 0) return;
    if (edit->row == 0) {
        if (blank(edit->new_text)) grid.set_cell(0, edit->column, edit->old_text);
        return;
    }
    // The number goes back through number_text(), so a grouped "1 240,5" does not stay in the cell
    // as typed.
    if (const std::optional<double> number = parse_number(edit->new_text)) {
        grid.set_cell(edit->row, edit->column, number_text(*number));
    } else if (blank(edit->new_text)) {
        grid.set_cell(edit->row, edit->column, "");
    } else {
        grid.set_cell(edit->row, edit->column, edit->old_text);
    }
}

bool ChartDataPanel::commit() {
    // This must come before commit_edit(), which would close the editor; returning here keeps the
    // cell open with its text.
    if (holds_refused_cell()) return false;
    sanitize(grid.commit_edit());
    return true;
}

void ChartDataPanel::cancel_cell() { grid.cancel_edit(); }

void ChartDataPanel::edit_cell(render::TextContext& cx, std::size_t row, std::size_t column, double scale) {
    if (holds_refused_cell()) return;
    // begin_edit() hands back the edit it closed, if any, so what is sanitized is the cell just
    // left, not the one being opened.
    sanitize(grid.begin_edit(cx, row, column, scale));
}

void ChartDataPanel::tab(render::TextContext& cx, bool backwards, double scale) {
    if (holds_refused_cell()) return;
    sanitize(grid.tab(cx, backwards, scale));
}

chart::ChartElement ChartDataPanel::chart() const {
    // Starting from the copy keeps what the grid does not show; only the parts rebuilt below are
    // replaced.
    chart::ChartElement out = source;
    const std::size_t columns = grid.headers.size();
    if (scatter) {
        out.series.clear();
        // Five columns are the point number and two pairs, (5 - 1) / 2 = 2 series. The test for
        // zero keeps the unsigned subtraction from wrapping.
        const std::size_t groups = columns > 0 ? (columns - 1) / 2 : 0;
        for (std::size_t k = 0; k < groups; ++k) {
            // `series` runs in column order, so group k finds its own style there; the blank serie
            // only covers a group without an entry.
            chart::Serie serie = k < series.size() ? series[k] : blank_serie("Série " + count_text(k + 1));
            serie.values.clear();
            serie.points.clear();
            for (const std::vector<std::string>& row : grid.rows) {
                const std::optional<double> x = parse_number(row[2 * k + 1]);
                const std::optional<double> y = parse_number(row[2 * k + 2]);
                // A half-filled row is skipped, not read as 0, so the points after it move up:
                // with row 2 incomplete, row 3 becomes the second point.
                if (x && y) serie.points.push_back({*x, *y});
            }
            out.series.push_back(std::move(serie));
        }
        return out;
    }
    out.categories.clear();
    for (const std::vector<std::string>& row : grid.rows) out.categories.push_back(row[0]);
    out.series.clear();
    for (std::size_t c = 1; c < columns; ++c) {
        // Column 0 holds the categories, so column c belongs to serie c - 1.
        chart::Serie serie = c - 1 < series.size() ? series[c - 1] : blank_serie(grid.headers[c]);
        // The header is the label's only editable place, so it replaces the one the stored serie
        // carries.
        serie.label = grid.headers[c];
        serie.values.clear();
        // Each row gives one value, 0 when the cell is empty, so that values stay level with the
        // categories. Skipping empty cells would shift later values onto the wrong category.
        for (const std::vector<std::string>& row : grid.rows) serie.values.push_back(parse_number(row[c]).value_or(0));
        out.series.push_back(std::move(serie));
    }
    return out;
}

}  // namespace brivane::panels::chart_data
