/*
 * Feeds resumes, window events, user events and wakes through one queue, drained by whichever
 * deliver finds no handler call running. The entry points wrap their argument in an Item for
 * deliver, which merges it through enqueue and hands it on through call. While HandlerCall holds
 * in_handler_ set, a nested deliver stops after queueing, and the outer loop picks the item up.
 */
#include "brivane-platform/src/dispatcher.hpp"

#include <algorithm>

#include "brivane-core/src/overloaded.hpp"

namespace brivane::platform {
namespace {

// Marks a handler call as running, also when the handler throws: otherwise every
// later event would wait for ever.
class HandlerCall {
public:
    explicit HandlerCall(bool& running) : running_(running) { running_ = true; }
    ~HandlerCall() { running_ = false; }
    HandlerCall(const HandlerCall&) = delete;
    HandlerCall& operator=(const HandlerCall&) = delete;

private:
    bool& running_;
};

template <class Kind>
bool both_are(const WindowEvent& a, const WindowEvent& b) {
    return std::holds_alternative<Kind>(a.value) && std::holds_alternative<Kind>(b.value);
}

}  // namespace

void Dispatcher::resume() { deliver(Resume{}); }

void Dispatcher::window_event(WindowId window, WindowEvent event) {
    deliver(Item(std::in_place_type<ForWindow>, window, std::move(event)));
}

void Dispatcher::user_event(UserEvent event) { deliver(std::move(event)); }

void Dispatcher::wake() {
    // Forgotten before delivery, so a wake that has to queue inside a nested loop leaves wake_due
    // false and is not queued a second time.
    deadline_.reset();
    deliver(Wake{});
}

std::optional<Instant> Dispatcher::about_to_wait() {
    if (in_handler_) return deadline_;
    const ControlFlow flow = [&] {
        HandlerCall running(in_handler_);
        return handler_.before_wait();
    }();
    const auto* until = std::get_if<ControlFlow::WaitUntil>(&flow.value);
    deadline_ = until ? std::optional(until->instant) : std::nullopt;
    return deadline_;
}

void Dispatcher::deliver(Item item) {
    enqueue(std::move(item));
    if (in_handler_) return;
    while (!waiting_.empty()) {
        Item next = std::move(waiting_.front());
        // Taken off the queue before the call: a redraw requested while this one is being handled
        // finds no queued twin and gets its own event.
        waiting_.pop_front();
        call(next);
    }
}

void Dispatcher::enqueue(Item item) {
    if (auto* incoming = std::get_if<ForWindow>(&item)) {
        const WindowEvent& event = incoming->event;
        if (std::holds_alternative<WindowEvent::RedrawRequested>(event.value)) {
            const bool owed = std::ranges::any_of(waiting_, [&](const Item& queued) {
                const auto* other = std::get_if<ForWindow>(&queued);
                return other && other->window == incoming->window &&
                       std::holds_alternative<WindowEvent::RedrawRequested>(other->event.value);
            });
            if (owed) return;
        }
        // Only the newest entry is compared, so order across kinds holds: move, key, move stays
        // three items, while move, move, key becomes two.
        if (!waiting_.empty()) {
            auto* last = std::get_if<ForWindow>(&waiting_.back());
            if (last && last->window == incoming->window &&
                (both_are<WindowEvent::CursorMoved>(last->event, event) ||
                 both_are<WindowEvent::Resized>(last->event, event))) {
                last->event = std::move(incoming->event);
                return;
            }
        }
    }
    waiting_.push_back(std::move(item));
}

// One flag spans all three handler calls, so events arriving during before_event or after_event
// are queued as well.
void Dispatcher::call(Item& item) {
    HandlerCall running(in_handler_);
    handler_.before_event();
    std::visit(Overloaded{
                   [&](Resume) { handler_.on_resume(); },
                   [&](ForWindow& e) { handler_.on_window_event(e.window, e.event); },
                   [&](UserEvent& e) { handler_.on_user_event(e); },
                   [&](Wake) { handler_.on_wake(); },
               },
               item);
    handler_.after_event();
}

}  // namespace brivane::platform
