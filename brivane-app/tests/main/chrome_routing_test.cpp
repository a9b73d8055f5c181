// The main window's pointer and the chrome: each frame paints the chrome over
// the canvas, and presses, moves, releases, the wheel, right clicks, Tab and
// Escape reach it before anything else.

#include <gtest/gtest.h>

#include "brivane-app/tests/main/window_event_fixture.hpp"

namespace brivane::app {
namespace {

// The deck starts with one slide, and tests that need more add them with SlideNew. The checks on
// deliver's result count redraws, so 0 means that the input changed nothing on screen.
class ChromeRouting : public WindowEvents {
protected:
    // The middle of thumbnail i as the last frame placed it.
    Point thumb(std::size_t i) const {
        // value() throws when no frame has laid out the strip, so a frame must have been drawn
        // before this is called.
        const auto& laid = app->chrome().navigator.laid_out.value();
        return {102, laid.top + 118.75 * double(i) + 40};
    }
};

TEST_F(ChromeRouting, EveryFramePaintsTheChromeOverTheCanvas) {
    const platform::Frame& frame = window(app->main_window()).frames.back();
    // The toolbar's white pill over the desk, above its buttons.
    EXPECT_EQ(frame.pixel(800, 13), (Color{255, 255, 255, 255}));
    ASSERT_FALSE(app->chrome().layers.empty());
    // The pill runs from x 476 to 1124 and from y 10 to 72, so the pixel tested above lies at its
    // middle, 3 below its top edge.
    EXPECT_EQ(app->chrome().layers.front().rect, (Rect{476, 10, 648, 62}));
    EXPECT_TRUE(app->chrome().navigator.laid_out);
}

TEST_F(ChromeRouting, RightClicksOpenAndCloseTheThumbnailMenu) {
    const Point t = thumb(0);
    EXPECT_EQ(deliver({at(t.x, t.y), right()}), 1u);
    ASSERT_TRUE(app->chrome().context_menu);
    EXPECT_EQ(app->chrome().context_menu->slide, 0u);
    EXPECT_FALSE(app->chrome().context_menu->items[0].enabled) << "a deck of one slide keeps it";
    EXPECT_EQ(app->chrome().context_menu->rect.x, t.x);

    // Away from the thumbnails a right click closes the open menu and opens no other.
    deliver({at(800, 400), right()});
    EXPECT_FALSE(app->chrome().context_menu);

    act(panels::actions::Action::SlideNew);
    deliver({at(t.x, t.y), right()});
    ASSERT_TRUE(app->chrome().context_menu);
    EXPECT_TRUE(app->chrome().context_menu->items[0].enabled);
    // A left press elsewhere closes it and stops there.
    const std::size_t revision = app->editor().revision;
    EXPECT_EQ(deliver({at(800, 400), left(pressed), left(released)}), 1u);
    EXPECT_FALSE(app->chrome().context_menu);
    // An unchanged revision shows that the press which closed the menu did not go on to edit the
    // document.
    EXPECT_EQ(app->editor().revision, revision);
}

TEST_F(ChromeRouting, AThumbnailDragRedrawsAsItMoves) {
    act(panels::actions::Action::SlideNew);
    act(panels::actions::Action::SlideNew);
    redraw();
    const Point t = thumb(0);
    deliver({at(t.x, t.y), left(pressed)});
    // Hovering and a held press that has not moved far draw nothing new.
    EXPECT_EQ(deliver({at(t.x, t.y + 2)}), 0u);
    EXPECT_EQ(deliver({at(t.x, t.y + 60)}), 1u);
    EXPECT_TRUE(app->chrome().dragging());
    // The pointer is now far off the strip, yet the move still redraws: the drag keeps the pointer
    // until the release.
    EXPECT_EQ(deliver({at(900, t.y + 240)}), 1u);
    EXPECT_EQ(deliver({left(released)}), 1u);
    EXPECT_FALSE(app->chrome().dragging());
    // A capture left behind would keep sending later moves to the chrome.
    EXPECT_EQ(app->chrome().captured, std::nullopt);
}

TEST_F(ChromeRouting, TheWheelScrollsTheStripUnderThePointer) {
    // Twelve slides in all, 12 * 118.75 = 1425 of strip, which gives the wheel something to
    // scroll.
    for (int i = 0; i < 11; ++i) act(panels::actions::Action::SlideNew);
    document().current_slide = 0;
    redraw();
    ASSERT_EQ(app->chrome().navigator.scroll, 0);
    const editor::viewport::Viewport canvas = *app->viewport();
    EXPECT_EQ(deliver({at(100, 400), {WindowEvent::MouseWheel{WindowEvent::MouseWheel::Lines{0, -2}}}}), 1u);
    // Two lines down scroll by 64, so a line counts for 32. The sign is turned round: a negative
    // delta raises the offset, and the 20 pixels that follow bring it to 44.
    EXPECT_EQ(app->chrome().navigator.scroll, 64);
    // No position is given, so the pointer is still over the strip from the event before.
    deliver({{WindowEvent::MouseWheel{WindowEvent::MouseWheel::Pixels{0, 20}}}});
    EXPECT_EQ(app->chrome().navigator.scroll, 44);
    EXPECT_EQ(*app->viewport(), canvas) << "the canvas did not move under the strip";
    // Off the chrome the strip stays.
    deliver({at(800, 400), {WindowEvent::MouseWheel{WindowEvent::MouseWheel::Lines{0, -2}}}});
    EXPECT_EQ(app->chrome().navigator.scroll, 44);
}

TEST_F(ChromeRouting, TabPutsThePanelsAwayAndRefits) {
    const editor::viewport::Viewport before = *app->viewport();
    deliver({key(platform::NamedKey::Tab)});
    EXPECT_TRUE(app->chrome().panels_hidden);
    EXPECT_GT(app->viewport()->zoom, before.zoom) << "the stage grew";
    // The last layout is still there to compute the point from, but hidden panels must not answer
    // at it.
    EXPECT_EQ(app->chrome().thumb_at(thumb(0)), std::nullopt);
    deliver({key(platform::NamedKey::Tab)});
    EXPECT_FALSE(app->chrome().panels_hidden);
    // The second Tab gives back exactly the first viewport, not merely a similar zoom.
    EXPECT_EQ(*app->viewport(), before);
}

TEST_F(ChromeRouting, EscapeClosesOneMenuAtATime) {
    // Both menus are opened directly, since opening them by pointer could close one with the
    // other. Escape must take the shape menu first and leave the context menu for the next key.
    panels().toggle_shape_menu();
    panels().open_context_menu(0, false, {300, 300});
    deliver({key(platform::NamedKey::Escape)});
    EXPECT_FALSE(app->chrome().shape_menu);
    EXPECT_TRUE(app->chrome().context_menu);
    deliver({key(platform::NamedKey::Escape)});
    EXPECT_FALSE(app->chrome().context_menu);
}

TEST_F(ChromeRouting, APresentationKeepsThePointerFromTheChrome) {
    act(panels::actions::Action::SlideNew);
    // SlideNew moved to the new slide, so the start is put back to 0; the press then has a second
    // slide to move on to.
    document().current_slide = 0;
    present(false);
    const Point t = thumb(0);
    deliver({at(t.x, t.y), right(), left(pressed)});
    EXPECT_FALSE(app->chrome().context_menu);
    // The press on the thumbnail's place did not start a capture, so no slide drag can follow from
    // it.
    EXPECT_EQ(app->chrome().captured, std::nullopt);
    EXPECT_EQ(app->presentation()->current, 1u) << "a press moves the presentation on";
}

}  // namespace
}  // namespace brivane::app
