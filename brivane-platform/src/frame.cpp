/*
 * Looks up one pixel of a frame by bounds-checked, row-major offset.
 */
#include "brivane-platform/src/frame.hpp"

#include <cstddef>

namespace brivane::platform {

Color Frame::pixel(std::uint32_t x, std::uint32_t y) const {
    if (x >= size.width || y >= size.height) return {};
    // In a frame 10 wide, (3, 2) starts at byte 92.
    const std::size_t at = (std::size_t(y) * size.width + x) * 4;
    if (at + 4 > rgba.size()) return {};
    return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

}  // namespace brivane::platform
