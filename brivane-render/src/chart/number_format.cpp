#include "brivane-render/src/chart/number_format.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <system_error>

namespace brivane::render {
namespace {

constexpr int max_decimals = 255;
// A sign, the 309 digits of the largest double, the point and the decimals.
constexpr std::size_t max_length = 1 + 309 + 1 + max_decimals;

}  // namespace

std::string format_number(int decimals, double value) {
    std::array<char, max_length + 1> buffer;
    const int precision = std::clamp(decimals, 0, max_decimals);
    const auto [end, error] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, precision);
    if (error != std::errc{}) return {};
    return {buffer.data(), end};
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
