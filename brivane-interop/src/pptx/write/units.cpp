/*
 * Scales measures in double, rounds them through one function and applies limits to the resulting
 * integer.
 */
#include "brivane-interop/src/pptx/write/units.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace brivane::interop::write {

std::int64_t round_half_away(double value) {
    // 2^63 is exact in a double; every double below it rounds to a value that fits.
    constexpr double two_63 = 9223372036854775808.0;
    // NaN fails both comparisons below, so without this test it would reach the cast.
    if (std::isnan(value)) return 0;
    if (value >= two_63) return std::numeric_limits<std::int64_t>::max();
    if (value <= -two_63) return std::numeric_limits<std::int64_t>::min();
    return std::int64_t(std::round(value));
}

// At 2 units per point a length of 3 gives 1.5 points, or 19050.
std::int64_t emu(double length, double px_per_pt) { return round_half_away(length / px_per_pt * 12700.0); }

std::int64_t emu_extent(double length, double px_per_pt) {
    return std::max<std::int64_t>(emu(length, px_per_pt), 0);
}

std::int64_t font_size_hundredths(float size, double px_per_pt) {
    constexpr std::int64_t smallest = 100;
    constexpr std::int64_t largest = 400000;
    // Clamping after rounding lets an infinite size, already saturated, end at 400000.
    return std::clamp(round_half_away(double(size) / px_per_pt * 100.0), smallest, largest);
}

std::int64_t angle_60000ths(double degrees) { return round_half_away(degrees * 60000.0); }

std::int64_t share_100000ths(double share) { return round_half_away(share * 100000.0); }

// Zero over zero is NaN and gives 0.
std::int64_t adjustment(double length, double reference) { return share_100000ths(length / reference); }

std::string decimal(std::int64_t value) {
    // The longest value takes 20 characters with its sign. to_chars adds no terminator, so the
    // string is built from its end pointer.
    char text[24];
    return {text, std::to_chars(text, text + sizeof text, value).ptr};
}

}  // namespace brivane::interop::write
