// The chart data panel in the running editor: opened on the selected chart,
// pressed and typed into through the window's events, and its chart applied
// to the document as one undoable change however the panel is left.

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-app/tests/main/window_event_fixture.hpp"
#include "brivane-core/src/text/decimal.hpp"
#include "brivane-editor/tests/editor_test_support.hpp"

namespace brivane::app {
namespace {

using panels::data_grid::GridZone;
using platform::NamedKey;
using platform::WindowEvent;

// Puts a small chart on the slide, opens its data panel and edits it cell by cell as a user would.
// Typed text goes to the open cell's own session; committing the cell writes it to the panel's
// grid, and leaving the panel turns the grid into a chart for the document. The tests look at
// these places separately, and count undo steps or revisions to see when the document changes. In
// cell positions row 0 holds the headers and column 0 the categories, so the first value is at (1,
// 1), although grid.rows begins below the headers.
class ChartDataPanelTest : public ::testing::Test, public WindowEventHarness {
public:
    const model::ElementId chart_id = test::element_id('c');

    void SetUp() override {
        start();
        chart::ChartElement chart;
        chart.categories = {"Jan", "Fév"};
        chart::Serie ventes;
        ventes.label = "Ventes";
        ventes.values = {10, 20};
        chart.series = {ventes};
        model::Element element = test::text_element(chart_id, {100, 100, 800, 450, 0});
        element.kind = model::KnownElementKind{Box<chart::ChartElement>(std::move(chart))};
        document().deck.slides[0].elements.push_back(std::move(element));
        select({chart_id});
        // Opens on the selection, so the chart has to be selected first. The frame drawn next lets
        // click_cell() and click_done() take positions from the panel as it is shown.
        open_chart_data();
        redraw();
    }


    // The reference is to the live document, so a test that needs the chart as it was keeps a
    // copy. The chart must be the last element of the current slide: std::get throws for another
    // kind.
    const chart::ChartElement& document_chart() const {
        return *std::get<Box<chart::ChartElement>>(
            std::get<model::KnownElementKind>(app->editor().current().elements.back().kind));
    }
    panels::chart_data::ChartDataPanel& panel() { return panels().chart_data.value(); }

    // A left click at the point, then the frame that follows.
    void click(Point p) {
        deliver({{WindowEvent::CursorMoved{p.x, p.y}},
                 {WindowEvent::MouseInput{platform::PressState::Pressed, platform::MouseButton::Left}},
                 {WindowEvent::MouseInput{platform::PressState::Released, platform::MouseButton::Left}}});
    }
    void click_cell(std::size_t row, std::size_t column) {
        for (const ui::Hit<GridZone>& zone : panel().grid.zones) {
            if (zone.item == GridZone{GridZone::Cell{row, column}}) {
                // Returns at once because the click redraws the panel, which may replace the zones
                // this loop walks over.
                return click({zone.rect.x + zone.rect.w / 2, zone.rect.y + zone.rect.h / 2});
            }
        }
        ADD_FAILURE() << "no cell " << row << ", " << column;
    }
    void click_done() {
        const Rect done = panel().done_rect;
        click({done.x + 10, done.y + 10});
    }


