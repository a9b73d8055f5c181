// Where the chrome paints its parts and what it records for the next press:
// the toolbar's buttons, the undo pill, the navigator's reach, the inspector,
// the placard, the popups in front, and what hiding the panels leaves.

#include <cmath>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-panels/tests/chrome/chrome_fixture.hpp"
#include "brivane-ui/src/widgets/palette.hpp"

namespace brivane::panels::chrome {
namespace {

using namespace test_support;
using ui::test_support::only;
using ui::test_support::text_of;

// Paints the chrome into a recording and compares what was drawn, and the rects kept for later
// presses, with positions worked out by hand. Sizes are in points for a window of 1448 × 906
// unless a test changes it, and are multiplied by the scale to give pixels. A menu opened or a
// slide changed shows in those rects only after another paint, so tests change the state, paint,
// then read. Layers are listed from the front to the back, popups before the fixed parts.
TEST_F(ChromeTest, ToolbarButtonsSitAlongThePill) {
    paint();
    // Centred in the window: 400 + 648 / 2 is 724, half of 1448.
    EXPECT_EQ(layer_rect(Layer::Toolbar), (Rect{400, 10, 648, 62}));
    struct Case {
        ChromeEvent event;
        Rect rect;
    };
    // Buttons in a group are 60 points apart, 56 wide with a gap of 4. Between groups the gap is
    // 25, as from 644 to 669: 12 points, the separator's 1, and 12 more.
    const Case cases[] = {
        {{ChromeEvent::Act{actions::Action::InsertText}}, {408, 17, 56, 48}},
        {{ChromeEvent::Act{actions::Action::ToggleShapeMenu}}, {468, 17, 56, 48}},
        {{ChromeEvent::Act{actions::Action::ToggleChartMenu}}, {528, 17, 56, 48}},
        {{ChromeEvent::Act{actions::Action::InsertImage}}, {588, 17, 56, 48}},
        {{ChromeEvent::Act{actions::Action::InsertFromTemplate}}, {669, 17, 56, 48}},
        {{ChromeEvent::Act{actions::Action::EditCycleColor}}, {729, 17, 56, 48}},
        {{ChromeEvent::Act{actions::Action::ZoomOut}}, {810, 28, 26, 26}},
        {{ChromeEvent::Act{actions::Action::ZoomIn}}, {886, 28, 26, 26}},
        {{ChromeEvent::Act{actions::Action::PresentationToggle}}, {922, 21, 118, 40}},
    };
    ASSERT_EQ(chrome.toolbar_hits.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(chrome.toolbar_hits[i].item, cases[i].event) << i;
        EXPECT_EQ(chrome.toolbar_hits[i].rect, cases[i].rect) << i;
    }
    // The menus open under these anchors, so they must match their buttons' rects exactly.
    EXPECT_EQ(chrome.shape_anchor, (Rect{468, 17, 56, 48}));
    EXPECT_EQ(chrome.chart_anchor, (Rect{528, 17, 56, 48}));

    // The two separators: 1 × 26 points of hairline, 12 points after each group.
    std::vector<Rect> separators;
    for (const render::ops::FillRect& fill : only<render::ops::FillRect>(paint().ops)) {
        // The pill ends at 10 + 62 = 72, so hairlines that start lower, in other panels, are left
        // out.
        if (fill.color == ui::palette::hairline && fill.rect.y < 72) separators.push_back(fill.rect);
    }
    // The groups end at 644 and 785, and 12 points further give 656 and 797.
    EXPECT_EQ(separators, (std::vector<Rect>{{656, 28, 1, 26}, {797, 28, 1, 26}}));
}

TEST_F(ChromeTest, PartsScaleWithTheWindow) {
    paint(2);
    EXPECT_EQ(layer_rect(Layer::Toolbar), (Rect{800, 20, 1296, 124}));
    EXPECT_EQ(hit_rect(chrome.toolbar_hits, {ChromeEvent::Act{actions::Action::InsertText}}), (Rect{816, 34, 112, 96}));
    ASSERT_EQ(chrome.undo_redo_hits.size(), 2u);
    EXPECT_EQ(chrome.undo_redo_hits[0].item, ChromeEvent{ChromeEvent::Act{actions::Action::EditUndo}});
    // In points this is a button of 40 at (16, 16); the next starts 2 points after it, at 58.
    EXPECT_EQ(chrome.undo_redo_hits[0].rect, (Rect{32, 32, 80, 80}));
    EXPECT_EQ(chrome.undo_redo_hits[1].item, ChromeEvent{ChromeEvent::Act{actions::Action::EditRedo}});
    EXPECT_EQ(chrome.undo_redo_hits[1].rect, (Rect{116, 32, 80, 80}));
    EXPECT_EQ(layer_rect(Layer::UndoRedo), (Rect{20, 20, 188, 104}));
    // The strip from 90 points down to 22 points above the bottom, grown by 5.
    EXPECT_EQ(layer_rect(Layer::Navigator), (Rect{-10, 170, 428, 1812 - 224 + 20}));
    // In pixels, 180 is the 90 points above the strip and 224 is those 90 and the 22 below it,
    // doubled. The layer is larger than this area by 10 pixels on each side.
    EXPECT_EQ(chrome.navigator.laid_out->area, (Rect{0, 180, 408, 1812 - 224}));
}

TEST_F(ChromeTest, FixedLayersComeInPaintOrder) {
    paint();
    // With no popup open these are all the layers there are.
    EXPECT_EQ(layer_kinds(), (std::vector{Layer::Toolbar, Layer::UndoRedo, Layer::Navigator, Layer::Inspector,
                                          Layer::Placard}));
}

TEST_F(ChromeTest, EveryOpenPopupGoesInFront) {
    paint();
    chrome.toggle_shape_menu();
    chrome.chart_menu.emplace();  // both menus at once, which the toggles never allow
    chrome.open_context_menu(1, true, {300, 300});
    paint();
    // Popups stand before the fixed parts, the context menu first, so where they overlap a press
    // goes to the one seen on top.
    EXPECT_EQ(layer_kinds(), (std::vector{Layer::ContextMenu, Layer::ChartMenu, Layer::ShapeMenu, Layer::Toolbar,
                                          Layer::UndoRedo, Layer::Navigator, Layer::Inspector, Layer::Placard}));
}

TEST_F(ChromeTest, UndoArrowsAreInkOnlyWithAStepToTake) {
    // Paints anew at each call, so the colours follow the history as it was set just before. The
    // pill runs from (10, 10) to (104, 62), which is what the limits inside stand for.
    const auto arrow_colours = [&] {
        std::vector<render::ColorWord> colours;
        for (const render::ops::Line& line : only<render::ops::Line>(paint().ops)) {
            // The arrows are the only lines drawn inside the undo pill.
            if (line.x0 < 104 && line.y0 < 62) colours.push_back(line.stroke.color);
        }
        return colours;
    };
    for (render::ColorWord c : arrow_colours()) EXPECT_EQ(c, ui::palette::muted);

    // A text box just inserted for typing: its insertion waits in a
    // transaction, and will clear what there was to redo.
    editor.history.transaction = history::HoldingTransaction{command::Command{}};
    // There is a step to redo, yet its arrow must stay muted while the transaction is open.
    editor.history.redo_stack.push_back(command::Command{});
    const std::vector<render::ColorWord> held = arrow_colours();
    ASSERT_FALSE(held.empty());
    // Undo is painted before redo, so the first line belongs to the undo arrow and the last to the
    // redo arrow.
    EXPECT_EQ(held.front(), ui::palette::ink) << "undo";
    EXPECT_EQ(held.back(), ui::palette::muted) << "redo";
    // Closed and emptied so that the next part depends on the undo stack alone.
    editor.history.transaction = history::NoTransaction{};
    editor.history.redo_stack.clear();

    editor.history.undo_stack.push_back(command::Command{});
    const std::vector<render::ColorWord> colours = arrow_colours();
    ASSERT_FALSE(colours.empty());
    EXPECT_EQ(colours.front(), ui::palette::ink);
    EXPECT_EQ(colours.back(), ui::palette::muted);
    // Recorded whether they can act or not.
    EXPECT_EQ(chrome.undo_redo_hits.size(), 2u);
}

TEST_F(ChromeTest, ZoomShowsInTheToolbarAndThePlacard) {
    const render::Recording out = paint(1, 125);
    // Once in the toolbar and once in the placard; a third would mean that another part shows it
    // too.
    EXPECT_EQ(count_of(text_of(out.ops), "125 %"), 2) << text_of(out.ops);
}

TEST_F(ChromeTest, PlacardSitsCentredAboveTheBottom) {
    for (double s : {1.0, 2.0}) {
        paint(s);
        const Rect placard = layer_rect(Layer::Placard);
        // The placard is as wide as its text, so its centre is computed from a measured width and
        // may be off by a rounding.
        EXPECT_DOUBLE_EQ(placard.x + placard.w / 2, width * s / 2) << s;
        EXPECT_DOUBLE_EQ(placard.y + placard.h, (height - 18) * s) << s;
        // 14 points of padding over 18-point arrows or taller text.
        EXPECT_GE(placard.h, 32 * s) << s;
        // Wider than its margins, arrows, gaps, and the three-space gap.
        EXPECT_GT(placard.w, (2 * 14 + 2 * 18 + 2 * 4) * s) << s;
    }
}

TEST_F(ChromeTest, PlacardArrowsAnswerOnlyWhenTheyCanMove) {
    struct Case {
        std::size_t current;
        std::vector<ChromeEvent> events;
    };
    // The deck has three slides: the first has nothing before it and the last nothing after it, so
    // each of those keeps one arrow.
    const Case cases[] = {
        {0, {{ChromeEvent::NextSlide{}}}},
        {1, {{ChromeEvent::PrevSlide{}}, {ChromeEvent::NextSlide{}}}},
        {2, {{ChromeEvent::PrevSlide{}}}},
    };
    for (const Case& c : cases) {
        editor.current_slide = c.current;
        // The hits are those of the last paint, so the new current slide counts only from here.
        const render::Recording out = paint();
        std::vector<ChromeEvent> events;
        for (const ui::Hit<ChromeEvent>& hit : chrome.placard_hits) events.push_back(hit.item);
        EXPECT_EQ(events, c.events) << c.current;
        // Each arrow spans the placard's height, 18 points wide.
        const Rect placard = layer_rect(Layer::Placard);
        // The hit is as tall as the placard, not just the arrow drawn in it, which makes it easier
        // to press.
        for (const ui::Hit<ChromeEvent>& hit : chrome.placard_hits) {
            EXPECT_EQ(hit.rect.y, placard.y);
            EXPECT_EQ(hit.rect.h, placard.h);
            EXPECT_EQ(hit.rect.w, 18);
        }
        const std::string counter = std::to_string(c.current + 1) + "/3";
        EXPECT_EQ(count_of(text_of(out.ops), counter), 1) << text_of(out.ops);
    }
}

TEST_F(ChromeTest, ShapeMenuOpensUnderItsButton) {
    paint();
    chrome.toggle_shape_menu();
    paint();
    // Centred under "Forme" (468 + 28), 8 points below it, six rows of 30.
    const Rect menu{496 - 84, 17 + 48 + 8, 168, 192};
    EXPECT_EQ(layer_rect(Layer::ShapeMenu), menu);
    // The menu's 192 points are six rows of 30 and 6 of padding at the top and bottom.
    ASSERT_EQ(chrome.shape_menu->hits.size(), 6u);
    const model::ShapeKind::Tag tags[] = {model::ShapeKind::Rectangle, model::ShapeKind::Ellipse,
                                          model::ShapeKind::Line,      model::ShapeKind::Triangle,
                                          model::ShapeKind::Arrow,     model::ShapeKind::Star};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(chrome.shape_menu->hits[i].item.tag, tags[i]);
        // A row is the menu's width less the padding on both sides: 168 - 12 = 156.
        EXPECT_EQ(chrome.shape_menu->hits[i].rect, (Rect{menu.x + 6, menu.y + 6 + 30.0 * double(i), 156, 30}));
    }
    EXPECT_NE(text_of(paint().ops).find("RectangleEllipseLigneTriangleFlècheÉtoile"), std::string::npos);
}

TEST_F(ChromeTest, ChartMenuListsThePresets) {
    paint();
    chrome.toggle_chart_menu();
    const render::Recording out = paint();
    const Rect menu = layer_rect(Layer::ChartMenu);
    // The button's centre is 528 + 28 = 556, and half the menu's width is 84. Seven rows of 30 and
    // 12 of padding give 222.
    EXPECT_EQ(menu, (Rect{556 - 84, 73, 168, 222}));
    ASSERT_EQ(chrome.chart_menu->hits.size(), 7u);
    // The menu follows the order of the presets, so changing that list moves its rows.
    for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(chrome.chart_menu->hits[i].item, editor::insert::chart_presets[i]);
    EXPECT_NE(text_of(out.ops).find("BarresBarres empiléesLignesAiresCamembertDonutNuage de points"),
              std::string::npos)
        << text_of(out.ops);
}

TEST(ChartMenuPlacement, StaysSixPointsInsideTheWindow) {
    render::TextContext cx = render::TextContext::make();
    struct Case {
        Rect anchor;
        double window;
        double scale;
        double x;
    };
    // The first menu, centred under its button, would start at 1400 + 28 - 84 = 1344 and end past
    // the window; it is moved to 1448 - 168 - 6 = 1274. In a window of 100 the right limit would
    // be -74, so the left margin wins.
    const Case cases[] = {
        {{1400, 17, 56, 48}, 1448, 1, 1448 - 174},  // pushed left from the right edge
        {{2800, 34, 112, 96}, 2896, 2, 2896 - 348},
        {{0, 17, 56, 48}, 1448, 1, 6},    // pushed right from the left edge
        {{40, 17, 56, 48}, 100, 1, 6},    // narrower than the menu: 6 points in
        {{40, 34, 112, 96}, 200, 2, 12},
    };
    for (const Case& c : cases) {
        // Painted on its own, without the chrome, so that the anchor can be put where the toolbar
        // never has a button.
        menus::ChartMenu menu;
        render::Recording out;
        menu.paint(out, cx, c.anchor, c.window, c.scale);
        EXPECT_EQ(menu.rect.x, c.x) << c.anchor.x;
        EXPECT_EQ(menu.rect.y, c.anchor.y + c.anchor.h + 8 * c.scale);
    }
}

TEST_F(ChromeTest, ContextMenuIsKeptInsideTheWindow) {
    struct Case {
        Point at;
        double s;
        double w;
        double h;
        Rect menu;
    };
    // A menu of one item is 184 × 44 and keeps 6 points from each edge, so its corner goes no
    // further than 190 from the right and 50 from the bottom. Where both edges cannot be kept, as
    // in 100 × 30, the top left one is.
    const Case cases[] = {
        {{100, 200}, 1, 1448, 906, {100, 200, 184, 44}},
        {{1440, 900}, 1, 1448, 906, {1448 - 190, 906 - 50, 184, 44}},  // both axes
        {{-20, -20}, 1, 1448, 906, {6, 6, 184, 44}},
        {{50, 50}, 1, 100, 30, {6, 6, 184, 44}},  // smaller than the menu
        {{2880, 1800}, 2, 2896, 1812, {2896 - 380, 1812 - 100, 368, 88}},
    };
    for (const Case& c : cases) {
        // The cases give the window in pixels while the fixture takes points and multiplies by the
        // scale, so the size is divided first.
        width = c.w / c.s;
        height = c.h / c.s;
        chrome.open_context_menu(1, true, c.at);
        paint(c.s);
        EXPECT_EQ(layer_rect(Layer::ContextMenu), c.menu) << c.at.x;
        ASSERT_EQ(chrome.context_menu->hits.size(), 1u);
        // The item fills the menu less 6 points on each side: 184 - 12 by 44 - 12.
        EXPECT_EQ(chrome.context_menu->hits[0].rect,
                  (Rect{c.menu.x + 6 * c.s, c.menu.y + 6 * c.s, 172 * c.s, 32 * c.s}));
    }
}

TEST_F(ChromeTest, DisabledContextItemIsMutedWithoutHit) {
    paint();
    chrome.open_context_menu(0, false, {300, 300});
    const render::Recording out = paint();
    // With no hit recorded, a press on the item has nothing to set off.
    EXPECT_TRUE(chrome.context_menu->hits.empty());
    const std::vector<render::GlyphRun> runs = only<render::GlyphRun>(out.ops);
    ASSERT_FALSE(runs.empty());
    // The context menu is painted last, so the final run is its label. Only the first nine letters
    // are compared, as more may follow the verb.
    EXPECT_EQ(runs.back().text.substr(0, 9), "Supprimer");
    EXPECT_EQ(runs.back().color, ui::palette::muted);
}

TEST_F(ChromeTest, TheInspectorSitsAtTheStagesRightEdge) {
    for (const double s : {1.0, 2.0}) {
        SCOPED_TRACE(s);
        paint(s);
        // The stage runs from 90 points down to 64 above the bottom; the panel,
        // 268 points wide, keeps 24 from its right edge and is centred in it.
        const Rect panel = layer_rect(Layer::Inspector);
        EXPECT_EQ(chrome.inspector.panel_rect, panel);
        // The 154 points are the 90 above the stage and the 64 below it.
        const double stage_h = (906 - 154) * s;
        // The 292 points are the panel's 268 and the 24 kept from the edge.
        EXPECT_DOUBLE_EQ(panel.x, (1448 - 292) * s);
        EXPECT_DOUBLE_EQ(panel.w, 268 * s);
        EXPECT_DOUBLE_EQ(panel.y - 90 * s, (stage_h - panel.h) / 2);
        // The panel takes the height of its content, which is already in pixels, and 36 points
        // more. That holds while the stage is tall enough for it.
        EXPECT_DOUBLE_EQ(panel.h, chrome.inspector.content_height + 36 * s);
    }
}

TEST_F(ChromeTest, TheInspectorAnswersItsPressesAndScrolls) {
    // A tall text element's sections in a short window: the content scrolls.
    editor.selection = brivane::test::ids("a");
    chrome.inspector.expand_all();
    // This leaves the stage 300 - 154 = 146 points, too few for the opened sections.
    height = 300;
    paint();
    const Rect panel = layer_rect(Layer::Inspector);
    // Without something to scroll, the wheel checks further down would find the scroll stuck at 0.
    ASSERT_GT(chrome.inspector.content_height, chrome.inspector.view_height);

    const ui::Hit<inspector::Zone>& first = chrome.inspector.zones.front();
    ASSERT_TRUE(std::holds_alternative<inspector::Zone::Section>(first.item.value));
    EXPECT_EQ(chrome.on_pointer_down(centre(first.rect)), handled);  // a header answers nothing more
    const inspector::InspectorEvent weight{inspector::InspectorEvent::CycleFontWeight{}};
    for (const ui::Hit<inspector::Zone>& zone : chrome.inspector.zones) {
        if (zone.item == inspector::Zone{inspector::Zone::Event{weight}}) {
            EXPECT_EQ(chrome.on_pointer_down(centre(zone.rect)), event({ChromeEvent::Inspector{weight}}));
        }
    }
    // Two pixels in from the corner there is no zone, but the panel still takes the press, so it
    // does not reach the slide behind.
    EXPECT_EQ(chrome.on_pointer_down({panel.x + 2, panel.y + 2}), handled);

    EXPECT_TRUE(chrome.on_scroll(3, centre(panel), -40));
    EXPECT_EQ(chrome.inspector.scroll, 40);
    EXPECT_TRUE(chrome.on_scroll(3, centre(panel), -1e6));
    // A turn far too long stops where the end of the content meets the end of the view.
    EXPECT_EQ(chrome.inspector.scroll, chrome.inspector.content_height - chrome.inspector.view_height);
    // The wheel moved the panel under the pointer and left the navigator alone.
    EXPECT_EQ(chrome.navigator.scroll, 0);
}

TEST_F(ChromeTest, HiddenPanelsLeaveTheNavigatorOut) {
    paint();
    // Shows that the point does hit a thumbnail while the panels are visible; otherwise the checks
    // below would prove nothing.
    ASSERT_EQ(chrome.thumb_at(thumb_centre(1)), 1u);
    chrome.panels_hidden = true;
    const render::Recording out = paint();
    EXPECT_EQ(layer_kinds(), (std::vector{Layer::Toolbar, Layer::UndoRedo, Layer::Placard}));
    // The point is still worked out from the navigator's last layout, which hiding keeps, so it is
    // the lookup itself that must refuse.
    EXPECT_EQ(chrome.thumb_at(thumb_centre(1)), std::nullopt);
    // No thumbnail is painted: the placard's counter is the only number.
    EXPECT_EQ(text_of(out.ops).find('2'), std::string::npos) << text_of(out.ops);
    // A miss, not handled: with the navigator gone, the press is free to act on what lies there.
    EXPECT_EQ(chrome.on_pointer_down(thumb_centre(1)), miss);
}

}  // namespace
}  // namespace brivane::panels::chrome
