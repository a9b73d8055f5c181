/*
 * Turns hex text into a colour and scales a colour's alpha. Bad text gives no colour at all, never
 * a partial one, and scaling leaves red, green and blue as they are.
 */
#include "brivane-core/src/color.hpp"

#include <cmath>

namespace brivane {
namespace {

std::optional<std::uint8_t> hex_digit(char c) {
    if (c >= '0' && c <= '9') return std::uint8_t(c - '0');
    if (c >= 'a' && c <= 'f') return std::uint8_t(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return std::uint8_t(c - 'A' + 10);
    return std::nullopt;
}

}  // namespace

std::optional<Color> Color::from_hex(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    // Alpha starts opaque, so six digits leave it at 255.
    std::uint8_t channels[4] = {0, 0, 0, 255};
    // The length is 6 or 8 here, so i + 1 stays inside the text.
    for (std::size_t i = 0; i < text.size(); i += 2) {
        auto high = hex_digit(text[i]);
        auto low = hex_digit(text[i + 1]);
        if (!high || !low) return std::nullopt;
        // For "F8", 15 << 4 | 8 is 248.
        channels[i / 2] = std::uint8_t(*high << 4 | *low);
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

Color Color::with_opacity(float opacity) const {
    if (opacity >= 1.0f) return *this;
    Color out = *this;
    // A NaN opacity fails every comparison; it must not reach the integer conversion.
    if (std::isnan(opacity)) {
        out.a = 0;
        return out;
    }
    float o = opacity < 0.0f ? 0.0f : opacity;
    // Rounds to nearest: half of 255 is 127.5 and gives 128.
    float alpha = std::round(o * float(a));
    out.a = std::uint8_t(alpha > 255.0f ? 255.0f : alpha);
    return out;
}

}  // namespace brivane
