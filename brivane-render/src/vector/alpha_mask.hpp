#pragma once
// 8-bit coverage masks, laid out as Cairo's A8 image surfaces want them.

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace brivane::render {

struct AlphaMask {
    int width = 0;
    int height = 0;
    int stride = 0;  // bytes a row
    std::vector<std::uint8_t> alpha;

    // All zero.
    static AlphaMask make(int width, int height);
    // Resized in place, keeping the memory it holds; the values are left as they are.
    void reshape(int new_width, int new_height);

    std::uint8_t* row(int y) { return alpha.data() + std::size_t(y) * std::size_t(stride); }
    const std::uint8_t* row(int y) const { return alpha.data() + std::size_t(y) * std::size_t(stride); }
    bool empty() const { return width == 0 || height == 0; }
};

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// An A8 surface over the mask's bytes, which must outlive it; null when Cairo
// cannot make one. Cairo only reads a surface used as a mask or source.
SurfacePtr a8_surface(const AlphaMask& mask);

}  // namespace brivane::render
