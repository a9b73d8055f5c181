// The chrome's answers to presses, moves, releases and the wheel, from what
// the last paint recorded: the toolbar and the pill, popups closed by a press
// elsewhere, the capture that keeps a thumbnail drag going, and the menus'
// operations.

#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-panels/tests/chrome/chrome_fixture.hpp"

namespace brivane::panels::chrome {
namespace {

using namespace test_support;

// Checks what the chrome answers to presses, moves, releases and wheel turns, using points taken
// from the rectangles of the last paint. An answer is an event for the caller to carry out,
// handled when the chrome keeps the input without asking for anything, or miss when it is left to
// the canvas. A press captures what it lands on until the release, even when that is outside the
// chrome, and moves in between go to the capture. Popups change state as soon as they are toggled,
// but get a layer and hit rectangles only at the next paint.
const model::ShapeKind star{model::ShapeKind::Star, {}};

TEST_F(ChromeTest, EveryToolbarButtonAnswersItsEvent) {
    paint();
    const std::vector<ChromeEvent> events = {
        {ChromeEvent::Act{actions::Action::InsertText}},
        {ChromeEvent::Act{actions::Action::ToggleShapeMenu}},
        {ChromeEvent::Act{actions::Action::ToggleChartMenu}},
        {ChromeEvent::Act{actions::Action::InsertImage}},
        {ChromeEvent::Act{actions::Action::InsertFromTemplate}},
        {ChromeEvent::Act{actions::Action::EditCycleColor}},
        {ChromeEvent::Act{actions::Action::ZoomOut}},
        {ChromeEvent::Act{actions::Action::ZoomIn}},
        {ChromeEvent::Act{actions::Action::PresentationToggle}},
    };
    // Rectangles are looked up by the event they answer, so the test does not depend on the
    // toolbar's layout.
    for (const ChromeEvent& e : events) {
        const Rect r = hit_rect(chrome.toolbar_hits, e);
        // Edges belong to the button.
        for (Point p : {centre(r), Point{r.x, r.y}, Point{r.x + r.w, r.y + r.h}}) {
            EXPECT_EQ(chrome.on_pointer_down(p), event(e)) << e.value.index() + 1;
            // A button acts on the press; its release is kept but answers no event.
            EXPECT_EQ(chrome.on_pointer_up(p), handled);
        }
    }
    // Between two buttons: the pill, nothing to do.
    EXPECT_EQ(chrome.on_pointer_down({466, 40}), handled);
}

TEST_F(ChromeTest, PressesAnswerFromTheLastPaint) {
    struct Case {
        const char* what;
        Point point;
        Response response;
    };
    paint();
    // The placard's place comes from the paint, so it must be read after it and before the cases
    // are built.
    const Rect placard = layer_rect(Layer::Placard);
    // Undo and redo answer their events even with nothing on the stacks, unlike the placard's
    // arrows, which answer nothing at the ends of the deck.
    const Case cases[] = {
        {"undo on an empty stack", {52, 52}, event({ChromeEvent::Act{actions::Action::EditUndo}})},
        {"redo on an empty stack", {78, 36}, event({ChromeEvent::Act{actions::Action::EditRedo}})},
        {"the undo pill's edge", {12, 12}, handled},
        {"the placard's zoom", {placard.x + 16, placard.y + placard.h / 2}, handled},
        {"a thumbnail", thumb_centre(2), event({ChromeEvent::SelectSlide{2}})},
        {"the navigator's margin", {3, 300}, handled},
        {"the canvas", {700, 400}, miss},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chrome.on_pointer_down(c.point), c.response) << c.what;
        // Ends the capture begun by this press, so the next case starts from a released pointer.
        chrome.on_pointer_up(c.point);
    }
}

TEST_F(ChromeTest, ADisabledPlacardArrowIsJustThePlacard) {
    // Slide 1 has a slide before it, so the previous arrow has a rectangle to look up. The same
    // point is then pressed after a paint on slide 0, where only the placard answers.
    editor.current_slide = 1;
    paint();
    const Point prev = centre(hit_rect(chrome.placard_hits, {ChromeEvent::PrevSlide{}}));
    editor.current_slide = 0;
    paint();
    EXPECT_EQ(chrome.on_pointer_down(prev), handled);
}

TEST_F(ChromeTest, EnabledPlacardArrowsMoveTheSlide) {
    // The middle one of three slides is the one place where both arrows are enabled.
    editor.current_slide = 1;
    paint();
    const Rect prev = hit_rect(chrome.placard_hits, {ChromeEvent::PrevSlide{}});
    const Rect next = hit_rect(chrome.placard_hits, {ChromeEvent::NextSlide{}});
    EXPECT_LT(prev.x, next.x);
    EXPECT_EQ(chrome.on_pointer_down(centre(prev)), event({ChromeEvent::PrevSlide{}}));
    EXPECT_EQ(chrome.on_pointer_down(centre(next)), event({ChromeEvent::NextSlide{}}));
}

TEST_F(ChromeTest, PlusTileAsksForANewSlide) {
    paint();
    const navigator::LaidOut& laid = *chrome.navigator.laid_out;
    // The tile follows the three thumbnails, so it starts three row pitches below the top; 16 more
    // lands inside it.
    const Point tile{102, laid.top + navigator::row_pitch * 3 + 16};
    EXPECT_EQ(chrome.on_pointer_down(tile), event({ChromeEvent::NewSlide{}}));
}

TEST_F(ChromeTest, AMissedPressMissesUntilReleased) {
    paint();
    EXPECT_EQ(chrome.on_pointer_down({700, 400}), miss);
    // A miss is captured as well. This is what keeps a canvas drag with the canvas when it crosses
    // the toolbar or a thumbnail.
    EXPECT_EQ(chrome.captured, Layer::Outside);
    // Wherever the pointer goes, even over the chrome.
    for (Point p : {Point{700, 450}, centre(layer_rect(Layer::Toolbar)), thumb_centre(0)}) {
        EXPECT_EQ(chrome.on_pointer_move(p), miss);
    }
    // The release still belongs to the capture, so it misses even over a thumbnail, and only then
    // is the capture cleared.
    EXPECT_EQ(chrome.on_pointer_up(thumb_centre(0)), miss);
    EXPECT_EQ(chrome.captured, std::nullopt);
    // Released, the chrome answers for what lies under the pointer again.
    EXPECT_EQ(chrome.on_pointer_move(thumb_centre(0)), handled);
    EXPECT_EQ(chrome.on_pointer_move({700, 450}), miss);
}

TEST_F(ChromeTest, AnOpenMenuTakesThePressThatClosesIt) {
    paint();
    chrome.toggle_shape_menu();
    paint();
    EXPECT_EQ(chrome.on_pointer_down({700, 400}), handled);
    EXPECT_FALSE(chrome.shape_menu);
    // The same point now reaches the canvas, which shows that the first press was spent on closing
    // the menu.
    EXPECT_EQ(chrome.on_pointer_down({700, 400}), miss);
}

TEST_F(ChromeTest, AMenuOpenedSinceThePaintClosesOnAnyPress) {
    paint();
    chrome.toggle_chart_menu();
    ASSERT_TRUE(chrome.chart_menu);
    // Even on a toolbar button: the menu has no layer yet.
    const ChromeEvent text_button{ChromeEvent::Act{actions::Action::InsertText}};
    // Closing comes before the toolbar's own hit test, so the text button's event is not answered.
    EXPECT_EQ(chrome.on_pointer_down(centre(hit_rect(chrome.toolbar_hits, text_button))), handled);
    EXPECT_FALSE(chrome.chart_menu);
}

TEST_F(ChromeTest, MenuItemsInsertAndClose) {
    paint();
    chrome.toggle_shape_menu();
    // Toggling only opens the menu; this paint gives it the hit rectangles used below.
    paint();
    EXPECT_EQ(chrome.on_pointer_down(centre(chrome.shape_menu->hits[5].rect)),
              event({ChromeEvent::InsertShape{star}}));
    EXPECT_FALSE(chrome.shape_menu);

    chrome.toggle_chart_menu();
    paint();
    // The menu's margin above the first row answers nothing.
    const Rect menu = layer_rect(Layer::ChartMenu);
    // A press inside the menu but off its rows is kept and leaves the menu open, unlike a press
    // outside, which closes it.
    EXPECT_EQ(chrome.on_pointer_down({menu.x + 80, menu.y + 2}), handled);
    EXPECT_TRUE(chrome.chart_menu);
    EXPECT_EQ(chrome.on_pointer_down(centre(chrome.chart_menu->hits[4].rect)),
              event({ChromeEvent::InsertChart{editor::insert::ChartPreset::Pie}}));
    EXPECT_FALSE(chrome.chart_menu);
}

TEST_F(ChromeTest, ContextMenuDeletesItsSlideWhenEnabled) {
    paint();
    // The menu keeps the slide it was opened for, and its item answers with that index rather than
    // the current slide's.
    chrome.open_context_menu(2, true, {300, 300});
    paint();
    EXPECT_EQ(chrome.on_pointer_down(centre(chrome.context_menu->hits[0].rect)),
              event({ChromeEvent::DeleteSlide{2}}));
    EXPECT_FALSE(chrome.context_menu);

    // A one-slide deck's menu: its item is there but does nothing.
    chrome.open_context_menu(0, false, {300, 300});
    paint();
    // The point is 10 right and 22 down from where the menu was opened, on its single item. A
    // disabled item keeps the press without closing the menu.
    EXPECT_EQ(chrome.on_pointer_down({310, 322}), handled);
    EXPECT_TRUE(chrome.context_menu);
}

// One press closes one popup, so the order shows in which one is gone after each press. The font
// picker goes before the colour picker, the shape menu before the context menu, and the data panel
// after them.
TEST_F(ChromeTest, PopupsAreCheckedInTheirOwnOrder) {
    paint();
    chrome.toggle_shape_menu();
    chrome.open_context_menu(1, true, {300, 300});
    paint();
    // Over the context menu but not the shape menu: the shape menu goes first.
    const Point on_context = centre(layer_rect(Layer::ContextMenu));
    EXPECT_EQ(chrome.on_pointer_down(on_context), handled);
    EXPECT_FALSE(chrome.shape_menu);
    EXPECT_TRUE(chrome.context_menu);
    // The pickers come before every menu; closing one takes the whole press.
    chrome.inspector.font_picker = font_picker::FontPicker::make(cx, {}, 200, 1);
    chrome.inspector.color_picker = color_picker::ColorPicker::make(cx, {}, {}, 200, 1);
    EXPECT_EQ(chrome.on_pointer_down(on_context), handled);
    EXPECT_FALSE(chrome.inspector.font_picker_open());
    EXPECT_TRUE(chrome.inspector.color_picker_open());
    EXPECT_EQ(chrome.on_pointer_down(on_context), handled);
    EXPECT_FALSE(chrome.inspector.color_picker_open());
    // The data panel comes last, and closes without anything to apply.
    chrome.chart_data.emplace();
    // The context menu, open since the start, goes first here; the data panel needs a press of its
    // own.
    EXPECT_EQ(chrome.on_pointer_down({700, 400}), handled);
    EXPECT_TRUE(chrome.chart_data_open());
    EXPECT_FALSE(chrome.context_menu);
    EXPECT_EQ(chrome.on_pointer_down({700, 400}), handled);
    EXPECT_FALSE(chrome.chart_data_open());
}

TEST_F(ChromeTest, ADraggedThumbnailFollowsThePointerOutOfTheStrip) {
    paint();
    const Point press = thumb_centre(0);
    EXPECT_EQ(chrome.on_pointer_down(press), event({ChromeEvent::SelectSlide{0}}));
    // Out over the canvas, two rows down: still the navigator's.
    const Point away{700, press.y + 2 * navigator::row_pitch};
    // A move of 30 is beyond the short distance that still counts as a click, so the drag starts
    // here.
    EXPECT_EQ(chrome.on_pointer_move({400, press.y + 30}), handled);
    EXPECT_TRUE(chrome.dragging());
    // The pointer is now over the canvas, where a press would miss, but the capture keeps the move
    // with the navigator.
    EXPECT_EQ(chrome.on_pointer_move(away), handled);
    // Only the vertical distance counts: two row pitches down from row 0 gives row 2.
    EXPECT_EQ(chrome.on_pointer_up(away), event({ChromeEvent::MoveSlide{0, 2}}));
    EXPECT_FALSE(chrome.dragging());
}

TEST_F(ChromeTest, DropsBeyondTheLastRowOrOnItsOwnRow) {
    struct Case {
        std::size_t from;
        double dy;  // rows of movement
        Response response;
    };
    // With three slides, nine rows down from 0 stops at the last index, 2, and nine up from 2
    // stops at 0. Moving 0.4 of a row is less than half, so slide 1 stays on its own row and no
    // move is answered.
    const Case cases[] = {
        {0, 9, event({ChromeEvent::MoveSlide{0, 2}})},
        {2, -9, event({ChromeEvent::MoveSlide{2, 0}})},
        {1, 0.4, handled},
    };
    for (const Case& c : cases) {
        paint();
        const Point press = thumb_centre(c.from);
        chrome.on_pointer_down(press);
        const Point drop{press.x, press.y + c.dy * navigator::row_pitch};
        chrome.on_pointer_move(drop);
        EXPECT_EQ(chrome.on_pointer_up(drop), c.response) << c.from << " by " << c.dy;
    }
}

TEST_F(ChromeTest, AShortMoveIsAPlainSelection) {
    for (double s : {1.0, 2.0}) {
        paint(s);
        const Point press = thumb_centre(1);
        EXPECT_EQ(chrome.on_pointer_down(press), event({ChromeEvent::SelectSlide{1}}));
        // The drag threshold grows with the scale: 4 at scale 1 and 8 at scale 2 both stay under
        // it, so the release answers no MoveSlide.
        EXPECT_EQ(chrome.on_pointer_move({press.x, press.y + 4 * s}), handled);
        EXPECT_FALSE(chrome.dragging());
        EXPECT_EQ(chrome.on_pointer_up({press.x, press.y + 4 * s}), handled);
    }
}

TEST_F(ChromeTest, WheelScrollsOnlyTheNavigator) {
    // Twelve slides make the strip taller than its area; a strip that fits would have no room to
    // scroll.
    editor = brivane::test::editor_with(std::vector<std::string_view>(12, ""));
    paint();
    const navigator::LaidOut& laid = *chrome.navigator.laid_out;
    // The furthest scroll is the content's height, twelve row pitches plus 32, less the visible
    // height.
    const double room = 32 + navigator::row_pitch * 12 - laid.area.h;
    const Point strip{100, 400};

    EXPECT_TRUE(chrome.on_scroll(12, strip, -100));
    // The offset runs against the delta: a wheel turn of -100 moves the strip on by 100.
    EXPECT_EQ(chrome.navigator.scroll, 100);
    EXPECT_TRUE(chrome.on_scroll(12, strip, -100000));
    EXPECT_EQ(chrome.navigator.scroll, room);
    EXPECT_TRUE(chrome.on_scroll(12, strip, 100000));
    EXPECT_EQ(chrome.navigator.scroll, 0);

    // Over the toolbar: taken from the canvas, nothing scrolls. Whatever the capture.
    chrome.on_pointer_down(strip);
    EXPECT_TRUE(chrome.on_scroll(12, centre(layer_rect(Layer::Toolbar)), -100));
    EXPECT_EQ(chrome.navigator.scroll, 0);
    // False leaves the wheel to the canvas, even while the navigator holds the capture.
    EXPECT_FALSE(chrome.on_scroll(12, {700, 400}, -100));
    EXPECT_EQ(chrome.navigator.scroll, 0);
}

TEST_F(ChromeTest, MenusToggleOneAnother) {
    chrome.toggle_shape_menu();
    EXPECT_FALSE(chrome.shape_menu) << "no anchor before the first paint";
    paint();
    chrome.toggle_shape_menu();
    EXPECT_TRUE(chrome.shape_menu);
    // The shape and chart menus exclude each other: opening one closes the other, and toggling the
    // open one closes it.
    chrome.toggle_chart_menu();
    EXPECT_FALSE(chrome.shape_menu);
    EXPECT_TRUE(chrome.chart_menu);
    chrome.toggle_chart_menu();
    EXPECT_FALSE(chrome.chart_menu);

    // The close calls return whether there was something to close.
    EXPECT_FALSE(chrome.close_context_menu());
    chrome.open_context_menu(0, true, {1, 2});
    // Opening again replaces the first menu whole: the slide, the position and the enabled state
    // checked below all come from this call.
    chrome.open_context_menu(2, false, {3, 4});
    ASSERT_TRUE(chrome.context_menu);
    EXPECT_EQ(chrome.context_menu->slide, 2u);
    EXPECT_EQ(chrome.context_menu->at, (Point{3, 4}));
    // Stops the test here if the list is empty, before the first item is read.
    ASSERT_EQ(chrome.context_menu->items.size(), 1u);
    EXPECT_EQ(chrome.context_menu->items[0].label, "Supprimer la slide");
    EXPECT_FALSE(chrome.context_menu->items[0].enabled);
    EXPECT_TRUE(chrome.close_context_menu());
    // Both menus were already closed by the toggles above, so there is nothing left to close.
    EXPECT_FALSE(chrome.close_shape_menu());
    EXPECT_FALSE(chrome.close_chart_menu());
}

}  // namespace
}  // namespace brivane::panels::chrome
