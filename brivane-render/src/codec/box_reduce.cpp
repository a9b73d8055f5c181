#include "brivane-render/src/codec/box_reduce.hpp"

#include <algorithm>
#include <cstring>

namespace brivane::render {
namespace {

constexpr std::size_t sums_per_pixel = 7;

// round(v × a / 255) without a division.
std::uint32_t premultiply(std::uint32_t v, std::uint32_t a) {
    const std::uint32_t t = v * a + 128;
    return (t + (t >> 8)) >> 8;
}

std::uint32_t rounded_quotient(std::uint64_t sum, std::uint64_t count) {
    return std::uint32_t((sum + count / 2) / count);
}

}  // namespace

std::uint32_t reduced_length(std::uint32_t length, std::uint32_t factor) {
    return std::uint32_t((std::uint64_t(length) + factor - 1) / factor);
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

BoxReducer::BoxReducer(std::uint32_t width, std::uint32_t height, std::uint32_t factor, PixelLayout layout,
                       std::span<std::uint8_t> out)
    : width_(width), height_(height), factor_(std::max<std::uint32_t>(factor, 1)), layout_(layout), out_(out) {
    if (factor_ > 1) sums_.assign(std::size_t(reduced_length(width_, factor_)) * sums_per_pixel, 0);
}

void BoxReducer::add_row(std::span<const std::uint8_t> rgba) {
    if (row_ >= height_) return;
    if (factor_ == 1) {
        std::uint8_t* out = out_.data() + std::size_t(row_) * width_ * 4;
        for (std::size_t x = 0; x < width_; ++x) {
            const std::uint8_t* p = &rgba[x * 4];
            store_pixel(out + x * 4, layout_, p[0], p[1], p[2], p[3]);
        }
        ++row_;
        return;
    }
    for (std::size_t x = 0; x < width_; ++x) {
        const std::uint8_t* p = &rgba[x * 4];
        std::uint64_t* s = &sums_[(x / factor_) * sums_per_pixel];
        const std::uint32_t a = p[3];
        s[0] += std::uint32_t(p[0]) * a;
        s[1] += std::uint32_t(p[1]) * a;
        s[2] += std::uint32_t(p[2]) * a;
        s[3] += a;
        s[4] += p[0];
        s[5] += p[1];
        s[6] += p[2];
    }
    ++row_;
    if (row_ % factor_ == 0 || row_ == height_) flush();
}

void BoxReducer::flush() {
    const std::uint32_t out_width = reduced_length(width_, factor_);
    const std::uint32_t out_row = (row_ - 1) / factor_;
    const std::uint32_t rows = row_ - out_row * factor_;
    std::uint8_t* out = out_.data() + std::size_t(out_row) * out_width * 4;
    for (std::uint32_t x = 0; x < out_width; ++x) {
        std::uint64_t* s = &sums_[std::size_t(x) * sums_per_pixel];
        const std::uint32_t columns = std::min(factor_, width_ - x * factor_);
        const std::uint64_t count = std::uint64_t(columns) * rows;
        const std::uint32_t a = rounded_quotient(s[3], count);
        if (s[3] == 0) {
            store_pixel(out + x * 4, layout_, rounded_quotient(s[4], count), rounded_quotient(s[5], count),
                        rounded_quotient(s[6], count), 0);
        } else {
            store_pixel(out + x * 4, layout_, rounded_quotient(s[0], s[3]), rounded_quotient(s[1], s[3]),
                        rounded_quotient(s[2], s[3]), a);
        }
        std::fill_n(s, sums_per_pixel, 0);
    }
}

}  // namespace brivane::render
