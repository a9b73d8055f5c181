#pragma once
// What the event loop calls. One object, the application, handles everything;
// it is only ever called through a Dispatcher, on the main thread, one call at
// a time: a call that runs a nested loop (a modal dialog) is never re-entered.

#include "brivane-platform/src/events.hpp"

namespace brivane::platform {

class Handler {
public:
    virtual ~Handler() = default;

    // The loop has started; called once, before any other call.
    virtual void on_resume() = 0;
    virtual void on_window_event(WindowId window, const WindowEvent& event) = 0;
    virtual void on_user_event(const UserEvent& event) = 0;
    // The instant of the last ControlFlow::WaitUntil was reached (once per instant).
    virtual void on_wake() = 0;
    // Nothing is pending and the loop is about to sleep: how long it may.
    virtual ControlFlow before_wait() = 0;
    // The start of every delivery above (not of before_wait), before the call.
    virtual void before_event() {}
    // The end of every delivery above (not of before_wait): what each event
    // may have changed is brought to the windows here, once.
    virtual void after_event() {}
};

}  // namespace brivane::platform
