#pragma once
// A photograph-like picture for the benchmarks: smooth gradients with fine
// grain, which compresses as a real photograph does.

#include <algorithm>
#include <cstdint>
#include <vector>

namespace brivane::bench {

// Width × height opaque RGBA8 pixels.
inline std::vector<std::uint8_t> photo_rgba(int w, int h) {
    std::vector<std::uint8_t> rgba(std::size_t(w) * h * 4);
    std::uint32_t noise = 12345;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            noise = noise * 1664525u + 1013904223u;
            const int grain = int(noise >> 28) - 8;
            std::uint8_t* p = &rgba[(std::size_t(y) * w + x) * 4];
            p[0] = std::uint8_t(std::clamp(x * 255 / w + grain, 0, 255));
            p[1] = std::uint8_t(std::clamp(y * 255 / h + grain, 0, 255));
            p[2] = std::uint8_t(std::clamp((x + y) * 255 / (w + h) + grain, 0, 255));
            p[3] = 255;
        }
    }
    return rgba;
}

}  // namespace brivane::bench
