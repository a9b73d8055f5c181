#pragma once
// Counts the clicks of a multiple click: 2 is a double click, 3 a triple.

#include <chrono>
#include <cstdint>
#include <optional>

namespace brivane::ui::text_edit {

struct ClickCounter {
    // Clicks further apart than this start a new series.
    static constexpr std::chrono::milliseconds series_gap{400};

    std::optional<std::chrono::steady_clock::time_point> last;
    double x = 0;
    double y = 0;
    std::uint32_t count = 0;

    // Counts a click at `now` and (x, y): one more than the last when it came
    // at most 400 whole milliseconds ago (a clock that went backwards counts as
    // 0) and at most `max_distance` away, else 1.
    std::uint32_t register_click(std::chrono::steady_clock::time_point now, double x, double y,
                                 double max_distance);
};

}  // namespace brivane::ui::text_edit
