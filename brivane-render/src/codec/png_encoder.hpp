#pragma once
// PNG encoding in memory: exported slides, chart pictures and generated photos.

#include <cstdint>
#include <expected>
#include <span>
#include <vector>

#include "brivane-render/src/codec/codec_error.hpp"

namespace brivane::render {

enum class PngPixels : std::uint8_t { Rgb8, Rgba8 };

// Tightly packed rows of 8-bit channels, straight alpha, as an 8-bit RGBA or
// RGB PNG whose settings are chosen for speed (see the .cpp).
std::expected<std::vector<std::uint8_t>, CodecError> encode_png(std::span<const std::uint8_t> pixels,
                                                                std::uint32_t width, std::uint32_t height,
                                                                PngPixels format);

// The encoder in two steps, for pixels that come a few rows at a time: each
// row filtered as encode_png does, then the rows compressed into a PNG.
//
// Row `row` behind its filter type byte, at `out` (1 + row.size() bytes):
// its difference from `above`, the row before it, or itself for the first
// row (`above` null).
void filter_png_row(std::span<const std::uint8_t> row, const std::uint8_t* above, std::uint8_t* out);
// The PNG of `height` rows so filtered, each 1 + width × channels bytes;
// refused as encode_png refuses pixels.
std::expected<std::vector<std::uint8_t>, CodecError> encode_filtered_png(std::span<const std::uint8_t> filtered,
                                                                         std::uint32_t width, std::uint32_t height,
                                                                         PngPixels format);

}  // namespace brivane::render
