#pragma once
// The one caller of the Handler, shared by the backends.
//
// Modal dialogs run a nested loop inside the handler call that opened them, so
// the backend keeps receiving window events, user events and wakes while the
// handler is still running. Handing them over then would re-enter the
// application in the middle of a flow. The dispatcher queues instead: anything
// arriving while the handler runs waits and is delivered, in arrival order,
// once the call returns. A pointer move or a resize that follows another of its
// kind for the same window replaces it; a window owes at most one redraw.
//
// It also keeps the wait policy: the instant of the last ControlFlow::WaitUntil,
// which the backend's loop watches (wake_due, wake) and sleeps towards
// (about_to_wait).

#include <deque>
#include <optional>
#include <utility>
#include <variant>

#include "brivane-platform/src/events.hpp"
#include "brivane-platform/src/handler.hpp"

namespace brivane::platform {

class Dispatcher {
public:
    explicit Dispatcher(Handler& handler) : handler_(handler) {}
    Dispatcher(const Dispatcher&) = delete;
    Dispatcher& operator=(const Dispatcher&) = delete;

    void resume();
    void window_event(WindowId window, WindowEvent event);
    void user_event(UserEvent event);

    // The instant asked for has come and its wake is not delivered yet.
    bool wake_due(Instant now) const { return deadline_ && now >= *deadline_; }
    // Delivers the wake of the instant asked for and forgets the instant; one
    // instant gives one wake.
    void wake();

    // Nothing is pending and the loop is about to sleep. Asks before_wait,
    // except while the handler runs (a nested loop): the instant the loop may
    // sleep until, none for "until the next event". The backend checks
    // wake_due first: a passed instant is woken before the handler is asked
    // again.
    std::optional<Instant> about_to_wait();

    // A handler call is running.
    bool in_handler() const { return in_handler_; }

private:
    struct Resume {};
    struct Wake {};
    struct ForWindow {
        WindowId window;
        WindowEvent event;
    };
    using Item = std::variant<Resume, ForWindow, UserEvent, Wake>;

    void deliver(Item item);
    void enqueue(Item item);
    void call(Item& item);

    Handler& handler_;
    std::deque<Item> waiting_;
    bool in_handler_ = false;
    std::optional<Instant> deadline_;
};

}  // namespace brivane::platform
