#include "brivane-app/src/pptx/alpha_bleed.hpp"

#include <array>
#include <cstddef>
#include <vector>

namespace brivane::app::pptx_flows {
namespace {

// Visible pixels count by their alpha; pixels coloured by an earlier round as
// if opaque.
constexpr std::uint32_t bled_weight = 255;

// Calls `visit` with the index of every pixel of the 3 × 3 block around pixel
// `i` (itself included) that lies inside the picture.
template <typename Visit>
void for_each_around(std::uint32_t i, std::uint32_t width, std::uint32_t height, Visit visit) {
    const std::uint32_t x = i % width;
    const std::uint32_t y = i / width;
    for (std::uint32_t ny = y == 0 ? 0 : y - 1; ny <= y + 1 && ny < height; ++ny) {
        for (std::uint32_t nx = x == 0 ? 0 : x - 1; nx <= x + 1 && nx < width; ++nx) {
            visit(std::size_t(ny) * width + nx);
        }
    }
}

}  // namespace

void bleed_into_transparent(std::span<std::uint8_t> rgba, std::uint32_t width, std::uint32_t height) {
    const std::size_t count = std::size_t(width) * height;
    if (count == 0 || rgba.size() < count * 4) return;
    // Per pixel the weight its colour counts with; 0 while it has no colour.
    std::vector<std::uint32_t> weight(count);
    std::vector<std::uint32_t> ring;  // the pixels coloured last round
    for (std::size_t i = 0; i < count; ++i) {
        weight[i] = rgba[i * 4 + 3];
        if (weight[i] != 0) ring.push_back(std::uint32_t(i));
    }
    std::vector<std::uint32_t> next;
    std::vector<std::array<std::uint8_t, 3>> colours;
    std::vector<bool> queued(count);
    while (!ring.empty()) {
        // The transparent pixels beside the ring, each once.
        next.clear();
        for (const std::uint32_t i : ring) {
            for_each_around(i, width, height, [&](std::size_t n) {
                if (weight[n] != 0 || queued[n]) return;
                queued[n] = true;
                next.push_back(std::uint32_t(n));
            });
        }
        // Their colours from the neighbours coloured before this round, all
        // worked out before any is set.
        colours.clear();
        for (const std::uint32_t i : next) {
            std::array<std::uint64_t, 3> sum{};
            std::uint64_t total = 0;
            for_each_around(i, width, height, [&](std::size_t n) {
                const std::uint32_t w = weight[n];
                for (std::size_t c = 0; c < 3; ++c) sum[c] += std::uint64_t(rgba[n * 4 + c]) * w;
                total += w;
            });
            colours.push_back({std::uint8_t((sum[0] + total / 2) / total), std::uint8_t((sum[1] + total / 2) / total),
                               std::uint8_t((sum[2] + total / 2) / total)});
        }
        for (std::size_t k = 0; k < next.size(); ++k) {
            const std::size_t i = next[k];
            for (std::size_t c = 0; c < 3; ++c) rgba[i * 4 + c] = colours[k][c];
            weight[i] = bled_weight;
        }
        ring.swap(next);
    }
}

}  // namespace brivane::app::pptx_flows
