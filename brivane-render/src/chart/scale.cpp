#include "brivane-render/src/chart/scale.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace brivane::render {
namespace {

constexpr double largest_bound = 1e300;
constexpr int fewest_intervals = 2;
// Tolerance of tick comparisons, relative to the step or the range.
constexpr double tick_slack = 1e-9;
// Far more than any nice step gives: only a rounding accident could reach it.
constexpr std::size_t max_ticks = 1000;
// Data reaching past this share of the span from a free bound's far side get
// one step more room there, so that no value sits on the plot's edge.
constexpr double close_to_border = 20.0 / 21.0;

// A bound that is not finite would poison every coordinate: it counts as unset.
std::optional<double> finite_bound(const std::optional<double>& bound) {
    if (bound && std::isfinite(*bound)) return bound;
    return std::nullopt;
}

// 1, 2, 5 or 10 times the power of ten at or below the raw step.
double nice_step(double raw) {
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double f = raw / magnitude;
    const double factor = f <= 1 ? 1 : f <= 2 ? 2 : f <= 5 ? 5 : 10;
    return magnitude * factor;
}

// The nice step after `step`: 1 → 2 → 5 → 10.
double next_step(double step) { return nice_step(step * 1.5); }

// Multiples of the step from the one at or below min to the first at or above
// max. Each is computed from the first, so that errors do not add up.
std::vector<double> step_ticks(double min, double max, double step) {
    const double first = step * std::floor(min / step);
    std::vector<double> ticks;
    if (!std::isfinite(first)) return ticks;
    const double limit = max - tick_slack * step;
    for (std::size_t k = 0; k < max_ticks; ++k) {
        ticks.push_back(first + double(k) * step);
        if (!(ticks.back() < limit)) break;
    }
    return ticks;
}

// Ticks at `step` over the scale, its free bounds moved out to the first and
// last tick, and one tick further where the data [lo, hi] come close to one
// that is not 0.
Scale stepped(Scale scale, double step, double lo, double hi, bool free_min, bool free_max) {
    std::vector<double> ticks = step_ticks(scale.min, scale.max, step);
    if (ticks.empty()) return scale;
    if (free_min) {
        scale.min = ticks.front();
        if (scale.min != 0 && (scale.max - lo) / (scale.max - scale.min) > close_to_border) {
            scale.min -= step;
            ticks.insert(ticks.begin(), scale.min);
        }
    }
    if (free_max) {
        scale.max = ticks.back();
        if (scale.max != 0 && (hi - scale.min) / (scale.max - scale.min) > close_to_border) {
            scale.max += step;
            ticks.push_back(scale.max);
        }
    }
    const double slack = tick_slack * (scale.max - scale.min);
    for (double t : ticks) {
        if (t >= scale.min - slack && t <= scale.max + slack) scale.ticks.push_back(t);
    }
    return scale;
}

}  // namespace

Scale finish_scale(const chart::Axis& axis, double lo, double hi, int intervals) {
    intervals = std::clamp(intervals, fewest_intervals, most_intervals);
    const std::optional<double> set_min = finite_bound(axis.min);
    const std::optional<double> set_max = finite_bound(axis.max);
    Scale scale;
    scale.min = std::clamp(set_min.value_or(lo), -largest_bound, largest_bound);
    scale.max = std::clamp(set_max.value_or(hi), -largest_bound, largest_bound);
    if (scale.max <= scale.min) scale.max = scale.min + std::max(std::abs(scale.min), 1.0) * 0.5;

    const double raw = (scale.max - scale.min) / double(intervals);
    // A range so narrow that its step underflows gets its two ends as ticks.
    double step = raw > 0 && std::isfinite(raw) ? nice_step(raw) : 0;
    // The smallest step that leaves at most `intervals` intervals once the free
    // bounds are rounded out; each step is at least twice the one before.
    for (; step > 0 && std::isfinite(step); step = next_step(step)) {
        const Scale done = stepped(scale, step, lo, hi, !set_min, !set_max);
        if (done.ticks.empty()) break;
        if (std::floor((done.max - done.min) / step + tick_slack) <= double(intervals)) return done;
    }
    scale.ticks = {scale.min, scale.max};
    return scale;
}

double clamp_to_scale(const Scale& scale, double value) { return std::clamp(value, scale.min, scale.max); }

double scale_x(const Rect& plot, const Scale& scale, double value) {
    return plot.x + plot.w * (value - scale.min) / (scale.max - scale.min);
}

double scale_y(const Rect& plot, const Scale& scale, double value) {
    return plot.y + plot.h - plot.h * (value - scale.min) / (scale.max - scale.min);
}

}  // namespace brivane::render
