#include "brivane-render/src/chart/scale.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace brivane::render {
namespace {

constexpr double largest_bound = 1e300;
constexpr double target_tick_count = 5;
// Tolerance of tick comparisons, relative to the step or the range.
constexpr double tick_slack = 1e-9;
// Far more than any nice step gives: only a rounding accident could reach it.
constexpr std::size_t max_ticks = 1000;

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

}  // namespace

Scale finish_scale(const chart::Axis& axis, double lo, double hi) {
    const std::optional<double> set_min = finite_bound(axis.min);
    const std::optional<double> set_max = finite_bound(axis.max);
    Scale scale;
    scale.min = std::clamp(set_min.value_or(lo), -largest_bound, largest_bound);
    scale.max = std::clamp(set_max.value_or(hi), -largest_bound, largest_bound);
    if (scale.max <= scale.min) scale.max = scale.min + std::max(std::abs(scale.min), 1.0) * 0.5;

    const double raw = (scale.max - scale.min) / target_tick_count;
    // A range so narrow that its step underflows gets its two ends as ticks.
    const double step = raw > 0 && std::isfinite(raw) ? nice_step(raw) : 0;
    std::vector<double> ticks;
    if (step > 0 && std::isfinite(step)) ticks = step_ticks(scale.min, scale.max, step);
    if (ticks.empty()) {
        scale.ticks = {scale.min, scale.max};
        return scale;
    }

    if (!set_min) scale.min = ticks.front();
    if (!set_max) scale.max = ticks.back();
    const double slack = tick_slack * (scale.max - scale.min);
    for (double t : ticks) {
        if (t >= scale.min - slack && t <= scale.max + slack) scale.ticks.push_back(t);
    }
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
