/*
 * Turns numbers into chart text, with format_number as the one place where rounding happens. Tick
 * labels first settle a shared count of decimals: tick_decimals derives it from the first step,
 * then raises it by formatting neighbouring ticks and comparing the texts. Value labels skip that
 * and take their count from the chart's settings.
 */
#include "brivane-render/src/chart/number_format.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

namespace brivane::render {
namespace {

constexpr int max_decimals = 255;
// A sign, the 309 digits of the largest double, the point and the decimals.
constexpr std::size_t max_length = 1 + 309 + 1 + max_decimals;
constexpr int max_tick_decimals = 6;
// Tolerance of a step's last digit, against the rounding of tick arithmetic.
constexpr double digit_slack = 1e-9;

bool near_whole(double v) { return std::abs(v - std::round(v)) < digit_slack; }

bool neighbours_differ(const std::vector<double>& ticks, int decimals) {
    for (std::size_t i = 1; i < ticks.size(); ++i) {
        if (format_number(decimals, ticks[i - 1]) == format_number(decimals, ticks[i])) return false;
    }
    return true;
}

}  // namespace

std::string format_number(int decimals, double value) {
    std::array<char, max_length + 1> buffer;
    // The clamp is what keeps the text within the buffer: a request for 300 decimals becomes 255,
    // a negative one 0.
    const int precision = std::clamp(decimals, 0, max_decimals);
    const auto [end, error] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, precision);
    if (error != std::errc{}) return {};
    return {buffer.data(), end};
}

int tick_decimals(const std::vector<double>& ticks) {
    const double step = ticks.size() >= 2 ? ticks[1] - ticks[0] : 1;
    int decimals = 0;
    double shifted = step;  // the step with its point moved `decimals` places right
    // A step of 0.25 becomes 2.5, then 25, and stops at 2 decimals. One smaller than digit_slack
    // counts as whole at once, which leaves its decimals to the loop below.
    while (decimals < max_tick_decimals && !near_whole(shifted)) {
        ++decimals;
        shifted *= 10;
    }
    while (decimals < max_tick_decimals && !neighbours_differ(ticks, decimals)) ++decimals;
    return decimals;
}

std::vector<std::string> tick_labels(const Scale& scale) {
    const int decimals = tick_decimals(scale.ticks);
    std::vector<std::string> labels;
    labels.reserve(scale.ticks.size());
    for (double t : scale.ticks) labels.push_back(format_number(decimals, t));
    return labels;
}

std::string format_value(const chart::ValueLabels& labels, double value) {
    return labels.prefix + format_number(labels.decimals, value) + labels.suffix;
}

}  // namespace brivane::render
