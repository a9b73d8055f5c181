// The chart data panel in the chrome: its size and place in the window, the
// press it defers to the next paint, "Terminé" leaving the chart for the
// application, Enter, the wheel, and what opening it closes.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-panels/tests/chrome/chrome_fixture.hpp"
#include "brivane-ui/src/widgets/palette.hpp"

namespace brivane::panels::chrome {
namespace {

using namespace test_support;
using data_grid::GridZone;
using ui::test_support::only;
using ui::test_support::text_of;

// Bars with `series` series and `rows` categories, values 1, 2, 3…
chart::ChartElement bars(std::size_t series, std::size_t rows) {
    chart::ChartElement chart;
    for (std::size_t i = 0; i < rows; ++i) chart.categories.push_back("C" + std::to_string(i + 1));
    for (std::size_t k = 0; k < series; ++k) {
        chart::Serie s;
        s.label = "S" + std::to_string(k + 1);
        // A value equals its cell's row in the grid, since the headers are row 0: row 2 holds 2 in
        // each serie. An edited cell is easy to tell from its neighbours.
        for (std::size_t i = 0; i < rows; ++i) s.values.push_back(double(i + 1));
        chart.series.push_back(s);
    }
    return chart;
}

// Adds to the chrome fixture the opening of a panel and presses on its grid. The zones are in
// window pixels, as the chrome painted them.
class ChromeChartData : public ChromeTest {
protected:
    const model::ElementId element = model::ElementId::make();

    void open(const chart::ChartElement& chart) {
        // The panel is made straight from a chart, with no such element in the deck; the id only
        // has to come back with the applied chart.
        chrome.open_chart_data(chart_data::ChartDataPanel::make(element, chart));
    }

    Point zone(const GridZone& item) const {
        // Needs an open panel, painted since it was opened: a new panel has no zones to find until
        // then.
        for (const ui::Hit<GridZone>& hit : chrome.chart_data->grid.zones) {
            if (hit.item == item) return centre(hit.rect);
        }
        ADD_FAILURE() << "no such zone";
        return {-1000, -1000};
    }

