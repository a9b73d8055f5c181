#pragma once
// What the snapshot tests share: the mode's output read back as pixels.

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-render/src/codec/image_codec.hpp"

namespace brivane::test {

inline std::vector<std::uint8_t> read_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The PNG file's pixels, empty (with a failure) when it does not decode.
inline render::DecodedImage read_png(const std::filesystem::path& path) {
    auto decoded = render::decode_image(read_bytes(path));
    EXPECT_TRUE(decoded.has_value()) << path << ": " << (decoded ? "" : decoded.error().message);
    return decoded ? std::move(*decoded) : render::DecodedImage{};
}

// One pixel's RGBA.
inline std::array<std::uint8_t, 4> pixel(const render::DecodedImage& image, std::uint32_t x, std::uint32_t y) {
    const std::size_t at = (std::size_t(y) * image.width + x) * 4;
    return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2], image.rgba[at + 3]};
}

}  // namespace brivane::test
