#include "brivane-render/src/codec/png_encoder.hpp"

#include <vector>

#include <gtest/gtest.h>

#include "brivane-render/src/codec/png_decoder.hpp"

namespace brivane::render {
namespace {

TEST(PngEncoder, RgbaAndRgbReadBackAsTheyWere) {
    const std::vector<std::uint8_t> rgba{255, 0, 0, 255, 10, 20, 30, 0, 1, 2, 3, 128, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    auto png = encode_png(rgba, 3, 2, PngPixels::Rgba8);
    ASSERT_TRUE(png.has_value()) << png.error();
    auto decoded = decode_png(*png);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, (DecodedImage{3, 2, rgba}));

    const std::vector<std::uint8_t> rgb{1, 2, 3, 4, 5, 6};
    png = encode_png(rgb, 1, 2, PngPixels::Rgb8);
    ASSERT_TRUE(png.has_value()) << png.error();
    decoded = decode_png(*png);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, (DecodedImage{1, 2, {1, 2, 3, 255, 4, 5, 6, 255}}));
}

TEST(PngEncoder, RefusesWhatItCannotEncode) {
    const std::vector<std::uint8_t> pixels(4 * 4 * 4);
    EXPECT_EQ(encode_png(pixels, 4, 3, PngPixels::Rgba8).error(), "pixel buffer did not match dimensions");
    EXPECT_EQ(encode_png(pixels, 4, 4, PngPixels::Rgb8).error(), "pixel buffer did not match dimensions");
    EXPECT_FALSE(encode_png({}, 0, 4, PngPixels::Rgba8).has_value()) << "a side of 0";
}

}  // namespace
}  // namespace brivane::render
