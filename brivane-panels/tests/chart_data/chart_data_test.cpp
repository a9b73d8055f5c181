// The chart data panel's logic: the grid a chart opens with, the numbers a
// cell may hold, the checks of a committed edit, the chart built back, and
// the rows and series a press adds or removes.

#include <optional>
#include <tuple>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-panels/src/chart_data/chart_data.hpp"
#include "brivane-render/src/painter/recording.hpp"

namespace brivane::panels::chart_data {
namespace {

using data_grid::CellEdit;
using data_grid::GridZone;
using Rows = std::vector<std::vector<std::string>>;

// Drives the chart data panel without the chrome: a paint leaves the grid's zones, a test presses
// a zone's centre, and the next paint carries out what that press deferred, such as opening a
// cell's editor. Text typed stays in the editor until something commits it; only then is it
// checked and put in the grid. The chart built back takes its numbers from the grid's text, and
// its styles and a scatter serie's label from the series kept beside the grid. Some tests write
// cells directly, to reach states that typing would have corrected.
chart::Serie serie(std::string label, std::vector<double> values) {
    chart::Serie s;
    s.label = std::move(label);
    s.values = std::move(values);
    // The style differs from a blank serie's (no colour, width 3, solid), so a style lost on the
    // way through the panel fails the comparisons.
    s.color = Color{200, 10, 10, 255};
    s.stroke_width = 5;
    s.dash = chart::Dash::Dotted;
    return s;
}

chart::Serie points(std::string label, std::vector<chart::Point> pts) {
    // A scatter serie keeps its data in points, so its values stay empty; the style is the same as
    // a bar serie's.
    chart::Serie s = serie(std::move(label), {});
    s.points = std::move(pts);
    return s;
}

// Bars: three months, a serie of five values and one of two.
chart::ChartElement bars() {
    chart::ChartElement c;
    c.categories = {"Jan", "Fév", "Mar"};
    // The lists are uneven on purpose: five values outrun the three months, and two fall short of
    // them, so the grid needs both blank names and blank values.
    c.series = {serie("Ventes", {1, 2.5, 3, 4, 5}), serie("Coûts", {7, 0.1})};
    // No cell shows this ratio, so it comes back only if the panel carries it over from the chart
    // it opened with.
    c.bar_width_ratio = 0.5;
    return c;
}

chart::ChartElement scatter() {
    chart::ChartElement c;
    c.kind = chart::ChartKind::Scatter;
    // A scatter grid has no column for categories; this one shows that they survive the trip all
    // the same.
    c.categories = {"kept"};
    // B is one point shorter than A, so its cells in the second row are blank and must not come
    // back as a point at (0, 0).
    c.series = {points("A", {{1, 2}, {3, 4}}), points("B", {{-1.5, 0}})};
    return c;
}

const model::ElementId id = model::ElementId::make();

// Holds the text context that painting needs and the helpers that repeat the panel's cycle of
// paint, press, paint. A panel is passed in each time, so one test can work on several.
class ChartDataTest : public testing::Test {
protected:
    render::TextContext cx = render::TextContext::make();

    // Paints the panel's grid at (0, 0) at scale 1, as the chrome would, so
    // that presses find its zones.
    void paint(ChartDataPanel& panel) {
        render::Recording out;
        // The deferred press goes first, so that a cell it opens is already being edited when the
        // grid paints and edit_rect can be read afterwards. It waits until here because on_down is
        // given no text context.
        panel.carry_out_deferred(cx, 1);
        panel.grid.paint(out, cx, true, 0, 0, 1);
    }

    // Looks among the zones of the last paint, so the panel must have been painted since its rows
    // or columns last changed; otherwise the point is where the zone used to be.
    static Point zone_centre(const ChartDataPanel& panel, const GridZone& zone) {
        for (const ui::Hit<GridZone>& hit : panel.grid.zones) {
            if (hit.item == zone) return {hit.rect.x + hit.rect.w / 2, hit.rect.y + hit.rect.h / 2};
        }
        // A fatal assertion needs a function returning void, so this records the failure and goes
        // on; the point returned lies far outside the grid, where a press finds nothing.
        ADD_FAILURE() << "no such zone";
        return {-1000, -1000};
    }

