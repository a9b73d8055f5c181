#pragma once
// The text caret's blink: it shows for one period, then hides for one,
// counted from an epoch that typing and caret moves reset.

#include <chrono>

#include "brivane-platform/src/events.hpp"

namespace brivane::app {

inline constexpr std::chrono::milliseconds caret_blink_period{530};

// Whole milliseconds from `since` to `now`; none when `now` is not later.
std::chrono::milliseconds whole_ms_between(platform::Instant since, platform::Instant now);

// The caret shows while the number of whole periods elapsed since the epoch
// is even: 0–529 ms shown, 530–1059 ms hidden, and so on.
bool caret_visible(platform::Instant blink_epoch, platform::Instant now);

}  // namespace brivane::app
