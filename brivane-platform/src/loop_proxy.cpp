/*
 * Holds user events in a mutex-guarded deque, filled by threads that push and emptied oldest first
 * by the loop. wait sleeps on the condition variable that push and close both notify, and after
 * close the queue refuses events for good.
 */
#include "brivane-platform/src/loop_proxy.hpp"

namespace brivane::platform {

UserEventQueue::UserEventQueue(std::function<void()> wake) : wake_(std::move(wake)) {}

bool UserEventQueue::push(UserEvent event) {
    std::lock_guard lock(mutex_);
    if (closed_) return false;
    events_.push_back(std::move(event));
    queued_.notify_all();
    if (wake_) wake_();
    return true;
}

std::optional<UserEvent> UserEventQueue::pop() {
    std::lock_guard lock(mutex_);
    if (events_.empty()) return std::nullopt;
    UserEvent event = std::move(events_.front());
    events_.pop_front();
    return event;
}

bool UserEventQueue::empty() const {
    std::lock_guard lock(mutex_);
    return events_.empty();
}

void UserEventQueue::wait() const {
    std::unique_lock lock(mutex_);
    // The predicate is tested before sleeping, so an event queued earlier returns at once.
    queued_.wait(lock, [&] { return closed_ || !events_.empty(); });
}

void UserEventQueue::close() {
    std::lock_guard lock(mutex_);
    closed_ = true;
    events_.clear();
    wake_ = {};  // whatever it reaches may be gone after the loop
    queued_.notify_all();
}

}  // namespace brivane::platform
