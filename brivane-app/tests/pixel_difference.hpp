#pragma once
// Two pictures of one size compared pixel by pixel, and what a failing comparison
// leaves for a person to look at.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-render/src/codec/image_codec.hpp"
#include "brivane-render/src/codec/png_encoder.hpp"

namespace brivane::test {

struct PixelDifference {
    // Pixels where some channel differs by more than the tolerance.
    std::size_t pixels_off = 0;
    // pixels_off over all pixels.
    double share = 0;
    // Per pixel the largest channel difference, times 8, as an opaque grey.
    std::vector<std::uint8_t> picture;
};

// `a` and `b` must have the same size.
inline PixelDifference pixel_difference(const render::DecodedImage& a, const render::DecodedImage& b,
                                        int channel_tolerance) {
    PixelDifference out;
    out.picture.resize(a.rgba.size());
    for (std::size_t at = 0; at + 3 < a.rgba.size() && at + 3 < b.rgba.size(); at += 4) {
        int worst = 0;
        for (std::size_t c = 0; c < 4; ++c) worst = std::max(worst, std::abs(int(a.rgba[at + c]) - int(b.rgba[at + c])));
        if (worst > channel_tolerance) ++out.pixels_off;
        const std::uint8_t shown = std::uint8_t(std::min(255, worst * 8));
        out.picture[at] = out.picture[at + 1] = out.picture[at + 2] = shown;
        out.picture[at + 3] = 255;
    }
    const double pixels = double(a.width) * double(a.height);
    out.share = pixels > 0 ? double(out.pixels_off) / pixels : 0;
    return out;
}

// RGBA pixels of width × height written as a PNG file.
inline void write_png_file(const std::filesystem::path& path, const std::vector<std::uint8_t>& rgba,
                           std::uint32_t width, std::uint32_t height) {
    auto png = render::encode_png(rgba, width, height, render::PngPixels::Rgba8);
    ASSERT_TRUE(png.has_value());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png->data()), std::streamsize(png->size()));
}

}  // namespace brivane::test
