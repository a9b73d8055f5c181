// The pixels to the inch a picture file declares, which its tiles are laid at.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-render/src/codec/image_headers.hpp"

namespace brivane::render {
namespace {

std::vector<std::uint8_t> bytes_of(const std::vector<int>& values) { return {values.begin(), values.end()}; }

// A JPEG's start and its JFIF segment with `unit` and densities `across` and
// `down`, then the start of its scan.
std::vector<std::uint8_t> jfif(int unit, int across, int down) {
    return bytes_of({0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0, 1, 1, unit, across >> 8, across & 0xFF,
                     down >> 8, down & 0xFF, 0, 0, 0xFF, 0xDA, 0, 2});
}

// A PNG's signature, then a pHYs chunk (its CRC not checked here), then IDAT.
std::vector<std::uint8_t> physical(int unit, int per_metre) {
    std::vector<int> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 9, 'p', 'H', 'Y', 's'};
    for (int i = 0; i < 2; ++i) {
        for (int shift = 24; shift >= 0; shift -= 8) out.push_back(per_metre >> shift & 0xFF);
    }
    out.insert(out.end(), {unit, 0, 0, 0, 0, 0, 0, 0, 0, 'I', 'D', 'A', 'T'});
    return bytes_of(out);
}

std::vector<std::uint8_t> cut(std::vector<std::uint8_t> bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

TEST(DeclaredDensity, ReadFromTheFilesOwnWords) {
    struct Case {
        const char* label;
        std::vector<std::uint8_t> bytes;
        std::optional<PixelDensity> expected;
    };
    const Case cases[] = {
        {"JFIF in inches", jfif(1, 300, 150), PixelDensity{300, 150}},
        {"JFIF in centimetres", jfif(2, 100, 100), PixelDensity{254, 254}},
        {"JFIF, an aspect ratio only", jfif(0, 1, 1), std::nullopt},
        {"JFIF past any screen", jfif(1, 1, 1), std::nullopt},
        {"pHYs in metres", physical(1, 3780), PixelDensity{3780 * 0.0254, 3780 * 0.0254}},
        {"pHYs, an aspect ratio only", physical(0, 3780), std::nullopt},
        {"cut inside its segment", cut(jfif(1, 300, 300), 9), std::nullopt},
        {"a chunk longer than the file", cut(physical(1, 3780), 20), std::nullopt},
        {"neither format", bytes_of({'G', 'I', 'F', '8', '9', 'a'}), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(declared_density(c.bytes), c.expected);
    }
}

}  // namespace
}  // namespace brivane::render
