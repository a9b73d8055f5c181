/*
 * Works out the caret's blink from two instants alone, with no state kept between calls.
 */
#include "brivane-app/src/main/caret_blink.hpp"

namespace brivane::app {

std::chrono::milliseconds whole_ms_between(platform::Instant since, platform::Instant now) {
    if (now <= since) return std::chrono::milliseconds::zero();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now - since);
}

bool caret_visible(platform::Instant blink_epoch, platform::Instant now) {
    // At 1100 ms, two whole periods have passed, so the caret shows.
    return whole_ms_between(blink_epoch, now) / caret_blink_period % 2 == 0;
}

}  // namespace brivane::app
