#pragma once
// Colour conversions of the colour picker: hue, saturation and value to and
// from 8-bit RGB, and the hexadecimal text the picker shows and reads.

#include <optional>
#include <string>
#include <string_view>

#include "brivane-core/src/color.hpp"
#include "brivane-render/src/painter/painter.hpp"

namespace brivane::panels::color_picker {

// Hue in degrees, saturation and value in [0, 1]; alpha is kept apart.
struct Hsv {
    double hue = 0;
    double saturation = 0;
    double value = 0;

    bool operator==(const Hsv&) const = default;
};

// The colour word (red in the low byte) with alpha 0: callers put the alpha in
// the high byte. Any hue is taken modulo 360; saturation and value are
// clamped to [0, 1]; channels are rounded halves away from zero.
render::ColorWord hsv_to_rgb(double hue, double saturation, double value);

// Hue in [0, 360), 0 for greys; saturation 0 for black.
Hsv rgb_to_hsv(Color color);

// "#RRGGBB" in upper case, or "#RRGGBBAA" (alpha last) when alpha is not 255.
std::string hex_text(Color color);

// The text without white space around it, then read as a colour: one "#" at
// most, then exactly 6 or 8 hexadecimal digits.
std::optional<Color> parse_hex(std::string_view text);

}  // namespace brivane::panels::color_picker
