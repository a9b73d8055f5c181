#pragma once
// PNG decoding with libspng.

#include <cstdint>
#include <expected>
#include <span>

#include "brivane-render/src/codec/image_codec.hpp"

namespace brivane::render {

// Any colour type and bit depth to straight RGBA8; tRNS becomes alpha, and
// gAMA and iCCP are ignored (no colour-space conversion), so colours under
// alpha 0 keep their stored values.
std::expected<DecodedImage, CodecError> decode_png(std::span<const std::uint8_t> bytes,
                                                    std::uint64_t max_pixels = max_image_pixels);

}  // namespace brivane::render
