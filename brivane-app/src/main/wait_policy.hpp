#pragma once
// How long the loop may sleep: nothing is drawn continuously, the application
// wakes by itself only for the text caret's blink and the presenter clock.

#include <optional>

#include "brivane-app/src/main/caret_blink.hpp"
#include "brivane-platform/src/events.hpp"

namespace brivane::app {

// While a caret shows, wake at the next blink edge counted from `blink_epoch`
// (whole milliseconds); else, while a presentation shows its presenter clock
// (`presenter_start`, given only when an audience window exists), at the next
// whole second since it started; else sleep until the next event. The caret
// wins over the clock.
platform::ControlFlow wait_policy(bool caret_showing, platform::Instant blink_epoch,
                                  std::optional<platform::Instant> presenter_start, platform::Instant now);

}  // namespace brivane::app
