/*
 * Chooses the loop's next wake-up, counting edges from a fixed start so that late wake-ups add no
 * drift.
 */
#include "brivane-app/src/main/wait_policy.hpp"

namespace brivane::app {
namespace {

using std::chrono::milliseconds;

// The wake `period` minus the time already spent in the current one.
platform::ControlFlow wake_at_next_edge(platform::Instant since, platform::Instant now, milliseconds period) {
    // With 2300 ms elapsed and a 1000 ms period, the remainder 300 puts the wake 700 ms ahead;
    // exactly on an edge it is a full period ahead.
    return {platform::ControlFlow::WaitUntil{now + (period - whole_ms_between(since, now) % period)}};
}

}  // namespace

platform::ControlFlow wait_policy(bool caret_showing, platform::Instant blink_epoch,
                                  std::optional<platform::Instant> presenter_start, platform::Instant now) {
    if (caret_showing) return wake_at_next_edge(blink_epoch, now, caret_blink_period);
    if (presenter_start) return wake_at_next_edge(*presenter_start, now, std::chrono::seconds(1));
    return {platform::ControlFlow::Wait{}};
}

}  // namespace brivane::app
