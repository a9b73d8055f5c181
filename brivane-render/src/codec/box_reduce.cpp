/*
 * Averages an image down as its rows arrive, holding sums for just two output rows at a time. The
 * grid comes from block_grid or fitted_grid, or from decoder_prescale and then grid_after_prescale
 * when a decoder shrinks first. AreaReducer works out each column's and row's share once; add_row
 * then spreads an input row across the cells and adds it down into the current and next output
 * rows. Finished rows leave through flush and store_pixel, so input must come top to bottom and
 * complete.
 */
#include "brivane-render/src/codec/box_reduce.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace brivane::render {
namespace {

constexpr std::size_t sums_per_pixel = 7;
// Below this, a share of a pixel is rounding left by the spans' arithmetic.
constexpr double negligible = 1e-9;

// round(v × a / 255) without a division.
std::uint32_t premultiply(std::uint32_t v, std::uint32_t a) {
    // Adding 128 rounds, and folding in the high byte turns a division by 256 into one by 255: 200
    // × 128 gives 25728, then (25728 + 100) >> 8 = 100, as 100.39 rounds.
    const std::uint32_t t = v * a + 128;
    return (t + (t >> 8)) >> 8;
}

std::uint32_t rounded_quotient(double sum, double count) {
    return std::uint32_t(std::clamp(std::floor(sum / count + 0.5), 0.0, 255.0));
}

// The largest power of two up to `limit` by which `length` still leaves at
// least `least` pixels.
std::uint32_t largest_keeping(std::uint32_t length, std::uint32_t least, std::uint32_t limit) {
    // For length 1000, least 200 and limit 8, the quotients 500 and 250 pass and 125 falls short,
    // so the factor is 4.
    std::uint32_t factor = 1;
    while (factor * 2 <= limit && length / (factor * 2) >= std::uint64_t(least)) factor *= 2;
    return factor;
}

}  // namespace

std::uint32_t reduced_length(std::uint32_t length, std::uint32_t factor) {
    return std::uint32_t((std::uint64_t(length) + factor - 1) / factor);
}

AreaGrid block_grid(ImageSize in, std::uint32_t factor) {
    factor = std::max<std::uint32_t>(factor, 1);
    return {{reduced_length(in.width, factor), reduced_length(in.height, factor)}, double(factor), double(factor)};
}

AreaGrid fitted_grid(ImageSize in, ImageSize out) {
    // The clamps rule out a division by 0 and keep both spans at 1 or more for a non-empty input:
    // 10 pixels into 4 cells gives 2.5.
    out.width = std::clamp<std::uint32_t>(out.width, 1, std::max<std::uint32_t>(in.width, 1));
    out.height = std::clamp<std::uint32_t>(out.height, 1, std::max<std::uint32_t>(in.height, 1));
    return {out, double(in.width) / out.width, double(in.height) / out.height};
}

std::uint32_t decoder_prescale(const Shrink& shrink, ImageSize full, std::uint32_t max_prescale) {
    if (!shrink.size) return std::clamp<std::uint32_t>(shrink.reduction, 1, max_prescale);
    const AreaGrid grid = fitted_grid(full, *shrink.size);
    // The stricter side decides: 1000 × 400 going to 100 × 100 with a limit of 8 allows 4 across
    // but 2 down, so 2.
    return std::min(largest_keeping(full.width, 2 * grid.out.width, max_prescale),
                    largest_keeping(full.height, 2 * grid.out.height, max_prescale));
}

AreaGrid grid_after_prescale(const Shrink& shrink, ImageSize scaled, std::uint32_t prescale) {
    if (shrink.size) return fitted_grid(scaled, *shrink.size);
    // The decoder's part is divided out of the reduction: 16 after a prescale of 8 leaves blocks
    // of 2.
    return block_grid(scaled, std::max<std::uint32_t>(shrink.reduction, 1) / prescale);
}

void store_pixel(std::uint8_t* out, PixelLayout layout, std::uint32_t r, std::uint32_t g, std::uint32_t b,
                 std::uint32_t a) {
    if (layout == PixelLayout::rgba) {
        out[0] = std::uint8_t(r);
        out[1] = std::uint8_t(g);
        out[2] = std::uint8_t(b);
        out[3] = std::uint8_t(a);
        return;
    }
    const std::uint32_t p = a << 24 | premultiply(r, a) << 16 | premultiply(g, a) << 8 | premultiply(b, a);
    std::memcpy(out, &p, 4);
}

std::vector<AreaReducer::Share> AreaReducer::shares(std::uint32_t length, double span, std::uint32_t cells) {
    std::vector<Share> out(length);
    for (std::uint32_t i = 0; i < length; ++i) {
        // With a span of 2.5, pixel 2 starts in cell 0 with 0.5 inside, leaving 0.5 for cell 1.
        // The cap keeps the index in range when rounding reaches past the last cell.
        const auto cell = std::min(std::uint32_t(double(i) / span), cells - 1);
        const double inside = std::min(1.0, double(cell + 1) * span - i);
        // Nearly whole shares become exactly 1, the value add_row tests for to skip the split.
        out[i] = {cell, inside > 1 - negligible ? 1.0 : std::max(inside, 0.0)};
    }
    return out;
}

