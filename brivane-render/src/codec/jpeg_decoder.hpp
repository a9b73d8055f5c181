#pragma once
// JPEG decoding with TurboJPEG.

#include <expected>
#include <span>

#include "brivane-render/src/codec/image_codec.hpp"

namespace brivane::render {

// Colour, grey and CMYK JPEGs, baseline or progressive, to RGBA8 with alpha
// 255. A truncated file is refused; lesser damage that other viewers show
// (stray bytes before a marker) is tolerated.
std::expected<DecodedImage, CodecError> decode_jpeg(std::span<const std::uint8_t> bytes);

}  // namespace brivane::render
