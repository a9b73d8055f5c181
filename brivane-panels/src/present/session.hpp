#pragma once
// The present module: the running presentation and its clock.

#include <chrono>
#include <cstddef>
#include <string>

namespace brivane::panels::present {

// A running presentation. The slide count is fixed when it starts: the
// document cannot change while it runs.
struct Session {
    using Instant = std::chrono::steady_clock::time_point;

    std::size_t current = 0;  // index of the slide shown, below `count`
    std::size_t count = 1;    // slides in the deck when it started, at least 1
    Instant start;            // when it started; the presenter clock counts from it

    // A presentation starting now on the editor's slide: count = max(deck
    // slides, 1), current = min(editor index, count − 1), start = now.
    static Session begin(std::size_t deck_slides, std::size_t editor_index, Instant now);

    // The presenter clock: "{:02}:{:02}" of the whole seconds elapsed since
    // `start`, minutes and seconds, minutes never wrapped into hours (125:00
    // after 2 h 5 min). An instant before `start` reads 00:00.
    std::string chrono(Instant now) const;
};

}  // namespace brivane::panels::present
