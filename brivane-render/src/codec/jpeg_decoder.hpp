#pragma once
// JPEG decoding with libjpeg (libjpeg-turbo), which reports each warning with its
// code.

#include <cstdint>
#include <expected>
#include <span>

#include "brivane-render/src/codec/image_codec.hpp"

namespace brivane::render {

// Colour, grey and CMYK JPEGs, baseline or progressive, to RGBA8 with alpha
// 255. Missing or damaged pixel data (a truncated file, a segment that ends early,
// corrupt codes, leftover bytes after a scan) is refused with libjpeg's words
// ("invalid JPEG: Premature end of JPEG file"); only stray bytes between the
// headers and warnings about unused metadata are tolerated. A frame header
// claiming more than 2^20 pixels per byte of the data after the headers, and
// progressive files of more than 500 scans, are refused before decoding.
// Reductions of 2, 4 and 8 are libjpeg's own scaled decoding, which never builds
// the full image; a larger one averages boxes of that eighth. A size is
// averaged from libjpeg's scaled image while that keeps at least twice the
// size's pixels a side (decoder_prescale).
std::expected<DecodedImage, CodecError> decode_jpeg(std::span<const std::uint8_t> bytes,
                                                    const Shrink& shrink = {},
                                                    PixelLayout layout = PixelLayout::rgba,
                                                    ImageLimits limits = full_decode_limits);

}  // namespace brivane::render
