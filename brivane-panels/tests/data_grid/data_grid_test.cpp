// The data grid: its cells, the cell editor and Tab's order, rows and columns
// added and removed, and where it paints and what it records for a press.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-panels/src/data_grid/data_grid.hpp"
#include "brivane-render/src/painter/recording.hpp"
#include "brivane-ui/src/widgets/palette.hpp"
#include "brivane-ui/tests/recorded_ops.hpp"

namespace brivane::panels::data_grid {
namespace {

using Rows = std::vector<std::vector<std::string>>;
using ui::test_support::only;
using ui::test_support::text_of;

// A grid of `m` columns and `n` rows whose cells name themselves: "r,c".
DataGrid numbered(std::size_t m, std::size_t n) {
    // Names use the grid's cell numbering, in which row 0 is the headers. The first body row is
    // therefore row 1, and `rows[0][1]` holds "1,1".
    std::vector<std::string> headers;
    for (std::size_t c = 0; c < m; ++c) headers.push_back("h" + std::to_string(c));
    Rows rows(n);
    for (std::size_t r = 0; r < n; ++r) {
        for (std::size_t c = 0; c < m; ++c) rows[r].push_back(std::to_string(r + 1) + "," + std::to_string(c));
    }
    return DataGrid::make(std::move(headers), std::move(rows));
}

// Keeps the order in which the zones were recorded, so a test can compare whole sequences.
std::vector<GridZone> zone_items(const DataGrid& grid) {
    std::vector<GridZone> items;
    for (const ui::Hit<GridZone>& zone : grid.zones) items.push_back(zone.item);
    return items;
}

// The rectangles come in recorded order too, which is why tests can take `front()` as the first
// row's mark.
template <class Zone>
std::vector<Rect> rects_of(const DataGrid& grid) {
    std::vector<Rect> rects;
    for (const ui::Hit<GridZone>& zone : grid.zones) {
        if (std::holds_alternative<Zone>(zone.item.value)) rects.push_back(zone.rect);
    }
    return rects;
}

// Row 0 is the header row, as in `begin_edit`. An empty result means that no zone was recorded for
// the cell, as happens when it is scrolled out of view.
std::optional<Rect> cell_zone(const DataGrid& grid, std::size_t row, std::size_t column) {
    for (const ui::Hit<GridZone>& zone : grid.zones) {
        if (zone.item == GridZone{GridZone::Cell{row, column}}) return zone.rect;
    }
    return std::nullopt;
}

class DataGridTest : public testing::Test {
protected:
    render::TextContext cx = render::TextContext::make();

    // `left` and `top` are given at scale 1 and multiplied here, while the grid takes them already
    // scaled. Painting also updates the grid itself, its zones, view height, clamped scroll and
    // the edited cell's rectangle, so tests read those after this call.
    render::Recording paint(DataGrid& grid, double scale, double left = 100, double top = 50) {
        render::Recording out;
        grid.paint(out, cx, true, left * scale, top * scale, scale);
        return out;
    }

