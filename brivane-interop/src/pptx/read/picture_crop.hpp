#pragma once
// A picture's source rectangle (srcRect) applied to its image: the deck draws the
// whole of an asset into its frame, so a cropped picture needs cropped pixels.

#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <vector>

#include "brivane-interop/src/pptx/xml/node.hpp"
#include "brivane-render/src/codec/codec_error.hpp"

namespace brivane::interop::read {

// How much of each side is cut, in 1/1000 of a percent of the image's width or
// height (25000 cuts a quarter); a negative share pads that side instead.
struct SourceRect {
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t right = 0;
    std::int64_t bottom = 0;

    bool empty() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    // "l,t,r,b": tells apart the assets made of one media part by different crops.
    std::string key() const;

    bool operator==(const SourceRect&) const = default;
};

// The l, t, r and b attributes of `source_rect` (a srcRect), each 0 when missing
// or not an integer.
SourceRect read_source_rect(xml::Node source_rect);

// The PNG file of the PNG or JPEG image in `bytes` cut (or padded, transparent)
// by `rect`. Fails with the codec's message, or when nothing of the image is left
// or the result would be larger than the codec accepts.
std::expected<std::vector<std::uint8_t>, render::CodecError> crop_picture(std::span<const std::uint8_t> bytes,
                                                                          const SourceRect& rect);

}  // namespace brivane::interop::read
