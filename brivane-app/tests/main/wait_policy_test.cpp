// When the loop wakes by itself: caret blink edges and the presenter clock.

#include <chrono>
#include <optional>

#include <gtest/gtest.h>

#include "brivane-app/src/main/wait_policy.hpp"
#include "brivane-app/tests/main/app_fixture.hpp"

namespace brivane::app {
namespace {

using namespace std::chrono_literals;
using platform::ControlFlow;
using platform::Instant;

const Instant t0 = Instant() + 1h;

TEST(WaitPolicyFunction, WakesAtTheNextCaretEdgeOrPresenterSecond) {
    struct Case {
        bool caret;
        std::chrono::microseconds since_epoch;
        std::optional<std::chrono::microseconds> since_start;  // an audience window exists
        std::optional<std::chrono::milliseconds> wake;          // none: wait for the next event
    };
    // A caret edge falls every 530 ms since the blink epoch: 1234 ms is 174 ms into its third
    // interval, and 530 - 174 leaves 356. The presenter wakes at whole seconds since the start:
    // 62'999 ms leaves 1. Times are first cut to whole milliseconds, so 529'900 us counts as 529,
    // and 1'000'400 us as 1000, with a full second to go. With both, the caret's edge is used even
    // when the presenter's comes sooner: 356 ms, not 1 ms.
    const Case cases[] = {
        {true, 0ms, std::nullopt, 530ms},
        {true, 529ms, std::nullopt, 1ms},
        {true, 530ms, std::nullopt, 530ms},
        {true, 1234ms, std::nullopt, 356ms},
        {true, 529'900us, std::nullopt, 1ms},  // whole milliseconds count
        {false, 1234ms, 0ms, 1000ms},
        {false, 0ms, 999ms, 1ms},
        {false, 0ms, 62'999ms, 1ms},
        {false, 0ms, 1'000'400us, 1000ms},
        {true, 1234ms, 999ms, 356ms},  // the caret wins
        {false, 1234ms, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const Instant now = t0 + 10s;
        std::optional<Instant> start;
        if (c.since_start) start = now - *c.since_start;
        const ControlFlow expected = c.wake ? ControlFlow{ControlFlow::WaitUntil{now + *c.wake}}
                                            : ControlFlow{ControlFlow::Wait{}};
        EXPECT_EQ(wait_policy(c.caret, now - c.since_epoch, start, now), expected)
            << c.caret << " " << c.since_epoch.count() << "us";
    }
}

// Every open text field shows a caret; a presentation needs an audience window
// for its clock to tick.
TEST_F(AppTest, TheOpenFieldsDecideTheWait) {
    start();
    const Instant now = backend.now();
    // The fake clock stands still during this test, so each field opened below gives the same
    // edge, a full 530 ms away.
    const ControlFlow caret{ControlFlow::WaitUntil{now + 530ms}};
    EXPECT_EQ(app->before_wait(), ControlFlow{ControlFlow::Wait{}});

    panels().inspector.begin_notes_edit(text_cx(), "", 1);
    EXPECT_EQ(app->before_wait(), caret);
    // Each field is closed before the next opens, so that each check rests on one field alone.
    panels().inspector.notes_editor.reset();
    panels().inspector.color_picker = panels::color_picker::ColorPicker::make(text_cx(), {}, {}, 200, 1);
    EXPECT_EQ(app->before_wait(), caret);
    panels().inspector.color_picker.reset();
    panels().inspector.font_picker = panels::font_picker::FontPicker::make(text_cx(), {}, 200, 1);
    EXPECT_EQ(app->before_wait(), caret);
    panels().inspector.font_picker.reset();
    panels().chart_data.emplace();
    EXPECT_EQ(app->before_wait(), caret);
    panels().chart_data.reset();
    document().text_edit.emplace();
    EXPECT_EQ(app->before_wait(), caret);
    document().text_edit.reset();

    present(false);
    EXPECT_EQ(app->before_wait(), ControlFlow{ControlFlow::Wait{}});
    // Ends the first presentation, so that the next one starts with its audience window at the
    // unmoved clock and has a whole second to wait.
    presenter_part().toggle();
    present(true);
    EXPECT_EQ(app->before_wait(), ControlFlow{ControlFlow::WaitUntil{now + 1000ms}});
}

// On the fake clock: nothing a millisecond early, one wake and one redraw of
// each window at the edge.
TEST_F(AppTest, TheWakeRedrawsBothWindowsAtItsInstant) {
    start();
    present(true);
    backend.clock().advance(250ms);
    backend.pump();
    // Counted after the pump, so that redraws asked for while the windows opened are left out. The
    // clock is now 250 ms into the presentation; 749 more make 999, one short of the edge.
    const std::size_t main_before = window(app->main_window()).redraw_requests;
    const std::size_t audience_before = window(app->audience()).redraw_requests;

    backend.clock().advance(749ms);
    backend.pump();
    EXPECT_EQ(window(app->main_window()).redraw_requests, main_before);
    EXPECT_EQ(window(app->audience()).redraw_requests, audience_before);

    backend.clock().advance(1ms);
    backend.pump();
    EXPECT_EQ(window(app->main_window()).redraw_requests, main_before + 1);
    EXPECT_EQ(window(app->audience()).redraw_requests, audience_before + 1);
}

}  // namespace
}  // namespace brivane::app
