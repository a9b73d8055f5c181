#include "brivane-render/src/gpu_backend/straight_alpha.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace brivane::render {
namespace {

// Pixels handled together: a block whose alphas are all 255 (most of any
// frame) is only reordered, which the compiler turns into vector code, and one
// whose alphas are all 0 is cleared.
constexpr std::size_t block = 8;

// straight[a][c]: the straight channel of premultiplied c under alpha a.
struct StraightTable {
    std::array<std::array<std::uint8_t, 256>, 256> value{};

    StraightTable() {
        for (unsigned a = 1; a < 256; ++a) {
            for (unsigned c = 0; c < 256; ++c) value[a][c] = std::uint8_t(std::min((c * 255 + a / 2) / a, 255u));
        }
    }
};

const StraightTable straight;

// Four bytes in memory order as one word.
std::uint32_t memory_word(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    if constexpr (std::endian::native == std::endian::little) return r | g << 8 | b << 16 | a << 24;
    return r << 24 | g << 16 | b << 8 | a;
}

// Under alpha 255 there is nothing to divide.
std::uint32_t reordered(std::uint32_t p) { return memory_word(p >> 16 & 0xFF, p >> 8 & 0xFF, p & 0xFF, p >> 24); }

std::uint32_t divided(std::uint32_t p) {
    const auto& row = straight.value[p >> 24];
    return memory_word(row[p >> 16 & 0xFF], row[p >> 8 & 0xFF], row[p & 0xFF], p >> 24);
}

// Kept out of line so that the vectorised block loop stays lean.
[[gnu::noinline]] void divide(const std::uint32_t* in, std::size_t count, std::uint32_t* out) {
    for (std::size_t i = 0; i < count; ++i) out[i] = divided(in[i]);
}

}  // namespace

void unpremultiply(const std::uint8_t* argb, std::size_t count, std::uint8_t* rgba) {
    std::uint32_t in[block];
    std::uint32_t out[block];
    std::size_t x = 0;
    for (; count - x >= block; x += block) {
        std::memcpy(in, argb + x * 4, sizeof in);
        std::uint32_t all = 0xFFFFFFFF;
        std::uint32_t any = 0;
        for (std::size_t i = 0; i < block; ++i) {
            all &= in[i];
            any |= in[i];
        }
        if (all >> 24 == 0xFF) {
            for (std::size_t i = 0; i < block; ++i) out[i] = reordered(in[i]);
        } else if (any >> 24 == 0) {
            std::memset(out, 0, sizeof out);
        } else {
            divide(in, block, out);
        }
        std::memcpy(rgba + x * 4, out, sizeof out);
    }
    const std::size_t rest = count - x;
    std::memcpy(in, argb + x * 4, rest * 4);
    divide(in, rest, out);
    std::memcpy(rgba + x * 4, out, rest * 4);
}

}  // namespace brivane::render
