#pragma once
// A chart axis's value range and its rounded ticks, and where a value falls on it.

#include <optional>
#include <vector>

#include "brivane-core/src/chart/axis.hpp"
#include "brivane-core/src/plane.hpp"

namespace brivane::render {

struct Scale {
    double min = 0;
    double max = 1;             // always above min
    std::vector<double> ticks;  // ascending

    bool operator==(const Scale&) const = default;
};

// The most intervals between ticks an axis gets, however long it is.
inline constexpr int most_intervals = 10;

// The axis's bounds where it sets them (a bound that is not finite counts as
// unset), else lo and hi; both kept within ±1e300, an empty range widened, then
// ticks at the smallest step of 1, 2 or 5 times a power of ten that makes at
// most `intervals` intervals (kept within 2 to most_intervals), as the format's
// readers choose it. Bounds the axis leaves free are moved out to the first and
// last tick, and a step further when not 0 and the data [lo, hi] reach within
// a twenty-first of the span from them.
Scale finish_scale(const chart::Axis& axis, double lo, double hi, int intervals);

// The value limited to the scale's range.
double clamp_to_scale(const Scale& scale, double value);

// Where a value lies across the plot (left to right) and up it (bottom to top).
double scale_x(const Rect& plot, const Scale& scale, double value);
double scale_y(const Rect& plot, const Scale& scale, double value);

}  // namespace brivane::render
