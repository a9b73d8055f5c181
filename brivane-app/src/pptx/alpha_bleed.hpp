#pragma once
// Transparent pixels coloured like the picture around them.

#include <cstdint>
#include <span>

namespace brivane::app::pptx_flows {

// Gives every fully transparent pixel of the straight-alpha RGBA `rgba`
// (width × height × 4 bytes at least) the colour of its nearest visible pixels:
// those of alpha above 0, averaged by their alpha when several are as near,
// nearness counted in steps to any of the eight neighbours. Alphas stay as they
// are, so the picture shows the same; but a reader that resamples or re-encodes
// it mixes its edges with their own colour instead of the black that transparent
// pixels hold otherwise. Without a visible pixel nothing changes.
void bleed_into_transparent(std::span<std::uint8_t> rgba, std::uint32_t width, std::uint32_t height);

}  // namespace brivane::app::pptx_flows
