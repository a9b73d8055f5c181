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
#include "brivane-render/src/codec/image_codec.hpp"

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

// Crops are made at the size the exports paint their frame: 2 device pixels a
// slide unit.
inline constexpr double crop_pixels_per_unit = 2;

// How one crop is made: the whole picture decoded reduced by `reduction` (the
// largest power of two that keeps the cropped region at least as large as its
// frame on the device), then cut or padded to the region at (left, top), width
// × height pixels of the reduced picture. A JPEG cut at full size, without
// padding, on the edges of its blocks is `lossless`: cut without decoding.
// `pixels` is what it costs: the pixels of the picture the decode reads, and
// those of the result.
struct CropPlan {
    std::uint32_t reduction = 1;
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    bool lossless = false;
    std::uint64_t pixels = 0;

    bool operator==(const CropPlan&) const = default;
};

// The plan for showing `rect` of the picture in `bytes`, of `full` size, in a
// frame of `frame_width` × `frame_height` slide units. Fails, from the headers
// alone, with "crop out of range" (a share past ±1000 %), "nothing left of the
// picture", or the codec's "image too large" when the result would be larger
// than a full decode may be.
std::expected<CropPlan, render::CodecError> plan_crop(std::span<const std::uint8_t> bytes, render::ImageSize full,
                                                      const SourceRect& rect, double frame_width,
                                                      double frame_height);

// The crop `plan` makes of the PNG or JPEG image in `bytes`: the JPEG cut
// without decoding when the plan is lossless, else the PNG file of the image
// decoded reduced and cut (or padded, transparent) to the plan's region. Fails
// with the codec's message, or as plan_crop does.
std::expected<std::vector<std::uint8_t>, render::CodecError> crop_picture(std::span<const std::uint8_t> bytes,
                                                                          const CropPlan& plan);

// One crop to make: the picture's bytes and its plan.
struct CropJob {
    std::span<const std::uint8_t> bytes;
    CropPlan plan;
};

// crop_picture of every job, on as many threads as the machine has cores, in
// the jobs' order.
std::vector<std::expected<std::vector<std::uint8_t>, render::CodecError>> crop_pictures(
    std::span<const CropJob> jobs);

}  // namespace brivane::interop::read
