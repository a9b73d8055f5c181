// The dispatcher's guard and wait policy, driven through the headless backend
// the way a modal dialog drives them in the real loop.

#include <gtest/gtest.h>

#include "brivane-platform/src/dispatcher.hpp"
#include "brivane-platform/src/headless/headless_backend.hpp"
#include "brivane-platform/tests/support/recording_handler.hpp"

namespace brivane::platform {
namespace {

using namespace std::chrono_literals;
using test::RecordingHandler;
using Calls = std::vector<std::string>;

// Gives each test a started backend with one 800 by 600 window. The calls caused by the start and
// by the first pump are thrown away, so a test compares only the calls it brings about itself.
class DispatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        backend_.start(handler_);
        window_ = *backend_.create_window({.title = "Brivane", .width = 800, .height = 600});
        backend_.pump();
        handler_.take();
    }

    HeadlessBackend backend_;
    RecordingHandler handler_;
    WindowId window_;
};

// Menu file.save makes the handler open a message box from within its own call. The script
// callback then injects, posts, asks for redraws and moves the clock while that call is still on
// the stack.
TEST_F(DispatcherTest, WhatADialogLetsThroughWaitsForTheHandlerToReturn) {
    // The pump asks before_wait and so hands over an instant 100 ms ahead. Setting the flow back
    // to Wait changes only the next answer, so that instant is still armed when the dialog opens.
    handler_.flow = {ControlFlow::WaitUntil{backend_.now() + 100ms}};
    backend_.pump();
    handler_.flow = {ControlFlow::Wait{}};

    backend_.script({[&](HeadlessBackend& backend, const DialogRequest&) {
        backend.inject(window_, {WindowEvent::Resized{{400, 300}}});
        backend.inject(window_, {WindowEvent::Resized{{500, 350}}});
        backend.proxy().post({UserEvent::Menu{"edit.undo"}});
        backend.request_redraw(window_);
        backend.inject(window_, {WindowEvent::CursorMoved{1, 2}});
        backend.inject(window_, {WindowEvent::CursorMoved{3, 4}});
        backend.request_redraw(window_);
        // 200 ms goes past the armed instant, so the wake falls due while file.save is still being
        // handled.
        backend.clock().advance(200ms);
        return DialogAnswer{DialogAnswer::Button{1}};
    }});
    handler_.react = [&](const std::string& call) {
        if (call != "Menu file.save") return;
        const MessageAnswer answer = backend_.message_box({MessageLevel::Warning, "Q", "?", {"Oui", "Non"}});
        std::string line = "answered ";
        // 99 stands for a box closed without an answer and cannot be mistaken for one of the two
        // button indexes.
        line += std::to_string(answer.value_or(99));
        handler_.calls.push_back(line);
    };
    backend_.proxy().post({UserEvent::Menu{"file.save"}});
    backend_.pump();

    // A depth of 1 shows that nothing reached the handler inside the open call. Size 400x300 gives
    // way to 500x350 and position 1,2 to 3,4, while the two redraw requests become one
    // RedrawRequested after the other events, with the wake last.
    EXPECT_EQ(handler_.max_depth, 1);
    EXPECT_EQ(handler_.calls, (Calls{"Menu file.save", "answered 1", "w1 Resized 500x350", "Menu edit.undo",
                                     "w1 CursorMoved 3,4", "w1 RedrawRequested", "wake"}));
    EXPECT_EQ(backend_.unexpected_dialogs(), 0u);
}

// Drives a bare Dispatcher. Everything sent from within the reaction to Menu start arrives while
// the handler is busy, so it is queued and coalesced, then delivered when that call returns.
TEST(Dispatcher, CoalescesOnlyNeighbouringMovesAndResizesOfOneWindow) {
    RecordingHandler handler;
    Dispatcher dispatcher(handler);
    const WindowId a{1}, b{2};
    const auto moved = [](double x) { return WindowEvent{WindowEvent::CursorMoved{x, 0}}; };
    const auto resized = [](std::uint32_t w) { return WindowEvent{WindowEvent::Resized{{w, 10}}}; };
    handler.react = [&](const std::string& call) {
        if (call != "Menu start") return;
        dispatcher.window_event(a, moved(1));
        dispatcher.window_event(a, moved(2));  // replaces 1
        dispatcher.window_event(b, moved(3));  // another window: kept
        dispatcher.window_event(a, moved(4));  // not next to 2: kept
        dispatcher.window_event(a, resized(5));
        dispatcher.window_event(a, resized(6));  // replaces 5
        dispatcher.window_event(a, {WindowEvent::RedrawRequested{}});
        dispatcher.window_event(a, moved(7));
        dispatcher.window_event(a, {WindowEvent::RedrawRequested{}});  // owed already
        dispatcher.window_event(b, {WindowEvent::RedrawRequested{}});
        dispatcher.user_event({UserEvent::OpenFiles{}});
        // Asked from a nested loop: the handler is not asked.
        EXPECT_EQ(dispatcher.about_to_wait(), std::nullopt);
    };
    dispatcher.user_event({UserEvent::Menu{"start"}});

    EXPECT_EQ(handler.max_depth, 1);
    EXPECT_EQ(handler.before_waits, 0u);
    // Eleven events go in and eight come out after Menu start: move 1, resize 5 and the second
    // redraw of window 1 are gone. That window's redraw keeps its first place, ahead of move 7,
    // which shows that order is not traded for coalescing.
    EXPECT_EQ(handler.calls, (Calls{"Menu start", "w1 CursorMoved 2,0", "w2 CursorMoved 3,0", "w1 CursorMoved 4,0",
                                    "w1 Resized 6x10", "w1 RedrawRequested", "w1 CursorMoved 7,0",
                                    "w2 RedrawRequested", "OpenFiles"}));
}

