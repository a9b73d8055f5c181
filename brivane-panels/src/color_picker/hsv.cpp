/*
 * Converts colours between 8-bit RGB and hue, saturation and value, and between RGB and
 * hexadecimal text. Both numeric directions split the hue circle into six sectors of 60 degrees,
 * and the functions share no state. Hue, saturation and value carry no alpha, so only the text
 * functions preserve it.
 */
#include "brivane-panels/src/color_picker/hsv.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "brivane-core/src/text/white_space.hpp"

namespace brivane::panels::color_picker {
namespace {

std::uint32_t channel(double unit) {
    // std::round rounds halves away from zero.
    return std::uint32_t(std::clamp(std::round(unit * 255), 0.0, 255.0));
}

}  // namespace

render::ColorWord hsv_to_rgb(double hue, double saturation, double value) {
    double h = std::fmod(hue, 360.0);
    // fmod keeps the sign of the hue: -30 is still -30 here and becomes 330.
    if (h < 0) h += 360;
    const double v = std::clamp(value, 0.0, 1.0);
    const double s = std::clamp(saturation, 0.0, 1.0);
    const double c = s * v;
    const double m = v - c;
    const double sector_pos = h / 60;
    // x is the channel ramping inside the sector: hue 90 gives sector_pos 1.5 and x = c / 2, so
    // full saturation and value yield (128, 255, 0).
    const double x = c * (1 - std::abs(sector_pos - 2 * std::trunc(sector_pos / 2) - 1));
    double r = c, g = 0, b = x;  // sector 5 and above
    switch (int(sector_pos)) {
    case 0: r = c, g = x, b = 0; break;
    case 1: r = x, g = c, b = 0; break;
    case 2: r = 0, g = c, b = x; break;
    case 3: r = 0, g = x, b = c; break;
    case 4: r = x, g = 0, b = c; break;
    default: break;
    }
    return channel(r + m) | channel(g + m) << 8 | channel(b + m) << 16;
}

Hsv rgb_to_hsv(Color color) {
    const double r = color.r / 255.0;
    const double g = color.g / 255.0;
    const double b = color.b / 255.0;
    const double max = std::max({r, g, b});
    const double d = max - std::min({r, g, b});
    double hue = 0;
    if (d > 0) {
        if (r == max) {
            // Red straddles 0 degrees, so the quotient can be negative: (255, 0, 128) gives about
            // -0.5, then 5.5, a hue near 330.
            double sector = std::fmod((g - b) / d, 6.0);
            if (sector < 0) sector += 6;
            hue = 60 * sector;
        } else if (g == max) {
            hue = 60 * ((b - r) / d + 2);
        } else {
            hue = 60 * ((r - g) / d + 4);
        }
    }
    // Black has max 0, which must not be the divisor.
    return {hue, max > 0 ? d / max : 0, max};
}

std::string hex_text(Color color) {
    static constexpr std::string_view digits = "0123456789ABCDEF";
    std::string text = "#";
    const auto put = [&](std::uint8_t byte) {
        text += digits[byte >> 4];
        text += digits[byte & 0xF];
    };
    put(color.r);
    put(color.g);
    put(color.b);
    if (color.a != 255) put(color.a);
    return text;
}

std::optional<Color> parse_hex(std::string_view text) { return Color::from_hex(brivane::text::trim_white_space(text)); }

}  // namespace brivane::panels::color_picker
