#pragma once
// The present module: the running presentation.

#include <cstddef>

#include "brivane-app/src/platform/events.hpp"

namespace brivane::app::present {

// A running presentation. Stands in for the presentation's session until the
// presenter view arrives, with only what the application reads of it.
struct Session {
    std::size_t current = 0;  // index of the slide shown, below `count`
    std::size_t count = 1;    // slides in the deck when it started, at least 1
    platform::Instant start;  // when it started; the presenter clock counts from it
};

}  // namespace brivane::app::present