    // Presses the zone after a paint.
    std::optional<chart::ChartElement> press(ChartDataPanel& panel, const GridZone& zone) {
        // Refreshes the zones and also carries out a press still waiting, so a cell pressed just
        // before is open by the time this press lands.
        paint(panel);
        return panel.on_down(zone_centre(panel, zone));
    }

    // Types `text` into the cell as a press, a paint and the keyboard would.
    void type(ChartDataPanel& panel, std::size_t row, std::size_t column, std::string_view text) {
        press(panel, {GridZone::Cell{row, column}});
        // The press has only been noted so far; without this paint no editor would be open to type
        // into.
        paint(panel);
        // A failure here leaves only this helper, and the calling test runs on.
        ASSERT_TRUE(panel.grid.editing_at(row, column));
        // Opening a cell selects its whole text, so the insertion replaces it, and inserting an
        // empty text clears the cell. Nothing is committed yet: the grid keeps the old text until
        // the cell is left.
        panel.grid.editing->session.editor.insert(text);
    }
};

TEST(ParseNumber, ReadsDecimalsAsPeopleWriteThem) {
    struct Case {
        const char* text;
        std::optional<double> number;
    };
    // Refusals include numbers a double cannot hold: 1e400 would be infinite and 1e-400 would
    // vanish to 0. A comma is a decimal mark and not a thousands mark, so 1,000.5 has two marks
    // and is no number.
    const Case cases[] = {
        {"1,5", 1.5},          {" 7 ", 7},         {"+1.5", 1.5},      {".5", 0.5},
        {"5.", 5},             {"-0,25", -0.25},   {"1e3", 1000},      {"12,5\u00A0", 12.5},
        {"\t-2E-2\n", -0.02},  {"1e400", {}},      {"1e-400", {}},     {"inf", {}},
        {"nan", {}},           {"0x10", {}},       {"1,000.5", {}},    {"+-1", {}},
        {"", {}},              {"  ", {}},         {"5%", {}},
        // Whole digits grouped by threes with a space, a no-break space or a
        // narrow no-break space.
        {"1 240", 1240},       {"1\u00A0240,5", 1240.5},               {"1\u202F240", 1240},
        {"-12 345 678", -12345678},                {"+1 000.25", 1000.25}, {"999 999e-3", 999.999},
        {"1 24", {}},          {"1  240", {}},     {"1234 567", {}},   {"1 2345", {}},
        {"1 240 ,5", {}},      {"1,240 5", {}},    {" 240", 240},      {"1\u2009240", {}},
    };
    // The comparison is exact: a correctly rounded reading gives the same double as the literal,
    // even for 999 999e-3 against 999.999.
    for (const Case& c : cases) EXPECT_EQ(parse_number(c.text), c.number) << c.text;
}

TEST(BlankSerie, HasTheReadersDefaults) {
    const chart::Serie s = blank_serie("Série 3");
    chart::Serie expected;
    expected.label = "Série 3";
    EXPECT_EQ(s, expected);
    // Equality with a default serie would still hold if the defaults themselves changed, so their
    // values are pinned one by one.
    EXPECT_FALSE(s.color);
    EXPECT_EQ(s.stroke_width, 3);
    EXPECT_EQ(s.dash, chart::Dash::Solid);
    EXPECT_FALSE(s.points_visible);
    EXPECT_EQ(s.point_size, 8);
    EXPECT_EQ(s.opacity, 1);
}

TEST_F(ChartDataTest, ACategoryChartOpensWithARowPerCategoryOrValue) {
    const ChartDataPanel panel = ChartDataPanel::make(id, bars());
    EXPECT_FALSE(panel.scatter);
    EXPECT_EQ(panel.grid.headers, (std::vector<std::string>{"Catégories", "Ventes", "Coûts"}));
    // The longest list sets the row count: three names, five values and two values give five rows.
    // A missing value is an empty cell, not a 0, and numbers take their short form, 0.1 and not
    // 0.10.
    EXPECT_EQ(panel.grid.rows, (Rows{{"Jan", "1", "7"},
                                     {"Fév", "2.5", "0.1"},
                                     {"Mar", "3", ""},
                                     {"", "4", ""},
                                     {"", "5", ""}}));
    EXPECT_TRUE(panel.grid.headers_editable);
    EXPECT_EQ(panel.grid.columns_per_serie, 1u);
    // The series are kept whole beside the grid, since their colours, strokes and dashes have no
    // cells.
    EXPECT_EQ(panel.series, bars().series);
    EXPECT_EQ(panel.element, id);

    // Opened and applied untouched, the chart comes back with its missing
    // values as 0 and the longest list's length.
    chart::ChartElement back = bars();
    // Each row gives one category, so the two rows that held only values come back with empty
    // names.
    back.categories = {"Jan", "Fév", "Mar", "", ""};
    back.series[1].values = {7, 0.1, 0, 0, 0};
    EXPECT_EQ(panel.chart(), back);
}

TEST_F(ChartDataTest, AScatterChartOpensWithNumberedPointsAndFixedHeaders) {
    const ChartDataPanel panel = ChartDataPanel::make(id, scatter());
    EXPECT_TRUE(panel.scatter);
    // Each serie takes two columns after the point numbers: serie k, from 0, has its x in column 1
    // + 2k and its y in 2 + 2k, so B's are 3 and 4.
    EXPECT_EQ(panel.grid.headers, (std::vector<std::string>{"Point", "A X", "A Y", "B X", "B Y"}));
    EXPECT_EQ(panel.grid.rows, (Rows{{"1", "1", "2", "-1.5", "0"}, {"2", "3", "4", "", ""}}));
    EXPECT_FALSE(panel.grid.headers_editable);
    EXPECT_EQ(panel.grid.columns_per_serie, 2u);
    // Unlike a category chart, a scatter chart comes back exactly as it was: blank cells give no
    // point instead of a zero.
    EXPECT_EQ(panel.chart(), scatter());

    // Nothing at all still gives one row.
    chart::ChartElement empty;
    empty.kind = chart::ChartKind::Scatter;
    empty.series = {points("A", {})};
    EXPECT_EQ(ChartDataPanel::make(id, empty).grid.rows, (Rows{{"1", "", ""}}));
}

TEST_F(ChartDataTest, CommittedEditsAreCheckedBeforeTheyStay) {
    struct Case {
        const char* name;
        // Holds the old text, the new text, the row and the column. Row 0 is the headers and
        // column 0 the categories, so {0, 1} is the first serie's name and {1, 0} the first
        // category.
        CellEdit edit;
        std::string kept;
    };
    const Case cases[] = {
        {"a decimal comma", {"1", "1,50", 1, 1}, "1.5"},
        {"spaces around a number", {"1", " 7 ", 1, 1}, "7"},
        {"an exponent", {"1", "2.5e2", 1, 1}, "250"},
        {"letters", {"1", "abc", 1, 1}, "1"},
        {"a number out of range", {"1", "1e400", 1, 1}, "1"},
        {"cleared", {"1", "", 1, 1}, ""},
        {"cleared to spaces", {"1", "  ", 1, 1}, ""},
        {"a header cleared", {"Ventes", " ", 0, 1}, "Ventes"},
        {"a header renamed", {"Ventes", "Recettes", 0, 1}, "Recettes"},
        {"a header that is no number", {"Ventes", "1,5", 0, 1}, "1,5"},
        {"a category as typed", {"Jan", "  ", 1, 0}, "  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChartDataPanel panel = ChartDataPanel::make(id, bars());
        // The new text is in the grid before it is checked, so the check either leaves it,
        // rewrites it (1,50 becomes 1.5) or puts the old text back (abc becomes 1 again).
        panel.grid.set_cell(c.edit.row, c.edit.column, c.edit.new_text);
        panel.sanitize(c.edit);
        EXPECT_EQ(panel.grid.cell(c.edit.row, c.edit.column), c.kept);
    }
}

TEST_F(ChartDataTest, ACellLeftShowsItsNumberAndAClearedCellAppliesAsZero) {
    ChartDataPanel panel = ChartDataPanel::make(id, bars());
    type(panel, 1, 1, "1 240,5");
    type(panel, 3, 1, "");  // leaving 1 240,5 for the next cell checks it
    EXPECT_EQ(panel.grid.cell(1, 1), "1240.5");
    // Opening the header commits the cleared cell in row 3, which is what the next line looks at.
    type(panel, 0, 1, " ");
    EXPECT_EQ(panel.grid.cell(3, 1), "") << "a cleared cell stays empty";
    // No further cell is opened after the header, so it has to be committed by hand.
    panel.commit();
    EXPECT_EQ(panel.grid.cell(0, 1), "Ventes") << "a cleared header takes its label back";

    const chart::ChartElement applied = panel.chart();
    // The cleared cell held 3 and now counts as 0; the values after it keep their places.
    EXPECT_EQ(applied.series[0].values, (std::vector<double>{1240.5, 2.5, 0, 4, 5}));
    EXPECT_EQ(applied.series[0].label, "Ventes");
    EXPECT_EQ(applied.series[0].color, bars().series[0].color) << "the style stays";
    EXPECT_EQ(applied.bar_width_ratio, 0.5);
}

TEST_F(ChartDataTest, APressOnACellOpensItsEditorAtTheNextPaintAndASecondMovesTheCaret) {
    ChartDataPanel panel = ChartDataPanel::make(id, bars());
    paint(panel);
    const Point cell = zone_centre(panel, {GridZone::Cell{1, 1}});
    // A press returns a chart only when it applies one, so an empty answer here means the panel
    // stays open with nothing to apply.
    EXPECT_FALSE(panel.on_down(cell));
    EXPECT_EQ(panel.deferred, (DeferredPress{DeferredPress::EditCell{1, 1}}));
    // The press alone opens nothing; this would fail if on_down started the edit itself.
    EXPECT_FALSE(panel.grid.editing);
    paint(panel);
    ASSERT_TRUE(panel.grid.editing_at(1, 1));
    EXPECT_FALSE(panel.deferred);
    EXPECT_FALSE(panel.grid.editing->session.editor.selection().collapsed()) << "the whole text selected";

    // Pressing the left end of the edited cell puts the caret before its text.
    const Rect r = *panel.grid.edit_rect;
    EXPECT_FALSE(panel.on_down({r.x + 2, r.y + r.h / 2}));
    // The point is stored as pressed and turned into a caret position at the paint, where the text
    // can be measured.
    EXPECT_EQ(panel.deferred, (DeferredPress{DeferredPress::MoveCaret{{r.x + 2, r.y + r.h / 2}}}));
    paint(panel);
    EXPECT_EQ(panel.grid.editing->session.editor.selection(), (ui::text_edit::Selection{0, 0, false}));

    // Headers of a scatter grid and column 0's header never open.
    for (ChartDataPanel other : {ChartDataPanel::make(id, scatter()), ChartDataPanel::make(id, bars())}) {
        paint(other);
        // Both headers do have zones, or the lookup would fail; the press on them is simply not
        // deferred. The scatter grid is tried on "A X" and the bars on "Catégories".
        EXPECT_FALSE(other.on_down(zone_centre(other, {GridZone::Cell{0, other.scatter ? 1u : 0u}})));
        EXPECT_FALSE(other.deferred);
    }
}

TEST_F(ChartDataTest, AddingASerieGivesItTheReadersDefaults) {
    ChartDataPanel panel = ChartDataPanel::make(id, bars());
    type(panel, 1, 2, "9");
    EXPECT_FALSE(press(panel, {GridZone::AddColumn{}}));
    EXPECT_EQ(panel.grid.cell(1, 2), "9") << "the open edit was committed first";
    // The name counts the new serie itself: two series were there, so it is the third.
    EXPECT_EQ(panel.grid.headers.back(), "Série 3");
    ASSERT_EQ(panel.series.size(), 3u);
    EXPECT_EQ(panel.series[2], blank_serie("Série 3"));
    // Five blank cells, one per row, each read as 0.
    EXPECT_EQ(panel.chart().series[2].values, (std::vector<double>{0, 0, 0, 0, 0}));

    ChartDataPanel cloud = ChartDataPanel::make(id, scatter());
    press(cloud, {GridZone::AddColumn{}});
    EXPECT_EQ(cloud.grid.headers, (std::vector<std::string>{"Point", "A X", "A Y", "B X", "B Y", "Série 3 X",
                                                            "Série 3 Y"}));
    EXPECT_EQ(cloud.chart().series.size(), 3u);
    EXPECT_EQ(cloud.chart().series[2].label, "Série 3");
    // The new columns are blank in both rows, and a blank pair is no point, where a category chart
    // would give zeros.
    EXPECT_TRUE(cloud.chart().series[2].points.empty());
}

TEST_F(ChartDataTest, RemovingAScatterSerieRemovesBothColumnsButNeverTheLast) {
    ChartDataPanel panel = ChartDataPanel::make(id, scatter());
    // Takes away A, whose x and y are columns 1 and 2.
    press(panel, {GridZone::DeleteSerie{1}});
    EXPECT_EQ(panel.grid.headers, (std::vector<std::string>{"Point", "B X", "B Y"}));
    // Rows are not trimmed: the second stays, although only A had a point there.
    EXPECT_EQ(panel.grid.rows, (Rows{{"1", "-1.5", "0"}, {"2", "", ""}}));
    ASSERT_EQ(panel.series.size(), 1u);
    EXPECT_EQ(panel.series[0].label, "B");

    // The last serie's mark is not painted, and a press there does nothing.
    paint(panel);
    for (const ui::Hit<GridZone>& zone : panel.grid.zones) {
        EXPECT_FALSE(std::holds_alternative<GridZone::DeleteSerie>(zone.item.value));
    }
    // The paint left no such zone, so one is put in by hand to show that the press itself refuses
    // to remove the last serie, whatever the zones say.
    panel.grid.zones.insert(panel.grid.zones.begin(), {{GridZone::DeleteSerie{1}}, {0, 0, 10, 10}});
    EXPECT_FALSE(panel.on_down({5, 5}));
    EXPECT_EQ(panel.grid.headers.size(), 3u);
    EXPECT_EQ(panel.series.size(), 1u);

    // A category chart's serie goes with its column.
    ChartDataPanel categories = ChartDataPanel::make(id, bars());
    press(categories, {GridZone::DeleteSerie{1}});
    EXPECT_EQ(categories.grid.headers, (std::vector<std::string>{"Catégories", "Coûts"}));
    ASSERT_EQ(categories.series.size(), 1u);
    EXPECT_EQ(categories.series[0].label, "Coûts");
}

TEST_F(ChartDataTest, AScatterRowIsAPointOnlyWhenBothOfItsCellsRead) {
    ChartDataPanel panel = ChartDataPanel::make(id, scatter());
    // A's first row keeps its y of 2, but half a pair is dropped, so A's only point is (3, 4).
    panel.grid.set_cell(1, 1, "");    // A's first x
    panel.grid.set_cell(2, 3, "2");   // B's second x, its y empty
    // The kept series name a scatter chart's series, so B stays B whatever this header reads.
    panel.grid.set_cell(0, 3, "Nom");  // headers are not labels
    const chart::ChartElement built = panel.chart();
    EXPECT_EQ(built.series[0].points, (std::vector<chart::Point>{{3, 4}}));
    EXPECT_EQ(built.series[1].points, (std::vector<chart::Point>{{-1.5, 0}}));
    EXPECT_EQ(built.series[1].label, "B");
    EXPECT_EQ(built.categories, (std::vector<std::string>{"kept"}));
}

TEST_F(ChartDataTest, RowsComeAndGoWithTheirZones) {
    ChartDataPanel panel = ChartDataPanel::make(id, bars());
    press(panel, {GridZone::AddRow{}});
    EXPECT_EQ(panel.grid.rows.back(), (std::vector<std::string>{"", "", ""}));
    // Counts data rows from 0, unlike a cell's row, where 0 is the headers: this removes Jan,
    // which is cell row 1.
    press(panel, {GridZone::DeleteRow{0}});
    EXPECT_EQ(panel.grid.rows.front()[0], "Fév");
    // Five rows, one added and one removed leave five, the last three without a name.
    EXPECT_EQ(panel.chart().categories, (std::vector<std::string>{"Fév", "Mar", "", "", ""}));
}

TEST_F(ChartDataTest, ANewRowIsTypedIntoAtOnceAndTabGoesAlongIt) {
    ChartDataPanel panel = ChartDataPanel::make(id, bars());
    press(panel, {GridZone::AddRow{}});
    paint(panel);
    // Row 6 is the new one: the headers are row 0 and the chart's five rows are 1 to 5.
    ASSERT_TRUE(panel.grid.editing_at(6, 0));
    for (const char* typed : {"T4", "70,5", "40"}) {
        panel.grid.editing->session.editor.insert(typed);
        // Tab has the text context at hand, so it commits the cell and opens the next at once,
        // with no paint in between; the next insertion relies on that.
        panel.tab(cx, false, 1);
    }
    EXPECT_EQ(panel.grid.rows.back(), (std::vector<std::string>{"T4", "70.5", "40"}));
    EXPECT_EQ(panel.grid.headers, (std::vector<std::string>{"Catégories", "Ventes", "Coûts"}));

    // A new serie's name is typed at once; a scatter serie's first x, its names being fixed.
    press(panel, {GridZone::AddColumn{}});
    paint(panel);
    EXPECT_TRUE(panel.grid.editing_at(0, 3));
    ChartDataPanel cloud = ChartDataPanel::make(id, scatter());
    press(cloud, {GridZone::AddColumn{}});
    paint(cloud);
    // The two series fill columns 1 to 4, so the new one's x is column 5, in the first data row.
    EXPECT_TRUE(cloud.grid.editing_at(1, 5));
}

TEST_F(ChartDataTest, AValueCellHoldingNoNumberStaysOpenAsTyped) {
    ChartDataPanel panel = ChartDataPanel::make(id, bars());
    type(panel, 2, 1, "abc");
    EXPECT_TRUE(panel.holds_refused_cell());
    // Only the grid is painted here, not the whole panel, so the button's place is set by hand.
    panel.done_rect = {500, 500, 96, 32};
    // Nothing leaves it: another cell, Tab, the arrows' edit_cell, a row added, "Terminé".
    EXPECT_FALSE(press(panel, {GridZone::Cell{3, 1}}));
    // Had the press on the other cell been deferred, this paint would have opened that cell.
    paint(panel);
    panel.tab(cx, false, 1);
    panel.edit_cell(cx, 1, 1, 1);
    EXPECT_FALSE(press(panel, {GridZone::AddRow{}}));
    EXPECT_FALSE(panel.on_down({500, 532}));
    EXPECT_FALSE(panel.commit());
    ASSERT_TRUE(panel.grid.editing_at(2, 1));
    EXPECT_EQ(panel.grid.editing->session.text(), "abc");
    EXPECT_EQ(panel.grid.rows.size(), 5u);

    // Escape in the cell: it closes as it was.
    panel.cancel_cell();
    EXPECT_FALSE(panel.grid.editing);
    // The refused text never reached the grid, so closing the editor is enough to show the old
    // number.
    EXPECT_EQ(panel.grid.cell(2, 1), "2.5");

    // Blank, a header or a category are never refused.
    for (const auto& [row, column, typed] : {std::tuple{2u, 1u, " "}, std::tuple{0u, 1u, "abc"}, std::tuple{1u, 0u, "abc"}}) {
        // Each round also leaves the cell of the round before, which works only because that cell
        // was not refused.
        type(panel, row, column, typed);
        EXPECT_FALSE(panel.holds_refused_cell()) << row << column;
    }
}

TEST_F(ChartDataTest, ChangedTellsAGridTypedIntoFromOneLeftAsItOpened) {
    ChartDataPanel panel = ChartDataPanel::make(id, bars());
    EXPECT_FALSE(panel.changed());
    type(panel, 1, 1, "1");
    EXPECT_FALSE(panel.changed()) << "the same text typed again";
    // The caret stands after the 1 just typed, so the cell now reads 15.
    panel.grid.editing->session.editor.insert("5");
    EXPECT_TRUE(panel.changed()) << "the open cell counts";
    panel.commit();
    EXPECT_TRUE(panel.changed());
    type(panel, 1, 1, "1,0");
    panel.commit();
    EXPECT_FALSE(panel.changed()) << "1,0 is shown as the 1 it was";
    // Even a blank row is a change: the chart would gain a category and a zero in each serie.
    press(panel, {GridZone::AddRow{}});
    EXPECT_TRUE(panel.changed());
}

TEST_F(ChartDataTest, DoneAppliesTheEditStillOpen) {
    ChartDataPanel panel = ChartDataPanel::make(id, bars());
    type(panel, 1, 2, "8,25");
    panel.done_rect = {500, 500, 96, 32};
    // The point is the button's bottom left corner, 500 + 32 down, so its edges count as inside.
    const std::optional<chart::ChartElement> applied = panel.on_down({500, 532});
    ASSERT_TRUE(applied);
    EXPECT_EQ(applied->series[1].values[0], 8.25);
    EXPECT_FALSE(panel.on_down({700, 700})) << "no zone";
}

}  // namespace
}  // namespace brivane::panels::chart_data
