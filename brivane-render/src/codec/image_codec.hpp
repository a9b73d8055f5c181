#pragma once
// Decoding of the image formats a document may carry (PNG and JPEG) into
// straight RGBA8, with the format recognised from the bytes.

#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "brivane-render/src/codec/codec_error.hpp"

namespace brivane::render {

// Straight-alpha RGBA8, 4 bytes a pixel, rows top to bottom without padding.
struct DecodedImage {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> rgba;

    bool operator==(const DecodedImage&) const = default;
};

// Images past these are refused from their header, before any pixel memory is
// taken: a few bytes could otherwise ask for gigabytes.
inline constexpr std::uint32_t max_image_side = 16384;
inline constexpr std::uint64_t max_image_pixels = std::uint64_t(1) << 27;

// "WxH".
std::string image_size_text(std::uint32_t width, std::uint32_t height);

// "image too large (WxH px)" when a side or the pixel count is over the limits
// above; otherwise "over the document's budget of decoded pixels (WxH px)" when the
// pixel count is over `max_pixels`, what the caller has room for.
std::optional<CodecError> check_image_size(std::uint32_t width, std::uint32_t height,
                                           std::uint64_t max_pixels = max_image_pixels);

struct ImageSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;

    bool operator==(const ImageSize&) const = default;
};

// The size a PNG (its IHDR) or a baseline or progressive JPEG (its first frame
// header) declares, read from the headers alone; none when they cannot be read.
// It says nothing of whether the pixel data decodes.
std::optional<ImageSize> declared_image_size(std::span<const std::uint8_t> bytes);

// PNG or JPEG by their first bytes; anything else (GIF, WebP, …) is refused. The
// size is checked (check_image_size with `max_pixels`) before any pixel memory is
// taken. A failed allocation is an error ("out of memory while reading the PNG
// image"), never an exception.
std::expected<DecodedImage, CodecError> decode_image(std::span<const std::uint8_t> bytes,
                                                     std::uint64_t max_pixels = max_image_pixels);

}  // namespace brivane::render
