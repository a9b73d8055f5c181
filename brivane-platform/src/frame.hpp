#pragma once
// A picture of what a window shows, for checks by tests and probes.

#include <cstdint>
#include <vector>

#include "brivane-core/src/color.hpp"
#include "brivane-platform/src/events.hpp"

namespace brivane::platform {

// Straight RGBA8, rows top to bottom, device pixels.
struct Frame {
    PixelSize size;
    std::vector<std::uint8_t> rgba;

    // The pixel at (x, y); transparent black outside the frame.
    Color pixel(std::uint32_t x, std::uint32_t y) const;
};

}  // namespace brivane::platform