    // The open editor's cell, or (99, 99) when none is open.
    static std::pair<std::size_t, std::size_t> open_cell(const DataGrid& grid) {
        if (!grid.editing) return {99, 99};
        return {grid.editing->row, grid.editing->column};
    }
};

TEST_F(DataGridTest, RowsArePaddedOrCutToTheHeadersAndNoRowGivesOneEmptyRow) {
    // The headers fix the width at three: the one-cell row gains two empty cells, the four-cell
    // row loses its last, and the empty row becomes three empty cells.
    const DataGrid grid = DataGrid::make({"a", "b", "c"}, Rows{{"1"}, {"1", "2", "3", "4"}, {}});
    EXPECT_EQ(grid.rows, (Rows{{"1", "", ""}, {"1", "2", "3"}, {"", "", ""}}));
    EXPECT_FALSE(grid.editing);
    EXPECT_EQ(grid.columns_per_serie, 1u);
    EXPECT_TRUE(grid.headers_editable);

    // The grid never starts without a body row, in keeping with `delete_row`, which refuses to
    // remove the last one.
    EXPECT_EQ(DataGrid::make({"a", "b"}, {}).rows, (Rows{{"", ""}}));
}

TEST_F(DataGridTest, BeginEditCommitsTheOpenEditAndSelectsTheWholeText) {
    DataGrid grid = numbered(3, 2);
    // The result is the edit that was closed, not the one that opens. Nothing was open here, so it
    // is empty although the editor did open.
    EXPECT_FALSE(grid.begin_edit(cx, 1, 1, 1));
    ASSERT_TRUE(grid.editing);
    EXPECT_EQ(grid.editing->session.text(), "1,1");
    // The selection covers all three characters of "1,1", so the first insertion replaces the text
    // instead of adding to it.
    EXPECT_EQ(grid.editing->session.editor.selection(), (ui::text_edit::Selection{0, 3, false}));

    grid.editing->session.editor.insert("typed");
    // Set by hand in place of a paint. The rectangle belongs to the old cell, so moving the editor
    // has to clear it until the next paint.
    grid.edit_rect = Rect{1, 2, 3, 4};
    const std::optional<CellEdit> moved = grid.begin_edit(cx, 2, 2, 1);
    // The edit holds the text before, the text after, then row and column in the grid's numbering:
    // row 1 here is `rows[0]`.
    EXPECT_EQ(moved, (CellEdit{"1,1", "typed", 1, 1}));
    EXPECT_EQ(grid.rows[0][1], "typed") << "written as typed: checking is the owner's business";
    EXPECT_EQ(open_cell(grid), std::pair(2uz, 2uz));
    EXPECT_FALSE(grid.edit_rect);

    // A refused cell still commits what was open, and opens nothing.
    struct Refused {
        const char* name;
        std::size_t row;
        std::size_t column;
        bool headers_editable;
    };
    // Closes the editor left open at (2, 2). Without this the first `begin_edit` in the loop would
    // return that edit, and its ASSERT_FALSE would end the test.
    grid.commit_edit();
    const Refused refused[] = {
        {"column 0's header", 0, 0, true},
        {"a header while headers are not editable", 0, 1, false},
        {"a column past the last", 1, 3, true},
        {"a row past the last", 3, 0, true},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.name);
        grid.headers_editable = r.headers_editable;
        ASSERT_FALSE(grid.begin_edit(cx, 1, 0, 1));
        // An edit whose text did not change is still reported, with the same text before and
        // after; the caller has to compare the two if it cares.
        EXPECT_EQ(grid.begin_edit(cx, r.row, r.column, 1), (CellEdit{"1,0", "1,0", 1, 0}));
        EXPECT_FALSE(grid.editing);
    }
    grid.headers_editable = true;
    // Headers from column 1 on open like cells once they are editable, and the editor takes the
    // header's text.
    EXPECT_FALSE(grid.begin_edit(cx, 0, 1, 1));
    EXPECT_EQ(grid.editing->session.text(), "h1");
    EXPECT_TRUE(grid.commit_edit().has_value());
    EXPECT_FALSE(grid.commit_edit()) << "nothing left to commit";
}

TEST_F(DataGridTest, TabGoesThroughTheEditableCellsAndWrapsBothWays) {
    struct Case {
        const char* name;
        bool headers_editable;
        std::pair<std::size_t, std::size_t> from;  // (99, 99): no editor
        bool backwards;
        std::pair<std::size_t, std::size_t> to;
    };
    // For 3 columns and 2 rows the order is (0,1) (0,2) (1,0) (1,1) (1,2) (2,0) (2,1) (2,2). With
    // fixed headers it starts at (1,0) instead. The header of column 0 is never in it.
    const Case cases[] = {
        {"no editor: the first header", true, {99, 99}, false, {0, 1}},
        {"no editor, headers fixed: the first cell", false, {99, 99}, false, {1, 0}},
        {"along a row", true, {1, 0}, false, {1, 1}},
        {"end of a row to the next", true, {1, 2}, false, {2, 0}},
        {"last header to the first row", true, {0, 2}, false, {1, 0}},
        {"last cell wraps to the headers", true, {2, 2}, false, {0, 1}},
        {"last cell wraps to the first row", false, {2, 2}, false, {1, 0}},
        {"first backwards wraps to the last", true, {0, 1}, true, {2, 2}},
        {"first backwards wraps to the last, headers fixed", false, {1, 0}, true, {2, 2}},
        {"backwards across rows", true, {2, 0}, true, {1, 2}},
        {"a cell outside the order goes to the first", false, {0, 1}, false, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataGrid grid = numbered(3, 2);
        if (c.from.first != 99) {
            ASSERT_FALSE(grid.begin_edit(cx, c.from.first, c.from.second, 1));
        }
        // The flag is set after the editor opens. The last case needs this: it opens a header
        // while headers can be edited, then fixes them, which leaves the editor on a cell that is
        // no longer in the order.
        grid.headers_editable = c.headers_editable;
        grid.tab(cx, c.backwards, 1);
        EXPECT_EQ(open_cell(grid), c.to);
    }
}

TEST_F(DataGridTest, CellsOutOfRangeAreIgnored) {
    DataGrid grid = numbered(2, 1);
    // Row 0 writes to the headers and row 1 to the first body row. With two columns and one row,
    // (2, 0) and (0, 2) lie just past the end and must change nothing, not even grow the grid.
    grid.set_cell(0, 1, "header");
    grid.set_cell(1, 0, "cell");
    grid.set_cell(2, 0, "no row");
    grid.set_cell(0, 2, "no column");
    EXPECT_EQ(grid.headers, (std::vector<std::string>{"h0", "header"}));
    EXPECT_EQ(grid.rows, (Rows{{"cell", "1,1"}}));
}

TEST_F(DataGridTest, ColumnsAndRowsComeAndGoWithinTheirLimits) {
    DataGrid grid = numbered(3, 1);
    // Returns the index of the new column, the same number that goes into its header. All body
    // rows gain an empty cell so that they stay as wide as the headers.
    EXPECT_EQ(grid.add_column(), 3u);
    EXPECT_EQ(grid.headers.back(), "Colonne 3");
    EXPECT_EQ(grid.rows, (Rows{{"1,0", "1,1", "1,2", ""}}));

    // Here rows count from 0 within the body, unlike the cell numbering, in which 0 is the header
    // row.
    EXPECT_FALSE(grid.delete_row(0)) << "the only row";
    // Column 0 cannot be removed at all, and 4 is one past the last of the four columns.
    EXPECT_FALSE(grid.delete_column(0));
    EXPECT_FALSE(grid.delete_column(4));
    // The same index twice removes two different columns: after "h2" is gone, "Colonne 3" has
    // moved into its place.
    EXPECT_TRUE(grid.delete_column(2));
    EXPECT_TRUE(grid.delete_column(2));
    EXPECT_EQ(grid.headers, (std::vector<std::string>{"h0", "h1"}));
    EXPECT_FALSE(grid.delete_column(1)) << "two columns always remain";

    // The row is added straight to the vector, so it must already be as wide as the two headers.
    // With two rows, index 2 is out of range and index 0 may now go.
    grid.rows.push_back({"2,0", "2,1"});
    EXPECT_FALSE(grid.delete_row(2));
    EXPECT_TRUE(grid.delete_row(0));
    EXPECT_EQ(grid.rows, (Rows{{"2,0", "2,1"}}));
}

TEST_F(DataGridTest, DeletionsAndAdditionsDropTheEditorWithoutCommitting) {
    using Change = bool (*)(DataGrid&);
    // Lambdas without captures convert to plain function pointers, so they fit in one array. Each
    // change leaves `rows[0][1]`, the cell being edited, in place, so its text can be read
    // afterwards.
    const Change changes[] = {
        [](DataGrid& g) { return g.delete_row(1); },
        [](DataGrid& g) { return g.delete_column(2); },
        [](DataGrid& g) { return g.add_column() == 3; },
    };
    for (const Change change : changes) {
        DataGrid grid = numbered(3, 2);
        ASSERT_FALSE(grid.begin_edit(cx, 1, 1, 1));
        grid.editing->session.editor.insert("lost");
        grid.edit_rect = Rect{1, 1, 1, 1};
        EXPECT_TRUE(change(grid));
        EXPECT_FALSE(grid.editing);
        EXPECT_FALSE(grid.edit_rect);
        // A commit would have written "lost" here. The edit is dropped because its row and column
        // may no longer mean the same cell after the change.
        EXPECT_EQ(grid.rows[0][1], "1,1");
    }
}

TEST_F(DataGridTest, ColumnsAndRowsSitOnTheirPitchAtBothScales) {
    for (const double s : {1.0, 2.0}) {
        SCOPED_TRACE(s);
        DataGrid grid = numbered(4, 3);
        paint(grid, s);
        const double l = 100 * s;
        const double t = 50 * s;
        // Header row 18 below the top, whether or not marks are shown.
        EXPECT_EQ(cell_zone(grid, 0, 0), (Rect{l, t + 18 * s, 150 * s, 28 * s}));
        EXPECT_EQ(cell_zone(grid, 0, 3), (Rect{l + 368 * s, t + 18 * s, 100 * s, 28 * s}));
        // The body from 52 below the top, rows 34 apart.
        EXPECT_EQ(cell_zone(grid, 1, 1), (Rect{l + 156 * s, t + 52 * s, 100 * s, 28 * s}));
        // Row 3 is the third body row: 52 + 2 × 34 = 120. The zone is 28 high, which leaves 6 of
        // the pitch as a gap.
        EXPECT_EQ(cell_zone(grid, 3, 2), (Rect{l + 262 * s, t + 120 * s, 100 * s, 28 * s}));
        // G = 156 + 106 × 2 + 100 = 468; delete marks 6 to its right, 22 wide.
        EXPECT_EQ(rects_of<GridZone::DeleteRow>(grid).front(), (Rect{l + 474 * s, t + 52 * s, 22 * s, 28 * s}));
        // The buttons 6 below the body.
        EXPECT_EQ(rects_of<GridZone::AddRow>(grid), (std::vector<Rect>{{l, t + 160 * s, 84 * s, 26 * s}}));
        // The second button begins 10 after the first, 84 + 10 = 94. Both sit at 52 + 3 × 34 + 6 =
        // 160.
        EXPECT_EQ(rects_of<GridZone::AddColumn>(grid),
                  (std::vector<Rect>{{l + 94 * s, t + 160 * s, 104 * s, 26 * s}}));
        // Three rows at a pitch of 34, the gap after the last row included.
        EXPECT_EQ(grid.view_height, 102 * s);
    }
}

TEST_F(DataGridTest, TheHairlineAndTheBodyClipFollowTheGridWidth) {
    DataGrid grid = numbered(1, 1);
    const render::Recording out = paint(grid, 1);
    std::vector<Rect> rules;
    for (const render::ops::FillRect& fill : only<render::ops::FillRect>(out.ops)) {
        if (fill.color == ui::palette::hairline) rules.push_back(fill.rect);
    }
    // The rule lies 3 under the header row, 50 + 18 + 28 + 3 = 99, and is as wide as the single
    // column.
    EXPECT_EQ(rules, (std::vector<Rect>{{100, 99, 150, 1}}));
    const std::vector<render::ops::PushClip> clips = only<render::ops::PushClip>(out.ops);
    ASSERT_EQ(clips.size(), 1u);
    // The clip is wider than the column, 150 + 6 + 22 = 178, so it covers the strip of delete
    // marks even with one row, when no mark is shown.
    EXPECT_EQ(clips[0].rect, (Rect{100, 102, 178, 34}));
}

TEST_F(DataGridTest, DeleteMarksNeedTwoRowsAndSerieMarksTwoGroups) {
    struct Case {
        const char* name;
        std::size_t columns;
        std::size_t rows;
        std::size_t per_serie;
        std::size_t row_marks;
        std::vector<GridZone> serie_marks;
    };
    // Column 0 is left out and the rest is split into groups of `per_serie` columns. A mark names
    // the first column of its group: five columns in pairs give 1 and 3. With a single group there
    // is nothing that may be deleted, so no mark appears.
    const Case cases[] = {
        {"one row", 3, 1, 1, 0, {{GridZone::DeleteSerie{1}}, {GridZone::DeleteSerie{2}}}},
        {"two rows", 2, 2, 1, 2, {}},
        {"one serie of two columns", 3, 1, 2, 0, {}},
        {"two scatter series", 5, 1, 2, 0, {{GridZone::DeleteSerie{1}}, {GridZone::DeleteSerie{3}}}},
        {"0 columns per serie counts as 1", 3, 1, 0, 0, {{GridZone::DeleteSerie{1}}, {GridZone::DeleteSerie{2}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataGrid grid = numbered(c.columns, c.rows);
        grid.columns_per_serie = c.per_serie;
        const render::Recording out = paint(grid, 1);
        std::vector<GridZone> marks;
        for (const GridZone& zone : zone_items(grid)) {
            if (std::holds_alternative<GridZone::DeleteSerie>(zone.value)) marks.push_back(zone);
        }
        EXPECT_EQ(marks, c.serie_marks);
        EXPECT_EQ(rects_of<GridZone::DeleteRow>(grid).size(), c.row_marks);
        // The band above the headers is kept even when it holds no mark, so the cells do not jump
        // when a series is added or removed.
        EXPECT_EQ(cell_zone(grid, 0, 0)->y, 68) << "the header row stays 18 below the top";
    }

    // A scatter group's mark spans both of its columns, in the 18-point band.
    DataGrid scatter = numbered(5, 1);
    scatter.columns_per_serie = 2;
    paint(scatter, 2);
    // At scale 2 the grid's left is 200. Column 1 is at 200 + 2 × 156 = 512, a pair is 2 × (100 +
    // 6 + 100) = 412 wide, and the next pair starts 2 × 212 = 424 further, at 936.
    EXPECT_EQ(rects_of<GridZone::DeleteSerie>(scatter),
              (std::vector<Rect>{{512, 100, 412, 36}, {936, 100, 412, 36}}));
}

TEST_F(DataGridTest, ThirteenRowsShowTwelveAndScrollByOneRowAtMost) {
    DataGrid grid = numbered(2, 13);
    // Set far past the end on purpose: `scroll` is a plain field that takes any number, and the
    // paint brings it into range. The content is 13 × 34 = 442, the view 12 × 34 = 408, so 34 is
    // the most it can be.
    grid.scroll = 1000;
    paint(grid, 1);
    EXPECT_EQ(grid.view_height, 408);
    EXPECT_EQ(grid.content_height, 442);
    EXPECT_EQ(grid.scroll, 34) << "clamped at the paint";
    EXPECT_FALSE(cell_zone(grid, 1, 0)) << "scrolled out";
    // Row 13 would lie at 102 + 12 × 34 = 510; scrolled by 34 it is at 476 and wholly in view.
    EXPECT_EQ(cell_zone(grid, 13, 0), (Rect{100, 476, 150, 28}));

    // Half a row scrolled: the first row's zones are cut to the band's top,
    // the thirteenth's to its bottom.
    grid.scroll = 17;
    paint(grid, 1);
    const double body = 102;
    // The row now runs from 85 to 113, of which 11 remain below the band's top at 102. Zones are
    // cut so that a press on the headers cannot reach a row scrolled beneath them.
    EXPECT_EQ(cell_zone(grid, 1, 1), (Rect{256, body, 100, 11}));
    EXPECT_EQ(rects_of<GridZone::DeleteRow>(grid).front(), (Rect{356 + 6, body, 22, 11}));
    // The row starts at 510 - 17 = 493 and would end at 521; the band ends at 510, which leaves
    // 17.
    EXPECT_EQ(cell_zone(grid, 13, 0), (Rect{100, body + 408 - 34 + 17, 150, 17}));
    grid.scroll = -5;
    // A negative scroll is brought back to 0 by the same clamp.
    paint(grid, 1);
    EXPECT_EQ(grid.scroll, 0);
}

TEST_F(DataGridTest, HeaderLabelsAreUpperCasedOnNoBackgroundAndOtherCellsAreFields) {
    DataGrid grid = DataGrid::make({"Catégories", "Ventes"}, Rows{{"été", "1"}});
    render::Recording out;
    // `paint_cell` is called on its own with a rectangle of the test's choosing, so the layout
    // plays no part. The header of column 0 is a label even while headers are editable, and the
    // accent shows that upper-casing goes beyond ASCII.
    grid.paint_cell(out, cx, 0, 0, {0, 0, 150, 28}, false, 1);
    EXPECT_EQ(text_of(out.ops), "CATÉGORIES");
    EXPECT_TRUE(only<render::ops::FillRect>(out.ops).empty());

    // The recording is emptied before each cell, since the checks count what a single cell drew.
    out = {};
    grid.paint_cell(out, cx, 0, 1, {0, 0, 100, 28}, false, 1);
    EXPECT_EQ(text_of(out.ops), "Ventes") << "an editable header is a field";
    ASSERT_EQ(only<render::ops::FillRect>(out.ops).size(), 1u);
    EXPECT_EQ(only<render::ops::FillRect>(out.ops)[0].color, ui::palette::field);

    // Fixed headers fall back to the label style of column 0.
    grid.headers_editable = false;
    out = {};
    grid.paint_cell(out, cx, 0, 1, {0, 0, 100, 28}, false, 1);
    EXPECT_EQ(text_of(out.ops), "VENTES");

    // Long texts run past their cell: nothing clips a plain cell.
    out = {};
    // Eighty digits are far wider than the 100 the cell is given, so a clip would be needed here
    // if plain cells had one.
    grid.set_cell(1, 1, std::string(80, '8'));
    grid.paint_cell(out, cx, 1, 1, {0, 0, 100, 28}, false, 1);
    EXPECT_TRUE(only<render::ops::PushClip>(out.ops).empty());
}

TEST_F(DataGridTest, TheEditedCellIsOutlinedClippedAndRemembered) {
    for (const double s : {1.0, 2.0}) {
        DataGrid grid = numbered(2, 1);
        // The editor is opened at the scale it is painted with; `begin_edit` takes it as its last
        // argument.
        ASSERT_FALSE(grid.begin_edit(cx, 1, 1, s));
        const render::Recording out = paint(grid, s);
        const Rect cell{(100 + 156) * s, (50 + 52) * s, 100 * s, 28 * s};
        // The paint stores where the open editor lies, scaled like the zones: column 1 at 100 +
        // 156 and the first row at 50 + 52.
        EXPECT_EQ(grid.edit_rect, cell);
        const std::vector<render::ops::StrokeRect> outlines = only<render::ops::StrokeRect>(out.ops);
        // A single outline in the whole recording shows that the other cells are drawn without
        // one.
        ASSERT_EQ(outlines.size(), 1u);
        EXPECT_EQ(outlines[0].rect, cell);
        EXPECT_EQ(outlines[0].stroke, (render::Stroke{1.5 * s, ui::palette::accent}));
        EXPECT_EQ(outlines[0].radius, 8 * s);
        const std::vector<render::ops::PushClip> clips = only<render::ops::PushClip>(out.ops);
        ASSERT_EQ(clips.size(), 2u) << "the body, then the editor";
        EXPECT_EQ(clips[1].rect, cell);
        // The caret, one point wide, in the accent colour of text carets.
        bool caret = false;
        // The caret is recognised by both colour and width, because fills of other sizes or
        // colours are recorded around it.
        for (const render::ops::FillRect& fill : only<render::ops::FillRect>(out.ops)) {
            caret = caret || (fill.color == ui::text_edit::caret_color && fill.rect.w == s);
        }
        EXPECT_TRUE(caret);
    }
}

}  // namespace
}  // namespace brivane::panels::data_grid
