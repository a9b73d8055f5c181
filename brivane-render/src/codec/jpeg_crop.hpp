#pragma once
// Cutting a rectangle out of a JPEG without decoding it: its compressed blocks
// are copied as they are (libjpeg-turbo's lossless transform), so the part kept
// looks exactly as it did, in a file a fraction of a decoded one's size.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace brivane::render {

// Whether the JPEG in `bytes` can be cut at (left, top) without decoding: its
// headers read and the corner falls on the edge of its blocks (8 or 16 pixels,
// as its colour sampling makes them).
bool jpeg_cuts_losslessly(std::span<const std::uint8_t> bytes, std::uint32_t left, std::uint32_t top);

// The JPEG of the width × height pixels from (left, top) of the JPEG in
// `bytes`; none when jpeg_cuts_losslessly says no, the rectangle passes the
// image's edge, or the data cannot be read.
std::optional<std::vector<std::uint8_t>> cut_jpeg(std::span<const std::uint8_t> bytes, std::uint32_t left,
                                                  std::uint32_t top, std::uint32_t width, std::uint32_t height);

}  // namespace brivane::render