    // A press on the cell, then the paint that opens its editor.
    void edit(std::size_t row, std::size_t column) {
        EXPECT_EQ(chrome.on_pointer_down(zone({GridZone::Cell{row, column}})), handled);
        // Ends the pointer's hold on the panel. The press itself already waits for the paint, so
        // where the release lands does not matter.
        chrome.on_pointer_up({0, 0});
        paint();
    }
};

TEST_F(ChromeChartData, ThePanelIsSizedForItsGridAndCentred) {
    for (const double s : {1.0, 2.0}) {
        SCOPED_TRACE(s);
        open(bars(2, 4));  // 3 columns, 4 rows
        const render::Recording out = paint(s);
        // The height is 34 points a row plus 198, so four rows give 136 + 198 = 334. Centred in
        // 1448 × 906, the panel starts at (511, 286), and at scale 2 each of these doubles.
        const Rect panel{(1448 - 426) / 2.0 * s, (906 - 334) / 2.0 * s, 426 * s, 334 * s};
        EXPECT_EQ(layer_rect(Layer::ChartData), panel);
        EXPECT_EQ(chrome.chart_data->panel_rect, panel);
        // The button is 96 × 32 and keeps 18 points from the right and bottom edges: 114 - 96 and
        // 50 - 32.
        EXPECT_EQ(chrome.chart_data->done_rect,
                  (Rect{panel.x + panel.w - 114 * s, panel.y + panel.h - 50 * s, 96 * s, 32 * s}));
        // The grid 18 in and 52 down: its header row 18 lower still.
        EXPECT_EQ(chrome.chart_data->grid.zones[0].item, (GridZone{GridZone::DeleteSerie{1}}));
        EXPECT_EQ(chrome.chart_data->grid.zones[0].rect.y, panel.y + 52 * s);
        // The marks that delete a serie come first in the zones, one for each of the two series,
        // so zone 2 is the header of column 0.
        EXPECT_EQ(chrome.chart_data->grid.zones[2].rect,
                  (Rect{panel.x + 18 * s, panel.y + 70 * s, 150 * s, 28 * s}));
        const std::string said = text_of(out.ops);
        EXPECT_NE(said.find("Modifier les données"), std::string::npos);
        EXPECT_NE(said.find("Terminé"), std::string::npos);
        EXPECT_NE(said.find("+ Ligne+ Colonne"), std::string::npos);
        // Clipped to its rounded rectangle; every clip is closed.
        const std::vector<render::ops::PushClip> clips = only<render::ops::PushClip>(out.ops);
        EXPECT_EQ(std::ranges::count(clips, render::ops::PushClip{panel, 16 * s, {}}), 1);
        // A clip left open would go on cutting whatever is painted after the panel.
        EXPECT_EQ(clips.size(), only<render::ops::PopClip>(out.ops).size());
    }
    // Twelve rows at most: 13 rows size it like 12.
    open(bars(1, 13));
    paint();
    // Gives 606 points, the height of twelve rows; the thirteenth is reached by scrolling.
    EXPECT_EQ(layer_rect(Layer::ChartData).h, 34 * 12 + 198);
}

TEST_F(ChromeChartData, ATinyWindowGivesAPanelOfAPixelNeverAFlippedOne) {
    width = 60;
    height = 60;
    open(bars(2, 4));
    const render::Recording out = paint();
    const Rect panel = layer_rect(Layer::ChartData);
    // The window has no room for the panel, so its sides stop at 1 instead of going below zero,
    // and it is still centred: (60 - 1) / 2 = 29.5.
    EXPECT_EQ(panel, (Rect{29.5, 29.5, 1, 1}));
    // Parts placed from the panel's edges less a margin would turn negative in a panel of 1 × 1,
    // so each fill and each clip is looked at, not just the panel.
    for (const render::ops::FillRect& fill : only<render::ops::FillRect>(out.ops)) {
        EXPECT_GE(fill.rect.w, 0);
        EXPECT_GE(fill.rect.h, 0);
    }
    for (const render::ops::PushClip& clip : only<render::ops::PushClip>(out.ops)) {
        EXPECT_GE(clip.rect.w, 0);
        EXPECT_GE(clip.rect.h, 0);
    }
}

TEST_F(ChromeChartData, ThePanelSitsInFrontOfTheMenusAndBehindTheContextMenu) {
    paint();
    chrome.toggle_chart_menu();
    chrome.inspector.font_picker = font_picker::FontPicker::make(cx, {}, 200, 1);
    open(bars(1, 1));
    EXPECT_FALSE(chrome.chart_menu) << "opening the panel closes the menus and pickers";
    EXPECT_FALSE(chrome.inspector.font_picker_open());
    // Opening the panel has just closed this menu, so it is put back directly to have both on
    // screen and see their order.
    chrome.chart_menu.emplace();
    chrome.open_context_menu(0, true, {10, 800});
    paint();
    // The list runs from the front to the back.
    EXPECT_EQ(layer_kinds(), (std::vector{Layer::ContextMenu, Layer::ChartData, Layer::ChartMenu, Layer::Toolbar,
                                          Layer::UndoRedo, Layer::Navigator, Layer::Inspector, Layer::Placard}));

    // Another chart replaces the open panel.
    chrome.close_context_menu();
    chrome.close_chart_menu();
    open(bars(3, 1));
    // One header for the categories and three for the series; the panel it replaced had two.
    EXPECT_EQ(chrome.chart_data->grid.headers.size(), 4u);
}

TEST_F(ChromeChartData, ACellPressOpensItsEditorOnlyAtTheNextPaint) {
    open(bars(2, 4));
    paint();
    EXPECT_EQ(chrome.on_pointer_down(zone({GridZone::Cell{2, 1}})), handled);
    // The panel holds the pointer from the press on, even though the cell is not open yet.
    EXPECT_EQ(chrome.captured, Layer::ChartData);
    EXPECT_FALSE(chrome.chart_data->grid.editing);
    paint();
    ASSERT_TRUE(chrome.chart_data->grid.editing_at(2, 1));
    // A second press on it moves the caret, at the paint after.
    const Rect cell = *chrome.chart_data->grid.edit_rect;
    // Two pixels from the right edge is well past the single digit, so the caret lands after it,
    // at 1.
    chrome.on_pointer_down({cell.x + cell.w - 2, cell.y + 14});
    paint();
    // Opening had selected the whole text; the second press leaves a bare caret.
    EXPECT_TRUE(chrome.chart_data->grid.editing->session.editor.selection().collapsed());
    EXPECT_EQ(chrome.chart_data->grid.editing->session.editor.selection().focus, 1u);
}

TEST_F(ChromeChartData, DoneLeavesTheChartPendingWithTheEditStillOpen) {
    for (const double s : {1.0, 2.0}) {
        SCOPED_TRACE(s);
        // Done closes the panel, so each scale needs a new one.
        open(bars(2, 4));
        paint(s);
        chrome.on_pointer_down(zone({GridZone::Cell{1, 2}}));
        paint(s);
        chrome.chart_data->grid.editing->session.editor.insert("4,5");
        EXPECT_EQ(chrome.on_pointer_down(centre(chrome.chart_data->done_rect)), handled);
        EXPECT_FALSE(chrome.chart_data_open());
        // The press answers only that it was handled; the chart is left here for the application
        // to collect.
        ASSERT_TRUE(chrome.pending_chart);
        EXPECT_EQ(chrome.pending_chart->element, element);
        // Cell {1, 2} is the second serie's first value. The text was still in the editor when the
        // button was pressed, so Done had to commit it.
        EXPECT_EQ(chrome.pending_chart->chart.series[1].values, (std::vector<double>{4.5, 2, 3, 4}));
        // Cleared so that the second scale cannot pass on the first one's chart.
        chrome.pending_chart.reset();
    }
}

TEST_F(ChromeChartData, AnOutsidePressAppliesWhatWasTypedAndNothingElse) {
    open(bars(2, 4));
    paint();
    edit(1, 1);
    chrome.chart_data->grid.editing->session.editor.insert("99");
    // The panel starts at (511, 286), so this point is far outside it.
    EXPECT_EQ(chrome.on_pointer_down({5, 5}), handled);
    EXPECT_FALSE(chrome.chart_data_open());
    ASSERT_TRUE(chrome.pending_chart);
    EXPECT_EQ(chrome.pending_chart->element, element);
    EXPECT_EQ(chrome.pending_chart->chart.series[0].values, (std::vector<double>{99, 2, 3, 4}));

    // Opened and left untouched: nothing to apply, the document stays unmodified.
    chrome.pending_chart.reset();
    open(bars(2, 4));
    paint();
    // A cell is open but its text is unchanged, which must not count as an edit.
    edit(1, 1);
    EXPECT_EQ(chrome.on_pointer_down({5, 5}), handled);
    EXPECT_FALSE(chrome.chart_data_open());
    EXPECT_FALSE(chrome.pending_chart);
}

TEST_F(ChromeChartData, ACellHoldingNoNumberIsOutlinedInRedAndKeepsThePanelOpen) {
    open(bars(2, 4));
    paint();
    edit(2, 1);
    // The colour of the open cell's outline.
    const auto outline = [&](const render::Recording& out) -> std::optional<render::ColorWord> {
        for (const render::ops::StrokeRect& stroke : only<render::ops::StrokeRect>(out.ops)) {
            if (stroke.rect == chrome.chart_data->grid.edit_rect) return stroke.stroke.color;
        }
        return std::nullopt;
    };
    // A space groups digits by threes, so "1 2" is no number as it stands, yet it is the start of
    // one.
    chrome.chart_data->grid.editing->session.editor.insert("1 2");
    EXPECT_EQ(outline(paint()), ui::palette::refused);

    // The press is still taken, so it does not act on what lies behind, but the panel stays.
    EXPECT_EQ(chrome.on_pointer_down({5, 5}), handled);
    EXPECT_FALSE(chrome.close_chart_data());
    ASSERT_TRUE(chrome.chart_data_open());
    EXPECT_EQ(chrome.chart_data->grid.editing->session.text(), "1 2");
    EXPECT_FALSE(chrome.pending_chart);

    // The caret is after the 2, so the cell becomes "1 240", which reads as 1240 and is accepted.
    chrome.chart_data->grid.editing->session.editor.insert("40");
    EXPECT_EQ(outline(paint()), ui::palette::accent);
    EXPECT_TRUE(chrome.close_chart_data());
    ASSERT_TRUE(chrome.pending_chart);
    EXPECT_EQ(chrome.pending_chart->chart.series[0].values, (std::vector<double>{1, 1240, 3, 4}));
}

TEST_F(ChromeChartData, EnterCommitsTheOpenCellFirstAndAppliesOnTheSecond) {
    EXPECT_FALSE(chrome.chart_data_enter()) << "no panel";
    open(bars(1, 2));
    paint();
    edit(2, 1);
    chrome.chart_data->grid.editing->session.editor.insert("x");
    // An empty answer with the panel still open: the refused cell stops Enter from applying
    // anything.
    EXPECT_FALSE(chrome.chart_data_enter());
    ASSERT_TRUE(chrome.chart_data_open());
    EXPECT_TRUE(chrome.chart_data->grid.editing) << "letters are no number: the cell stays open";
    // The refused text is still there with the caret after it; without selecting it the cell would
    // read "x2,0" and be refused again.
    chrome.chart_data->grid.editing->session.editor.select_all();
    chrome.chart_data->grid.editing->session.editor.insert("2,0");
    // This Enter is used up by the cell, so there is still no chart to apply.
    EXPECT_FALSE(chrome.chart_data_enter());
    EXPECT_FALSE(chrome.chart_data->grid.editing);
    EXPECT_EQ(chrome.chart_data->grid.cell(2, 1), "2") << "checked: the number as it is shown";

    const std::optional<chart_data::ChartEdit> applied = chrome.chart_data_enter();
    ASSERT_TRUE(applied);
    EXPECT_EQ(applied->element, element);
    // The 2,0 typed is the 2 it was, so the chart is equal to the one opened. Enter hands it over
    // all the same, where a press outside would leave nothing pending.
    EXPECT_EQ(applied->chart, bars(1, 2));
    EXPECT_FALSE(chrome.chart_data_open());
}

TEST_F(ChromeChartData, TheWheelOverTheGridScrollsItWithinItsRows) {
    for (const double s : {1.0, 2.0}) {
        SCOPED_TRACE(s);
        open(bars(1, 15));
        paint(s);
        const Point over = centre(layer_rect(Layer::ChartData));
        // A negative delta moves down the rows. Both the delta and the scroll are in pixels, hence
        // the scale.
        EXPECT_TRUE(chrome.on_scroll(3, over, -40 * s));
        EXPECT_EQ(chrome.chart_data->grid.scroll, 40 * s);
        EXPECT_TRUE(chrome.on_scroll(3, over, -1000 * s));
        // The scroll stops at the three rows out of view, 102 points, however far the wheel turns.
        EXPECT_EQ(chrome.chart_data->grid.scroll, 34 * 3 * s) << "15 rows, 12 shown";
        paint(s);
        EXPECT_FALSE(chrome.chart_data->grid.zones.empty());
        EXPECT_TRUE(chrome.on_scroll(3, over, 500 * s));
        // Going back 500 points from 102 stops at the first row.
        EXPECT_EQ(chrome.chart_data->grid.scroll, 0);
    }
}

}  // namespace
}  // namespace brivane::panels::chrome
