#pragma once
// Colours: 8-bit RGBA, as documents store them.

#include <cstdint>
#include <expected>
#include <optional>
#include <string_view>

#include "brivane-core/src/json/json_fwd.hpp"

namespace brivane {

// Straight (not premultiplied) 8-bit channels; a = 255 is opaque.
struct Color {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    // "#RRGGBB" or "#RRGGBBAA", the "#" optional; nothing else is accepted.
    static std::optional<Color> from_hex(std::string_view text);

    // The colour with its alpha scaled by `opacity` (clamped to [0, 1]; NaN gives 0).
    Color with_opacity(float opacity) const;

    // One 32-bit word: red in the low byte, alpha in the high byte.
    std::uint32_t to_word() const {
        return std::uint32_t(r) | std::uint32_t(g) << 8 | std::uint32_t(b) << 16 | std::uint32_t(a) << 24;
    }
    static Color from_word(std::uint32_t w) {
        return {std::uint8_t(w), std::uint8_t(w >> 8), std::uint8_t(w >> 16), std::uint8_t(w >> 24)};
    }

    // Always the object {"r", "g", "b", "a"}; read also from [r, g, b, a]. Channels
    // are integers from 0 to 255 and all four are required.
    void serialize(json::JsonWriter& writer) const;
    static std::expected<Color, json::JsonError> deserialize(const json::JsonValue& value);

    bool operator==(const Color&) const = default;
};

}  // namespace brivane