    std::optional<std::pair<std::size_t, std::size_t>> open_cell() {
        const auto& editing = panel().grid.editing;
        if (!editing) return std::nullopt;
        return std::pair{editing->row, editing->column};
    }
};

TEST_F(ChartDataPanelTest, OpensOnTheSelectedChartWithTheInputMethodAllowed) {
    ASSERT_TRUE(app->chrome().chart_data_open());
    EXPECT_EQ(panel().element, chart_id);
    EXPECT_EQ(panel().grid.rows, (std::vector<std::vector<std::string>>{{"Jan", "10"}, {"Fév", "20"}}));
    click_cell(1, 1);
    EXPECT_TRUE(app->status().ime_allowed);
    EXPECT_TRUE(backend.window(app->main_window()->window)->ime_allowed);
    EXPECT_EQ(open_cell(), (std::pair{1uz, 1uz})) << "the frame after the press opened it";
}

TEST_F(ChartDataPanelTest, DoneAppliesTheTypedValueAsOneUndoableChange) {
    const chart::ChartElement before = document_chart();
    const std::size_t steps = app->editor().history.undo_stack.size();
    click_cell(1, 1);
    // The first character replaces the 10, as a cell opens with its text selected. The three keys
    // make "1,5", read as 1.5 with the comma as decimal mark. No Enter follows: Done has to take
    // in the cell still open.
    type("1");
    type(",");
    type("5");
    click_done();
    EXPECT_FALSE(app->chrome().chart_data_open());
    EXPECT_FALSE(app->chrome().pending_chart) << "taken after the press";
    EXPECT_EQ(document_chart().series[0].values, (std::vector<double>{1.5, 20}));
    EXPECT_EQ(app->editor().history.undo_stack.size(), steps + 1);
    EXPECT_FALSE(app->status().ime_allowed);
    document().undo(text_cx());
    EXPECT_EQ(document_chart(), before);
}

TEST_F(ChartDataPanelTest, EscapeAnOutsidePressAndARightPressApplyWhatWasTypedAsOneStep) {
    const chart::ChartElement before = document_chart();
    using Leave = void (*)(ChartDataPanelTest&);
    const Leave leaves[] = {
        // Escape cancels the open cell only; a second leaves the panel.
        [](ChartDataPanelTest& t) {
            t.press(NamedKey::Escape);
            EXPECT_TRUE(t.app->chrome().chart_data_open());
            EXPECT_FALSE(t.open_cell());
            t.press(NamedKey::Escape);
        },
        [](ChartDataPanelTest& t) { t.click({1500, 880}); },
        [](ChartDataPanelTest& t) {
            t.deliver({{WindowEvent::MouseInput{platform::PressState::Pressed, platform::MouseButton::Right}}});
        },
    };
    for (std::size_t i = 0; i < std::size(leaves); ++i) {
        const bool escaped = i == 0;
        // SetUp left the panel open for the first round; later rounds reopen it on the chart,
        // which is still selected.
        if (!app->chrome().chart_data_open()) open_chart_data();
        redraw();
        const std::size_t steps = app->editor().history.undo_stack.size();
        // Clicking the next cell commits the one before, so three edits are in the grid and the
        // "7" is in the open cell when the panel is left. Escape drops that one and the value
        // stays 20; the other two ways keep it, giving {1240, 7}.
        click_cell(0, 1);
        type("Recettes");
        click_cell(1, 0);
        type("Q1");
        click_cell(1, 1);
        type("1 240");
        click_cell(2, 1);
        type("7");
        leaves[i](*this);
        EXPECT_FALSE(app->chrome().chart_data_open());
        EXPECT_FALSE(app->status().ime_allowed);
        const chart::ChartElement& after = document_chart();
        EXPECT_EQ(after.categories, (std::vector<std::string>{"Q1", "Fév"}));
        EXPECT_EQ(after.series[0].label, "Recettes");
        EXPECT_EQ(after.series[0].values, (std::vector<double>{1240, escaped ? 20.0 : 7.0}))
            << "Escape in the cell cancels the 7";
        ASSERT_EQ(app->editor().history.undo_stack.size(), steps + 1);
        // With the panel closed the menu's undo reaches the document. It also restores the chart
        // for the next round, which is why the one copy in before serves all three.
        choose("edit.undo");
        EXPECT_EQ(document_chart(), before) << "one undo takes the whole session back";
    }
}

TEST_F(ChartDataPanelTest, AnUntouchedPanelLeftAppliesNothing) {
    const std::uint64_t revision = app->editor().revision;
    click_cell(1, 1);
    // The first Escape closes the cell, the second the panel. The grid still matches the
    // document's chart, so no revision is spent and the history stays unmodified.
    press(NamedKey::Escape);
    press(NamedKey::Escape);
    EXPECT_FALSE(app->chrome().chart_data_open());
    EXPECT_EQ(app->editor().revision, revision);
    EXPECT_FALSE(app->editor().history.is_modified());
}

TEST_F(ChartDataPanelTest, ANewSerieAndANewRowTakeWhatIsTypedAtOnce) {
    const auto click_zone = [&](const GridZone& item) {
        for (const ui::Hit<GridZone>& zone : panel().grid.zones) {
            if (zone.item == item) return click({zone.rect.x + 5, zone.rect.y + 5});
        }
        ADD_FAILURE() << "no such zone";
    };
    // Columns 0 and 1 exist, so the new one is 2, opened at its header in row 0. In the same way
    // the row added below becomes row 3, opened at column 0.
    click_zone({GridZone::AddColumn{}});
    EXPECT_EQ(open_cell(), (std::pair{0uz, 2uz})) << "the new serie's name";
    type("Coûts");
    press(NamedKey::Enter);
    click_zone({GridZone::AddRow{}});
    EXPECT_EQ(open_cell(), (std::pair{3uz, 0uz}));
    // Tab commits and moves right, so the three texts fill (3, 0), (3, 1) and (3, 2).
    for (const char* typed : {"T4", "70,5", "40"}) {
        type(typed);
        press(NamedKey::Tab);
    }
    press(NamedKey::Escape);
    press(NamedKey::Enter);
    EXPECT_FALSE(app->chrome().chart_data_open());
    const chart::ChartElement& chart = document_chart();
    EXPECT_EQ(chart.categories, (std::vector<std::string>{"Jan", "Fév", "T4"}));
    ASSERT_EQ(chart.series.size(), 2u);
    EXPECT_EQ(chart.series[0].label, "Ventes");
    EXPECT_EQ(chart.series[1].label, "Coûts");
    EXPECT_EQ(chart.series[0].values, (std::vector<double>{10, 20, 70.5}));
    // The new serie was given a value in the third row alone; its two cells left blank count as 0.
    EXPECT_EQ(chart.series[1].values, (std::vector<double>{0, 0, 40}));
}

TEST_F(ChartDataPanelTest, NumbersGroupedBySpacesAreReadAndOtherTextKeepsTheCellOpen) {
    // The groups are parted by a plain space, a no-break space and a narrow no-break space, and
    // the second number also has a decimal comma.
    const std::pair<const char*, double> grouped[] = {
        {"1 240", 1240}, {"1\u00A0240,5", 1240.5}, {"1\u202F240", 1240}};
    for (const auto& [typed, number] : grouped) {
        click_cell(1, 1);
        type(typed);
        press(NamedKey::Enter);
        EXPECT_EQ(panel().grid.cell(1, 1), brivane::text::shortest_fixed(number)) << typed;
    }
    click_cell(2, 1);
    type("abc");
    // Three keys and two clicks try to leave the cell, and none succeeds, as "abc" is no number.
    for (const NamedKey key : {NamedKey::Enter, NamedKey::Tab, NamedKey::ArrowUp}) press(key);
    click_cell(1, 0);
    click({1500, 880});
    ASSERT_TRUE(app->chrome().chart_data_open()) << "a press outside keeps it while the cell holds no number";
    EXPECT_EQ(open_cell(), (std::pair{2uz, 1uz}));
    EXPECT_EQ(panel().grid.editing->session.text(), "abc");
    EXPECT_TRUE(panel().grid.editing->refused) << "outlined in red";
}

TEST_F(ChartDataPanelTest, CtrlZStepsThroughTheOpenCell) {
    click_cell(1, 0);
    // The keys arrive one by one, yet a single undo takes back the whole word "mai", leaving "mi "
    // with its space.
    for (const char* key : {"m", "i", " ", "m", "a", "i"}) type(key);
    choose("edit.undo");
    EXPECT_EQ(panel().grid.editing->session.text(), "mi ");
    choose("edit.redo");
    EXPECT_EQ(panel().grid.editing->session.text(), "mi mai");
    for (int i = 0; i < 3; ++i) choose("edit.undo");
    EXPECT_EQ(panel().grid.editing->session.text(), "Jan");
    EXPECT_EQ(open_cell(), (std::pair{1uz, 0uz})) << "nothing left: the cell stays, the document is held";
    EXPECT_TRUE(app->chrome().chart_data_open());
}

TEST_F(ChartDataPanelTest, EnterCommitsTheOpenCellAndASecondEnterApplies) {
    click_cell(2, 1);
    type("3");
    type("x");
    // The cell holds "3x", which is refused. Backspace then removes the x, and the next Enter
    // commits 3 to the grid while the document keeps its 20.
    press(NamedKey::Enter);
    ASSERT_TRUE(app->chrome().chart_data_open());
    EXPECT_EQ(open_cell(), (std::pair{2uz, 1uz})) << "not a number: the cell stays open";
    press(NamedKey::Backspace);
    press(NamedKey::Enter);
    EXPECT_EQ(panel().grid.cell(2, 1), "3");
    EXPECT_EQ(document_chart().series[0].values, (std::vector<double>{10, 20}));
    press(NamedKey::Enter);
    EXPECT_FALSE(app->chrome().chart_data_open());
    EXPECT_EQ(document_chart().series[0].values, (std::vector<double>{10, 3}));
}

TEST_F(ChartDataPanelTest, TabAndTheArrowsMoveTheEditorWithinTheCells) {
    // Without an open cell the arrows do nothing; Tab opens the first header.
    press(NamedKey::ArrowDown);
    EXPECT_FALSE(open_cell());
    press(NamedKey::Tab);
    EXPECT_EQ(open_cell(), (std::pair{0uz, 1uz}));
    type("Recettes");
    // From (0, 1), the last column, Tab goes on to column 0 of the next row.
    press(NamedKey::Tab);
    EXPECT_EQ(open_cell(), (std::pair{1uz, 0uz}));
    EXPECT_EQ(panel().grid.cell(0, 1), "Recettes");
    hold({.shift = true});
    press(NamedKey::Tab);
    EXPECT_EQ(open_cell(), (std::pair{0uz, 1uz}));
    // Shift has to be let go before the arrows below, since with it they extend the selection
    // within the cell.
    hold({});

    struct Step {
        NamedKey key;
        std::pair<std::size_t, std::size_t> to;
    };
    // The steps run on from one another, starting at the (0, 1) just opened; a step that names the
    // cell it is already in meets an edge.
    const Step steps[] = {
        {NamedKey::ArrowLeft, {0, 1}},   // not onto column 0's header
        {NamedKey::ArrowUp, {0, 1}},     // the header row is the top
        {NamedKey::ArrowDown, {1, 1}},
        {NamedKey::ArrowLeft, {1, 0}},
        {NamedKey::ArrowUp, {1, 0}},     // column 0 stops at row 1
        {NamedKey::ArrowDown, {2, 0}},
        {NamedKey::ArrowDown, {2, 0}},   // the last row
        {NamedKey::ArrowRight, {2, 1}},
        {NamedKey::ArrowRight, {2, 1}},  // the last column
    };
    for (const Step& step : steps) {
        press(step.key);
        EXPECT_EQ(open_cell(), step.to);
    }
    // Each move checks the cell it leaves: one holding no number is not left.
    type("douze");
    press(NamedKey::ArrowUp);
    EXPECT_EQ(open_cell(), (std::pair{2uz, 1uz}));
    // One Backspace for each of the five letters of "douze": the refused text stays in the cell to
    // be corrected.
    for (int i = 0; i < 5; ++i) press(NamedKey::Backspace);
    type("12");
    press(NamedKey::ArrowUp);
    EXPECT_EQ(open_cell(), (std::pair{1uz, 1uz}));
    EXPECT_EQ(panel().grid.cell(2, 1), "12");
}

TEST_F(ChartDataPanelTest, WithoutEditableHeadersTheArrowsStayInTheDataRows) {
    // A scatter chart's grid: its header row names the columns and is no cell.
    chart::ChartElement& chart = *std::get<Box<chart::ChartElement>>(
        std::get<model::KnownElementKind>(document().current().elements.back().kind));
    chart.kind = chart::ChartKind::Scatter;
    chart.series[0].points = {{1, 2}, {3, 4}};
    // The open panel was filled from the chart before its kind changed. It is dropped without
    // being applied and opened again to build the scatter grid.
    panels().chart_data.reset();
    open_chart_data();
    redraw();
    ASSERT_FALSE(panel().grid.headers_editable);
    click_cell(1, 1);
    struct Step {
        NamedKey key;
        std::pair<std::size_t, std::size_t> to;
    };
    const Step steps[] = {
        {NamedKey::ArrowUp, {1, 1}},     // no header above
        {NamedKey::ArrowRight, {1, 2}},
        {NamedKey::ArrowUp, {1, 2}},
        {NamedKey::ArrowRight, {1, 2}},  // the last column
        {NamedKey::ArrowDown, {2, 2}},
        {NamedKey::ArrowDown, {2, 2}},   // the last point
    };
    for (const Step& step : steps) {
        press(step.key);
        EXPECT_EQ(open_cell(), step.to);
    }
}

TEST_F(ChartDataPanelTest, FieldKeysEditTheOpenCell) {
    click_cell(1, 0);  // "Jan", all selected
    // End drops the selection, so the v is added: "Janv". Shift with the left arrow then selects
    // that v, and Backspace deletes it.
    press(NamedKey::End);
    type("v");
    hold({.shift = true});
    press(NamedKey::ArrowLeft);  // extends, does not move to another cell
    hold({});
    EXPECT_EQ(open_cell(), (std::pair{1uz, 0uz}));
    press(NamedKey::Backspace);
    EXPECT_EQ(panel().grid.editing->session.text(), "Jan");
    hold({.control = true});
    type("z");
    hold({.command = true});
    type("q");
    type("a");
    hold({});
    EXPECT_EQ(panel().grid.editing->session.text(), "Jan") << "nothing typed with Control or Command";
    EXPECT_FALSE(panel().grid.editing->session.editor.selection().collapsed()) << "Command+A selected all";
    // Command+A above left "Jan" selected. The tab character is neither inserted nor replaces it;
    // "Mai" does replace it, and the \x7F after it is dropped.
    type("\t");
    type("Mai\x7F");
    EXPECT_EQ(panel().grid.editing->session.text(), "Mai");
    EXPECT_TRUE(app->chrome().chart_data_open()) << "no menu shortcut or canvas key reached anything";
}

TEST_F(ChartDataPanelTest, TheInputMethodComposesIntoTheOpenCellOnly) {
    const auto ime = [&](platform::Ime e) { deliver({{WindowEvent::Ime{std::move(e)}}}); };
    ime({platform::Ime::Commit{"é"}});
    EXPECT_EQ(panel().grid.rows[0][0], "Jan") << "no cell open: dropped";
    // Composition allowed again changes nothing on screen.
    const std::size_t redraws = window(app->main_window()).redraw_requests;
    ime({platform::Ime::Enabled{}});
    EXPECT_EQ(window(app->main_window()).redraw_requests, redraws);
    click_cell(1, 0);
    ime({platform::Ime::Preedit{"ét", std::pair{1uz, 1uz}}});
    EXPECT_EQ(panel().grid.editing->session.text(), "Jan") << "a composition is not text yet";
    // Replaces "Jan", which was selected when the cell opened; the composition shown before it
    // leaves nothing behind.
    ime({platform::Ime::Commit{"été"}});
    EXPECT_EQ(panel().grid.editing->session.text(), "été");
    // This composition is ended by Disabled instead of being committed, so "été" stays as the text
    // that the two Enters commit and apply.
    ime({platform::Ime::Preedit{"x", std::nullopt}});
    ime({platform::Ime::Disabled{}});
    EXPECT_FALSE(panel().grid.editing->session.editor.composition());
    press(NamedKey::Enter);
    press(NamedKey::Enter);
    EXPECT_EQ(document_chart().categories[0], "été");
}

}  // namespace
}  // namespace brivane::app
