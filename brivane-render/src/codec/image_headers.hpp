#pragma once
// What a PNG or JPEG file says of its image in its headers, read before any
// pixel data and without decoding it: its size, whether it can be see-through,
// the density its pixels are meant at.

#include <cstdint>
#include <optional>
#include <span>

namespace brivane::render {

struct ImageSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;

    bool operator==(const ImageSize&) const = default;
};

// Pixels to the inch, across and down.
struct PixelDensity {
    double across = 96;
    double down = 96;

    bool operator==(const PixelDensity&) const = default;
};

// The size a PNG (its IHDR) or a baseline or progressive JPEG (its first frame
// header) declares, read from the headers alone; none when they cannot be read.
// It says nothing of whether the pixel data decodes.
std::optional<ImageSize> declared_image_size(std::span<const std::uint8_t> bytes);

// Whether every pixel of the image is opaque by its headers alone: a JPEG, or a
// PNG without an alpha channel or a transparent colour (tRNS). False when the
// headers cannot tell.
bool declared_opaque(std::span<const std::uint8_t> bytes);

// The density a PNG (its pHYs chunk) or a JPEG (its JFIF segment) declares in
// physical units; none when it declares none, only an aspect ratio, or one past
// what any screen or printer has (under 10 or over 10 000 to the inch).
std::optional<PixelDensity> declared_density(std::span<const std::uint8_t> bytes);

// The file's format by its first bytes.
bool is_png(std::span<const std::uint8_t> bytes);
bool is_jpeg(std::span<const std::uint8_t> bytes);

}  // namespace brivane::render
