// The running presentation: where it starts and what its clock reads.

#include "brivane-panels/src/present/session.hpp"

#include <chrono>
#include <string>

#include <gtest/gtest.h>

namespace brivane::panels::present {
namespace {

using namespace std::chrono_literals;

TEST(Session, StartsOnTheEditorsSlideWithinAtLeastOneSlide) {
    struct Case {
        std::size_t deck_slides, editor_index, count, current;
    };
    const Case cases[] = {
        {5, 2, 5, 2},
        {5, 4, 5, 4},  // the last slide
        {5, 9, 5, 4},  // an index past the end
        {0, 0, 1, 0},  // a deck without slides still counts one
        {0, 3, 1, 0},
    };
    const Session::Instant now = Session::Instant{} + 42s;
    for (const Case& c : cases) {
        const Session session = Session::begin(c.deck_slides, c.editor_index, now);
        EXPECT_EQ(session.count, c.count) << c.deck_slides << " " << c.editor_index;
        EXPECT_EQ(session.current, c.current) << c.deck_slides << " " << c.editor_index;
        EXPECT_EQ(session.start, now);
    }
}

TEST(Session, TheClockCountsWholeMinutesAndSecondsWithoutWrappingIntoHours) {
    const std::pair<std::chrono::nanoseconds, std::string> cases[] = {
        {0s, "00:00"},
        {999ms, "00:00"},  // whole seconds only
        {59s, "00:59"},
        {60s, "01:00"},
        {61min + 5s, "61:05"},
        {2h + 5min, "125:00"},
        {1000h + 59s + 999ms, "60000:59"},
        {-3s, "00:00"},  // an instant before the start
    };
    Session session;
    session.start = Session::Instant{} + 1000h;
    for (const auto& [elapsed, text] : cases) {
        EXPECT_EQ(session.chrono(session.start + elapsed), text) << elapsed.count();
    }
}

}  // namespace
}  // namespace brivane::panels::present
