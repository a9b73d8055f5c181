#pragma once
// How many pixels to the inch a picture file says it has, which sets the size
// its tiles are laid at: a PNG's pHYs chunk, a JPEG's JFIF density.

#include <cstdint>
#include <optional>
#include <span>

namespace brivane::interop::draw {

struct PixelDensity {
    double across = 96;
    double down = 96;

    bool operator==(const PixelDensity&) const = default;
};

// The density `bytes` (a PNG or JPEG file) declares in physical units, read
// before its image data; none when it declares none, only an aspect ratio, or
// one past what any screen or printer has (under 10 or over 10 000 to the inch).
std::optional<PixelDensity> declared_density(std::span<const std::uint8_t> bytes);

}  // namespace brivane::interop::draw
