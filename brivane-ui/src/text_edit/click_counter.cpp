/*
 * Decides whether a click continues the series of the one before it, measuring time and distance
 * from that last click and not from the first.
 */
#include "brivane-ui/src/text_edit/click_counter.hpp"

#include <cmath>

namespace brivane::ui::text_edit {

std::uint32_t ClickCounter::register_click(std::chrono::steady_clock::time_point now, double at_x, double at_y,
                                           double max_distance) {
    bool continues = false;
    if (last) {
        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(now - *last);
        // The cast drops fractions, so a gap of 400.9 ms counts as 400 and still continues.
        const auto whole = elapsed.count() < 0 ? std::chrono::milliseconds{0} : elapsed;
        continues = whole <= series_gap && std::hypot(at_x - x, at_y - y) <= max_distance;
    }
    count = continues ? count + 1 : 1;
    last = now;
    x = at_x;
    y = at_y;
    return count;
}

}  // namespace brivane::ui::text_edit
