#pragma once
// Shrinking an image as its rows come in, each output pixel the area average
// (box filter) of the input pixels it covers, so that a reduced picture looks
// like the full one drawn at that size.

#include <cstdint>
#include <span>
#include <vector>

#include "brivane-render/src/codec/image_codec.hpp"

namespace brivane::render {

// ceil(length / factor): the length of a side reduced by `factor`.
std::uint32_t reduced_length(std::uint32_t length, std::uint32_t factor);

// The cells an image is averaged over: `out` cells from the top left, each
// span_x × span_y input pixels (at least 1 × 1); cells cut by the right and
// bottom edges average the part they cover.
struct AreaGrid {
    ImageSize out;
    double span_x = 1;
    double span_y = 1;
};
// Blocks of factor × factor pixels: ceil(side / factor) cells a side.
AreaGrid block_grid(ImageSize in, std::uint32_t factor);
// Exactly `out` cells over the whole image (each side between 1 and the input's).
AreaGrid fitted_grid(ImageSize in, ImageSize out);

// How far a decoder may shrink `full` by its own means (a power of two up to
// `max_prescale`) before averaging what it made: all the way for a reduction;
// for a size, only while the cells keep at least 2 × 2 of its pixels, so that
// the cells' edges, which fall between its pixels, blur no more than the
// average of the full image would.
std::uint32_t decoder_prescale(const Shrink& shrink, ImageSize full, std::uint32_t max_prescale);
// The grid over the image the decoder made by shrinking the full one by
// `prescale` (its size `scaled`).
AreaGrid grid_after_prescale(const Shrink& shrink, ImageSize scaled, std::uint32_t prescale);

// Fed straight RGBA8 rows of `in.width` pixels top to bottom, it writes the
// grid's cells into `out` (grid.out pixels in the given layout, rows without
// padding). Colours are averaged weighted by their alpha, as drawing would
// blend them; where every input pixel is transparent the plain average is
// kept. A grid of 1 × 1 cells only converts the layout.
class AreaReducer {
public:
    AreaReducer(ImageSize in, const AreaGrid& grid, PixelLayout layout, std::span<std::uint8_t> out);

    // The next input row (in.width × 4 bytes).
    void add_row(std::span<const std::uint8_t> rgba);

private:
    // Where an input pixel falls: the cell holding its start, with the share of
    // it inside that cell; the rest goes to the next cell.
    struct Share {
        std::uint32_t cell = 0;
        double weight = 1;
    };
    static std::vector<Share> shares(std::uint32_t length, double span, std::uint32_t cells);
    void flush(std::uint32_t out_row);

    ImageSize in_;
    ImageSize out_size_;
    PixelLayout layout_;
    std::span<std::uint8_t> out_;
    bool copy_ = false;  // 1 × 1 cells
    std::uint32_t row_ = 0;  // input rows taken so far
    std::vector<Share> columns_;
    std::vector<Share> rows_;
    std::vector<double> column_cover_;  // input columns each cell covers
    double row_cover_[2] = {0, 0};      // input rows the current and next cells cover
    // Per cell of the current and the next output row, and of the row being
    // spread: alpha-weighted r, g, b, alpha, then plain r, g, b.
    std::vector<double> sums_[2];
    std::vector<double> spread_;
};

// One output pixel in `layout` from straight r, g, b, a.
void store_pixel(std::uint8_t* out, PixelLayout layout, std::uint32_t r, std::uint32_t g, std::uint32_t b,
                 std::uint32_t a);

}  // namespace brivane::render
