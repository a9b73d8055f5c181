#pragma once
// The pixels a scene is rendered into: a Cairo ARGB32 image surface, on the CPU.

#include <cairo.h>

#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "brivane-core/src/color.hpp"
#include "brivane-render/src/render_error.hpp"

namespace brivane::render {

class RenderTarget {
public:
    // A target of width × height px; Cairo's status text when the surface
    // cannot be made (too large, out of memory).
    static std::expected<RenderTarget, RenderError> make(std::uint32_t width, std::uint32_t height);

    std::uint32_t width() const { return width_; }
    std::uint32_t height() const { return height_; }
    // Premultiplied native-endian 0xAARRGGBB pixels, for whoever shows them.
    cairo_surface_t* surface() const { return surface_.get(); }

private:
    struct SurfaceDeleter {
        void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
    };

    RenderTarget(cairo_surface_t* surface, std::uint32_t width, std::uint32_t height)
        : surface_(surface), width_(width), height_(height) {}

    std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface_;
    std::uint32_t width_;
    std::uint32_t height_;
};

// The target's pixels as tight RGBA8 (width × height × 4 bytes, rows top to
// bottom) with straight alpha (unpremultiply).
std::vector<std::uint8_t> read_rgba(const RenderTarget& target);

// The same pixels a band of a few rows at a time, for a reader that converts
// them as it goes rather than holding a copy of the whole frame: `band` is
// called top to bottom with the index of the band's first row and its tight
// rows, in a small buffer that the next band reuses.
using RgbaBand = std::function<void(std::uint32_t first_row, std::span<const std::uint8_t> rows)>;
void read_rgba_bands(const RenderTarget& target, const RgbaBand& band);

// Every pixel of the target set to the colour (straight alpha), exactly as
// Cairo paints it, at the speed of a memory fill.
void fill_target(RenderTarget& target, Color base);

}  // namespace brivane::render
