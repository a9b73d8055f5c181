/*
 * Checks the PNG encoder mostly by round trip: pixels go through encode_png, the result through
 * decode_png, and the decoded RGBA is compared with the input. Three-channel input comes back with
 * an alpha of 255, so the expected values are widened before comparing. A second route filters
 * rows singly with filter_png_row and hands them to encode_filtered_png, which has to give the
 * same result as encoding the whole image. Buffers whose length disagrees with the dimensions are
 * expected to fail with a fixed message.
 */
#include "brivane-render/src/codec/png_encoder.hpp"

#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-render/src/codec/png_decoder.hpp"

namespace brivane::render {
namespace {

TEST(PngEncoder, RgbaAndRgbReadBackAsTheyWere) {
    // The second pixel has alpha 0 but colours 10, 20, 30, which would be lost if the pixels were
    // premultiplied on the way.
    const std::vector<std::uint8_t> rgba{255, 0, 0, 255, 10, 20, 30, 0, 1, 2, 3, 128, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    auto png = encode_png(rgba, 3, 2, PngPixels::Rgba8);
    ASSERT_TRUE(png.has_value()) << png.error().message;
    auto decoded = decode_png(*png);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, (DecodedImage{3, 2, rgba}));

    const std::vector<std::uint8_t> rgb{1, 2, 3, 4, 5, 6};
    png = encode_png(rgb, 1, 2, PngPixels::Rgb8);
    ASSERT_TRUE(png.has_value()) << png.error().message;
    decoded = decode_png(*png);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, (DecodedImage{1, 2, {1, 2, 3, 255, 4, 5, 6, 255}}));
}

TEST(PngEncoder, RefusesWhatItCannotEncode) {
    const std::vector<std::uint8_t> pixels(4 * 4 * 4);
    // The buffer holds 64 bytes while both calls need 48: 4 × 3 × 4 here, 4 × 4 × 3 below. Too
    // many bytes are refused, not cut off.
    EXPECT_EQ(encode_png(pixels, 4, 3, PngPixels::Rgba8).error().message, "pixel buffer did not match dimensions");
    EXPECT_EQ(encode_png(pixels, 4, 4, PngPixels::Rgb8).error().message, "pixel buffer did not match dimensions");
    // 2^31 × 2^31 × 4 is 2^64, which is 0 in 64-bit arithmetic and would then match the empty
    // buffer.
    EXPECT_EQ(encode_png({}, 1u << 31, 1u << 31, PngPixels::Rgba8).error().message, "pixel buffer did not match dimensions")
        << "a size that wraps around to 0";
    // Zero pixels need zero bytes, so the length agrees here and the side itself has to be
    // refused.
    EXPECT_FALSE(encode_png({}, 0, 4, PngPixels::Rgba8).has_value()) << "a side of 0";
}

// Pixels of every kind a frame holds: flat runs, gradients, noise, every alpha.
std::vector<std::uint8_t> varied_pixels(std::uint32_t width, std::uint32_t height, std::uint32_t channels) {
    std::vector<std::uint8_t> pixels;
    // A fixed seed gives the same pixels on each run, so a failure can be repeated.
    std::uint32_t noise = 7;
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            noise = noise * 1664525u + 1013904223u;
            // Splits the height into quarters: with 23 rows, 0 to 5 are flat, 6 to 11 a gradient
            // and 12 to 22 noise. An image one row high is all flat.
            const std::uint8_t band = std::uint8_t(y * 4 / height);
            for (std::uint32_t c = 0; c < channels; ++c) {
                const std::uint8_t flat = c == 3 ? 255 : 0xF0;
                const std::uint8_t gradient = std::uint8_t(x + c * y);
                const std::uint8_t random = std::uint8_t(noise >> (8 * c));
                pixels.push_back(band == 0 ? flat : band == 1 ? gradient : random);
            }
        }
    }
    return pixels;
}

TEST(PngEncoder, DecodesToExactlyThePixelsGiven) {
    struct Case {
        std::uint32_t width;
        std::uint32_t height;
        PngPixels format;
    };
    // The last image is large and noisy enough to take several IDAT chunks.
    for (const Case& c : {Case{1, 1, PngPixels::Rgba8}, Case{37, 23, PngPixels::Rgba8}, Case{37, 23, PngPixels::Rgb8},
                          Case{1000, 600, PngPixels::Rgba8}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const std::uint32_t channels = c.format == PngPixels::Rgba8 ? 4 : 3;
        const std::vector<std::uint8_t> pixels = varied_pixels(c.width, c.height, channels);
        auto png = encode_png(pixels, c.width, c.height, c.format);
        ASSERT_TRUE(png.has_value()) << png.error().message;
        auto decoded = decode_png(*png);
        ASSERT_TRUE(decoded.has_value()) << decoded.error().message;
        ASSERT_EQ(decoded->width, c.width);
        ASSERT_EQ(decoded->height, c.height);
        std::vector<std::uint8_t> expected;
        for (std::size_t i = 0; i < pixels.size(); i += channels) {
            // Builds the RGBA the decoder should return: three colour bytes, then the given alpha,
            // or 255 for RGB.
            expected.insert(expected.end(), pixels.begin() + std::ptrdiff_t(i), pixels.begin() + std::ptrdiff_t(i + 3));
            expected.push_back(channels == 4 ? pixels[i + 3] : 255);
        }
        EXPECT_TRUE(decoded->rgba == expected);
    }
}

// Rows filtered one by one, as an export reading a frame in bands does, make
// the PNG that encode_png makes of the whole frame.
TEST(PngEncoder, FilteredRowsMakeTheSamePng) {
    for (const PngPixels format : {PngPixels::Rgba8, PngPixels::Rgb8}) {
        const std::size_t channels = format == PngPixels::Rgba8 ? 4 : 3;
        const std::size_t row = 37 * channels;
        const std::vector<std::uint8_t> pixels = varied_pixels(37, 23, std::uint32_t(channels));
        // Each filtered row is one byte longer than its pixels: 37 × 4 + 1 = 149 for RGBA, 112 for
        // RGB.
        std::vector<std::uint8_t> filtered(23 * (row + 1));
        for (std::size_t y = 0; y < 23; ++y) {
            // The row above is passed as raw pixels, not in its filtered form; the first row has
            // none and passes null.
            filter_png_row(std::span(pixels).subspan(y * row, row), y == 0 ? nullptr : &pixels[(y - 1) * row],
                           &filtered[y * (row + 1)]);
        }
        EXPECT_EQ(encode_filtered_png(filtered, 37, 23, format), encode_png(pixels, 37, 23, format));
        filtered.pop_back();
        EXPECT_EQ(encode_filtered_png(filtered, 37, 23, format).error().message, "pixel buffer did not match dimensions");
    }
}

}  // namespace
}  // namespace brivane::render
