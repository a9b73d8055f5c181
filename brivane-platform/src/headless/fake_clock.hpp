#pragma once
// A clock that moves only when told to, so that tests decide when a wait ends.

#include <chrono>

#include "brivane-platform/src/events.hpp"

namespace brivane::platform {

class FakeClock {
public:
    Instant now() const { return now_; }
    // Moves forward by `step` (a negative step does nothing: the clock is
    // monotonic).
    void advance(std::chrono::nanoseconds step) {
        if (step > std::chrono::nanoseconds::zero()) now_ += step;
    }
    // Moves forward to `instant` when it is later than now.
    void advance_to(Instant instant) {
        if (instant > now_) now_ = instant;
    }

private:
    // An hour after the clock's epoch, so that "an instant before now" exists.
    Instant now_ = Instant() + std::chrono::hours(1);
};

}  // namespace brivane::platform
