// Steps of a running presentation.

#include <gtest/gtest.h>

#include "brivane-app/tests/main/app_fixture.hpp"

namespace brivane::app {
namespace {

// Presses at either end are clamped, not wrapped: with 3 slides, Next from index 2 stays at 2 and
// Previous from 0 stays at 0. With one slide both steps leave index 0.
TEST(PresentEvents, NextAndPreviousStayWithinTheSlidesAndRedrawNothing) {
    struct Case {
        std::size_t count;
        std::size_t current;
        PresentEvent event;
        std::size_t after;
    };
    const Case cases[] = {
        {1, 0, PresentEvent::Next, 0},     {1, 0, PresentEvent::Previous, 0}, {3, 2, PresentEvent::Next, 2},
        {3, 2, PresentEvent::Previous, 1}, {3, 0, PresentEvent::Previous, 0}, {3, 0, PresentEvent::Next, 1},
    };
    for (const Case& c : cases) {
        AppHarness run;
        run.start();
        // A started app already has one slide, so count - 1 additions give the wanted total.
        for (std::size_t k = 1; k < c.count; ++k) run.act(panels::actions::Action::SlideNew);
        // Set once the slides exist, so that the index is valid, and before presenting, because a
        // presentation starts on the editor's current slide.
        run.document().current_slide = c.current;
        run.present(true);
        // Counted after the start, so that the redraws the start itself asks for don't hide one
        // made by the step.
        const std::size_t main_before = run.window(run.app->main_window()).redraw_requests;
        const std::size_t audience_before = run.window(run.app->audience()).redraw_requests;
        run.presenter_part().apply(c.event);
        ASSERT_TRUE(run.app->presentation());
        EXPECT_EQ(run.app->presentation()->current, c.after) << c.count << " " << c.current << " " << int(c.event);
        EXPECT_EQ(run.window(run.app->main_window()).redraw_requests, main_before);
        EXPECT_EQ(run.window(run.app->audience()).redraw_requests, audience_before);
    }
}

TEST_F(AppTest, ExitEndsThePresentationAndClosesTheAudienceWindow) {
    start();
    present(true);
    // The id is kept because app->audience() is empty after the exit, while the backend can still
    // look up the destroyed window by it.
    const platform::WindowId audience = app->audience()->window;
    const std::size_t main_before = window(app->main_window()).redraw_requests;
    presenter_part().apply(PresentEvent::Exit);
    app->after_event();
    EXPECT_FALSE(app->presentation());
    EXPECT_FALSE(app->audience());
    EXPECT_TRUE(backend.window(audience)->destroyed);
    const platform::HeadlessWindow& main = window(app->main_window());
    // Full screen on its display when the presentation started; left now.
    ASSERT_EQ(main.fullscreen_calls.size(), 2u);
    EXPECT_EQ(main.fullscreen_calls.back(), std::nullopt);
    // Unlike the two steps, leaving asks for one redraw of the main window.
    EXPECT_EQ(main.redraw_requests, main_before + 1);
}

TEST_F(AppTest, WithoutAPresentationStepsDoNothing) {
    start();
    const std::size_t before = window(app->main_window()).redraw_requests;
    for (PresentEvent event : {PresentEvent::Next, PresentEvent::Previous, PresentEvent::Exit}) {
        presenter_part().apply(event);
    }
    EXPECT_FALSE(app->presentation());
    // Leaving full screen is recorded as a call too, so an empty list also shows that Exit did not
    // try to leave.
    EXPECT_TRUE(window(app->main_window()).fullscreen_calls.empty());
    EXPECT_EQ(window(app->main_window()).redraw_requests, before);
}

}  // namespace
}  // namespace brivane::app
