#pragma once
// Decoding of the image formats a document may carry (PNG and JPEG), with the
// format recognised from the bytes: whole, or reduced by a power of two while
// decoding, so that a picture shown small never needs its full image in memory.

#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "brivane-render/src/codec/codec_error.hpp"
#include "brivane-render/src/codec/image_headers.hpp"

namespace brivane::render {

// How decoded pixels are laid out, 4 bytes a pixel, rows top to bottom without
// padding: straight-alpha RGBA8, or what Cairo draws from (its ARGB32: a native
// 32-bit word 0xAARRGGBB, premultiplied).
enum class PixelLayout : std::uint8_t { rgba, cairo_argb32 };

struct DecodedImage {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> rgba;  // in the layout asked for; RGBA8 unless said

    bool operator==(const DecodedImage&) const = default;
};

// What a reduced decode makes of the full image: the image reduced by
// `reduction` (a power of two; each side ceil(side / reduction)), or, when
// `size` is set, the image averaged to exactly that size (each side between 1
// and the full one's).
struct Shrink {
    std::uint32_t reduction = 1;
    std::optional<ImageSize> size;
};

// What a header may declare before the image is refused from it, before any
// pixel memory is taken: a few bytes could otherwise ask for gigabytes.
struct ImageLimits {
    std::uint32_t max_side = 0;
    std::uint64_t max_pixels = 0;
};
// A decode at full size holds the whole image.
inline constexpr ImageLimits full_decode_limits{16384, std::uint64_t(1) << 27};
// A reduced decode holds its reduced image and a row or two of the full one: a
// picture may declare far more.
inline constexpr ImageLimits picture_limits{65535, std::uint64_t(1) << 30};

// "WxH".
std::string image_size_text(std::uint32_t width, std::uint32_t height);

// "image too large (WxH px)" when a side or the pixel count is over the limits.
std::optional<CodecError> check_image_size(std::uint32_t width, std::uint32_t height,
                                           ImageLimits limits = full_decode_limits);

// The size of an image of `full` size decoded with `reduction`: each side
// ceil(side / reduction).
ImageSize reduced_size(ImageSize full, std::uint32_t reduction);

// PNG or JPEG by their first bytes; anything else (GIF, WebP, …) is refused. The
// size is checked (check_image_size with full_decode_limits) before any pixel
// memory is taken. A failed allocation is an error ("out of memory while reading
// the PNG image"), never an exception. Straight RGBA8.
std::expected<DecodedImage, CodecError> decode_image(std::span<const std::uint8_t> bytes);

// The image reduced by `reduction` (a power of two; 1 is the full size) in
// `layout`, reduced_size() of its declared size, each pixel the area average of
// those it covers. The declared size is checked against picture_limits; the
// reduced image, and the few rows of the full one it is made from, are all the
// pixel memory taken (but for interlaced PNGs, whose passes need the whole image:
// they are held to full_decode_limits).
std::expected<DecodedImage, CodecError> decode_reduced(std::span<const std::uint8_t> bytes, std::uint32_t reduction,
                                                       PixelLayout layout);
// The same, averaged to exactly `size` (each side between 1 and the full
// one's): a picture decoded for one paint at the size it covers on the device.
std::expected<DecodedImage, CodecError> decode_to_size(std::span<const std::uint8_t> bytes, ImageSize size,
                                                       PixelLayout layout);

}  // namespace brivane::render
