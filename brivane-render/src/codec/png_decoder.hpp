#pragma once
// PNG decoding with libspng.

#include <cstdint>
#include <expected>
#include <span>

#include "brivane-render/src/codec/image_codec.hpp"

namespace brivane::render {

// Any colour type and bit depth to straight RGBA8; tRNS becomes alpha, and
// gAMA and iCCP are ignored (no colour-space conversion), so colours under
// alpha 0 keep their stored values. Rows are decoded one at a time and reduced
// as they come (AreaReducer); an interlaced image, whose rows come back pass after
// pass, is decoded whole first and held to full_decode_limits. Pixel data that
// deflate could not have packed into the file (more than 1032 bytes out for one
// in) is refused from the header.
std::expected<DecodedImage, CodecError> decode_png(std::span<const std::uint8_t> bytes,
                                                    const Shrink& shrink = {},
                                                    PixelLayout layout = PixelLayout::rgba,
                                                    ImageLimits limits = full_decode_limits);

}  // namespace brivane::render