TEST_F(DispatcherTest, EveryDeliveryEndsWithItsAfterEventBeforeTheNextIsDelivered) {
    handler_.write_afters = true;
    // What the end step itself asks for waits like anything else posted during a call.
    handler_.react = [&](const std::string& call) {
        // A size of 2 picks out the first after_event, just behind Menu file.new. Without this
        // condition the after_event of each redraw would ask for another one and the pump would
        // not come to rest.
        if (call == "after_event" && handler_.calls.size() == 2) backend_.request_redraw(window_);
    };
    backend_.proxy().post({UserEvent::Menu{"file.new"}});
    backend_.inject(window_, {WindowEvent::CursorMoved{1, 2}});
    backend_.pump();

    EXPECT_EQ(handler_.max_depth, 1);
    // The redraw asked for in the first after_event comes behind the cursor move, which was
    // already pending.
    EXPECT_EQ(handler_.calls, (Calls{"Menu file.new", "after_event", "w1 CursorMoved 1,2", "after_event",
                                     "w1 RedrawRequested", "after_event"}));
}

// before_event and after_event bracket each delivery separately, while before_wait stands alone at
// the end because it is a question to the handler and not an event.
TEST_F(DispatcherTest, EveryDeliveryStartsWithItsBeforeEventAndTheWaitHasNone) {
    handler_.write_befores = true;
    handler_.write_afters = true;
    handler_.write_waits = true;
    backend_.proxy().post({UserEvent::Menu{"file.new"}});
    backend_.inject(window_, {WindowEvent::CursorMoved{1, 2}});
    backend_.pump();

    EXPECT_EQ(handler_.calls, (Calls{"before_event", "Menu file.new", "after_event", "before_event",
                                     "w1 CursorMoved 1,2", "after_event", "before_wait"}));
}

TEST(Dispatcher, AHandlerThatThrowsDoesNotLeaveEventsWaitingForEver) {
    RecordingHandler handler;
    Dispatcher dispatcher(handler);
    handler.react = [](const std::string& call) {
        if (call == "Menu boom") throw std::runtime_error("boom");
    };
    EXPECT_THROW(dispatcher.user_event({UserEvent::Menu{"boom"}}), std::runtime_error);
    // The busy mark has to be cleared while the exception unwinds; otherwise Menu after would be
    // queued behind a call that has already ended.
    EXPECT_FALSE(dispatcher.in_handler());
    dispatcher.user_event({UserEvent::Menu{"after"}});
    EXPECT_EQ(handler.calls, (Calls{"Menu boom", "Menu after"}));
}

// Starts each test with an instant 530 ms ahead already handed over, and with before_wait written
// among the calls.
class WaitPolicy : public DispatcherTest {
protected:
    void SetUp() override {
        DispatcherTest::SetUp();
        handler_.write_waits = true;
        deadline_ = backend_.now() + 530ms;
        handler_.flow = {ControlFlow::WaitUntil{deadline_}};
        // Asked again before the instant, the handler keeps it; once woken it
        // waits for events only.
        handler_.react = [&](const std::string& call) {
            if (call == "wake") handler_.flow = {ControlFlow::Wait{}};
        };
        backend_.pump();
        handler_.take();
    }

    Instant deadline_;
};

TEST_F(WaitPolicy, WakesOnceWhenTheInstantIsReachedNeverBefore) {
    backend_.clock().advance_to(deadline_ - 1ms);
    backend_.pump();
    EXPECT_EQ(handler_.take(), (Calls{"before_wait"}));

    backend_.clock().advance(1ms);
    backend_.pump();
    EXPECT_EQ(handler_.take(), (Calls{"wake", "before_wait"}));

    // The wake switched the flow to Wait, so another second on the clock brings no second wake.
    backend_.clock().advance(1s);
    backend_.pump();
    EXPECT_EQ(handler_.take(), (Calls{"before_wait"}));
}

// The new reaction replaces the fixture's, so it repeats the switch to Wait. The 2 s spent in Menu
// slow pass the 530 ms instant, and the wake comes before the next before_wait.
TEST_F(WaitPolicy, AnInstantPassedDuringAHandlerCallIsWokenBeforeTheHandlerIsAskedAgain) {
    handler_.react = [&](const std::string& call) {
        if (call == "Menu slow") backend_.clock().advance(2s);
        if (call == "wake") handler_.flow = {ControlFlow::Wait{}};
    };
    backend_.proxy().post({UserEvent::Menu{"slow"}});
    backend_.pump();
    EXPECT_EQ(handler_.take(), (Calls{"Menu slow", "wake", "before_wait"}));
}

TEST_F(WaitPolicy, AnInstantAlreadyPastWhenAskedForIsWokenWithoutWaiting) {
    handler_.flow = {ControlFlow::WaitUntil{backend_.now() - 1ms}};
    backend_.proxy().post({UserEvent::Menu{"x"}});
    // This pump delivers Menu x and only learns of the past instant from before_wait at its end;
    // the wake comes with the second pump.
    backend_.pump();
    backend_.pump();
    EXPECT_EQ(handler_.take(), (Calls{"Menu x", "before_wait", "wake", "before_wait"}));
}

}  // namespace
}  // namespace brivane::platform
