#include "brivane-interop/src/pptx/chart/chart_theme.hpp"

#include <algorithm>
#include <cmath>

#include "brivane-interop/src/pptx/read/lookup.hpp"

namespace brivane::interop::read {
namespace {

constexpr std::size_t accent_count = 6;

// `color` moved a share `amount` of the way towards `target`.
Color toward(Color color, std::uint8_t target, double amount) {
    const auto mix = [&](std::uint8_t channel) {
        return std::uint8_t(std::lround(double(channel) + (double(target) - double(channel)) * amount));
    };
    return {mix(color.r), mix(color.g), mix(color.b), color.a};
}

// Darker for negative steps, lighter for positive ones, by `share` a step.
Color shaded(Color color, double steps, double share) {
    return steps < 0 ? toward(color, 0, std::min(-steps * share, 1.0)) : toward(color, 255, std::min(steps * share, 1.0));
}

}  // namespace

std::optional<Color> automatic_color(const ChartTheme& theme, int style, std::size_t index, std::size_t count) {
    const int column = (std::clamp(style, 1, 48) - 1) % 8 + 1;
    // From -1 (the darkest) to 1 (the lightest) across the series.
    const double spread = count > 1 ? 2.0 * double(index) / double(count - 1) - 1.0 : 0.0;
    if (column == 1) return shaded(Color{0x80, 0x80, 0x80, 0xFF}, spread, 0.6);
    if (column == 2) {
        const std::optional<Color> accent = theme.accents[index % accent_count];
        if (!accent) return std::nullopt;
        // Rounds after the first: darker, then lighter, then darker again…
        const std::size_t round = index / accent_count;
        if (round == 0) return accent;
        return shaded(*accent, round % 2 == 1 ? -1.0 : 1.0, 0.4);
    }
    const std::optional<Color> accent = theme.accents[std::size_t(column - 3)];
    if (!accent) return std::nullopt;
    return shaded(*accent, spread, 0.5);
}

int chart_style(xml::Node chart_space) {
    // The newer form (c14:style, 101 to 148) comes first, its fallback after it;
    // either gives the same style.
    const std::int64_t value = attr_i64(descendant(chart_space, "style"), "val").value_or(2);
    const std::int64_t plain = value > 100 ? value - 100 : value;
    return plain >= 1 && plain <= 48 ? int(plain) : 2;
}

}  // namespace brivane::interop::read