AreaReducer::AreaReducer(ImageSize in, const AreaGrid& grid, PixelLayout layout, std::span<std::uint8_t> out)
    : in_(in), out_size_(grid.out), layout_(layout), out_(out) {
    copy_ = out_size_ == in_;
    if (copy_ || in_.width == 0 || out_size_.width == 0 || out_size_.height == 0) return;
    columns_ = shares(in_.width, std::max(grid.span_x, 1.0), out_size_.width);
    rows_ = shares(in_.height, std::max(grid.span_y, 1.0), out_size_.height);
    column_cover_.assign(out_size_.width, 0);
    // Follows the same split as add_row, dropping what falls past the last cell, so that sums and
    // cover stay in proportion. A width of 5 in blocks of 2 gives covers 2, 2 and 1.
    for (const Share& s : columns_) {
        column_cover_[s.cell] += s.weight;
        if (s.weight < 1 && s.cell + 1 < out_size_.width) column_cover_[s.cell + 1] += 1 - s.weight;
    }
    for (auto& sums : sums_) sums.assign(std::size_t(out_size_.width) * sums_per_pixel, 0);
    spread_.assign(std::size_t(out_size_.width) * sums_per_pixel, 0);
}

void AreaReducer::add_row(std::span<const std::uint8_t> rgba) {
    if (row_ >= in_.height) return;
    if (copy_) {
        std::uint8_t* out = out_.data() + std::size_t(row_) * in_.width * 4;
        for (std::size_t x = 0; x < in_.width; ++x) {
            const std::uint8_t* p = &rgba[x * 4];
            store_pixel(out + x * 4, layout_, p[0], p[1], p[2], p[3]);
        }
        ++row_;
        return;
    }
    if (columns_.empty() || rows_.empty()) return;
    // Across: each pixel into its cell, and what it has past the cell's edge
    // into the next.
    std::fill(spread_.begin(), spread_.end(), 0.0);
    for (std::size_t x = 0; x < in_.width; ++x) {
        const std::uint8_t* p = &rgba[x * 4];
        const double a = p[3];
        const double values[sums_per_pixel] = {p[0] * a, p[1] * a, p[2] * a, a, double(p[0]), double(p[1]),
                                               double(p[2])};
        const Share s = columns_[x];
        double* cell = &spread_[std::size_t(s.cell) * sums_per_pixel];
        if (s.weight == 1) {
            for (std::size_t k = 0; k < sums_per_pixel; ++k) cell[k] += values[k];
            continue;
        }
        for (std::size_t k = 0; k < sums_per_pixel; ++k) cell[k] += s.weight * values[k];
        if (s.cell + 1 < out_size_.width) {
            for (std::size_t k = 0; k < sums_per_pixel; ++k) cell[sums_per_pixel + k] += (1 - s.weight) * values[k];
        }
    }
    // Down: the row into its output row, and what it has past that row's edge
    // into the next, once every row before is written.
    const Share s = rows_[row_];
    // Spans are at least 1, so a row starts in the previous row's cell or the one after. Once it
    // moves on, the old cell is complete, and the spilled sums and their cover must become current
    // together.
    if (row_ > 0 && s.cell != rows_[row_ - 1].cell) {
        flush(rows_[row_ - 1].cell);
        std::swap(sums_[0], sums_[1]);
        std::fill(sums_[1].begin(), sums_[1].end(), 0.0);
        row_cover_[0] = row_cover_[1];
        row_cover_[1] = 0;
    }
    const bool spills = s.weight < 1 && s.cell + 1 < out_size_.height;
    for (std::size_t i = 0; i < spread_.size(); ++i) {
        sums_[0][i] += s.weight * spread_[i];
        if (spills) sums_[1][i] += (1 - s.weight) * spread_[i];
    }
    row_cover_[0] += s.weight;
    if (spills) row_cover_[1] += 1 - s.weight;
    ++row_;
    // No later row will trigger these writes. As flush reads index 0, a row that was spilled into
    // is moved there first.
    if (row_ == in_.height) {
        flush(s.cell);
        if (spills) {
            std::swap(sums_[0], sums_[1]);
            row_cover_[0] = row_cover_[1];
            flush(s.cell + 1);
        }
    }
}

void AreaReducer::flush(std::uint32_t out_row) {
    std::uint8_t* out = out_.data() + std::size_t(out_row) * out_size_.width * 4;
    for (std::uint32_t x = 0; x < out_size_.width; ++x) {
        const double* s = &sums_[0][std::size_t(x) * sums_per_pixel];
        const double count = column_cover_[x] * row_cover_[0];
        if (!(count > 0)) {
            store_pixel(out + x * 4, layout_, 0, 0, 0, 0);
        } else if (s[3] > 0) {
            // Dividing by the summed alpha keeps hidden colour out: an opaque red and a
            // transparent blue pixel, equally covered, give red 65025 / 255 = 255, blue 0 and
            // alpha 127.5, rounded to 128.
            store_pixel(out + x * 4, layout_, rounded_quotient(s[0], s[3]), rounded_quotient(s[1], s[3]),
                        rounded_quotient(s[2], s[3]), rounded_quotient(s[3], count));
        } else {
            store_pixel(out + x * 4, layout_, rounded_quotient(s[4], count), rounded_quotient(s[5], count),
                        rounded_quotient(s[6], count), 0);
        }
    }
}

}  // namespace brivane::render
