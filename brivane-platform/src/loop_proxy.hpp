#pragma once
// Posting user events into the loop from any thread.

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "brivane-platform/src/events.hpp"

namespace brivane::platform {

// The user events waiting for a loop, in post order. Thread-safe. The backend
// owns it with its proxies; it pops on the main thread and closes it when its
// loop has returned.
class UserEventQueue {
public:
    // `wake` is called, with the queue's lock held, after each event is queued:
    // it must only interrupt the loop's sleep (g_main_context_wakeup), never
    // call back into the queue.
    explicit UserEventQueue(std::function<void()> wake = {});

    // False, and the event dropped, once the queue is closed.
    bool push(UserEvent event);
    std::optional<UserEvent> pop();
    bool empty() const;
    // Blocks until an event is queued or the queue is closed.
    void wait() const;
    // Refuses every later push and drops what is queued.
    void close();

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable queued_;
    std::deque<UserEvent> events_;
    std::function<void()> wake_;
    bool closed_ = false;
};

// A handle on a loop's queue: copyable, usable from any thread, valid after
// the backend is gone.
class LoopProxy {
public:
    explicit LoopProxy(std::shared_ptr<UserEventQueue> queue) : queue_(std::move(queue)) {}

    // Queues the event for the loop and wakes it. False once the loop's run
    // has returned: the event is dropped.
    bool post(UserEvent event) const { return queue_->push(std::move(event)); }

private:
    std::shared_ptr<UserEventQueue> queue_;
};

}  // namespace brivane::platform
