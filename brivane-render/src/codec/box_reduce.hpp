#pragma once
// Shrinking an image by a whole factor as its rows come in, each output pixel
// the area average (box filter) of the factor × factor input pixels it covers,
// so that a reduced picture looks like the full one drawn at that size.

#include <cstdint>
#include <span>
#include <vector>

#include "brivane-render/src/codec/image_codec.hpp"

namespace brivane::render {

// ceil(length / factor): the length of a side reduced by `factor`.
std::uint32_t reduced_length(std::uint32_t length, std::uint32_t factor);

// Fed straight RGBA8 rows of `width` pixels top to bottom, it writes the reduced
// image into `out` (ceil(width / factor) × ceil(height / factor) pixels in the
// given layout, rows without padding). Colours are averaged weighted by their
// alpha, as drawing would blend them; where every input pixel is transparent the
// plain average is kept. Blocks at the right and bottom edges average the pixels
// they have. A factor of 1 only converts the layout.
class BoxReducer {
public:
    BoxReducer(std::uint32_t width, std::uint32_t height, std::uint32_t factor, PixelLayout layout,
               std::span<std::uint8_t> out);

    // The next input row (width × 4 bytes).
    void add_row(std::span<const std::uint8_t> rgba);

private:
    void flush();

    std::uint32_t width_;
    std::uint32_t height_;
    std::uint32_t factor_;
    PixelLayout layout_;
    std::span<std::uint8_t> out_;
    std::uint32_t row_ = 0;  // input rows taken so far
    // Per output pixel of the current output row: alpha-weighted r, g, b, alpha,
    // then plain r, g, b.
    std::vector<std::uint64_t> sums_;
};

// One output pixel in `layout` from straight r, g, b, a.
void store_pixel(std::uint8_t* out, PixelLayout layout, std::uint32_t r, std::uint32_t g, std::uint32_t b,
                 std::uint32_t a);

}  // namespace brivane::render
