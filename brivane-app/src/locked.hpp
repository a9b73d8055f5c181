#pragma once
// A process-wide value behind its own mutex, for what the system's hooks share
// with the loop from outside the program's own objects.

#include <mutex>
#include <utility>

namespace brivane::app {

template <class T>
class Locked {
public:
    constexpr Locked() = default;
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

    // Calls `use` with the value while holding the lock and answers what it
    // answers. Keep it short: never post into the loop or call the system
    // from it, and never take another Locked inside.
    template <class Use>
    decltype(auto) with(Use&& use) {
        std::lock_guard lock(mutex_);
        return std::forward<Use>(use)(value_);
    }

private:
    std::mutex mutex_;
    T value_{};
};

}  // namespace brivane::app
