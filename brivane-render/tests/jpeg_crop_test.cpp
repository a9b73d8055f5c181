/*
 * Checks that a region is cut out of a JPEG without changing a pixel, and that a cut is refused
 * when its corner, size or data do not allow one. gradient_jpeg() encodes the same gradient at a
 * chosen chroma subsampling, which sets the block size. One test probes the refusals, the other
 * decodes both the cut and the whole picture and compares them.
 */
#include "brivane-render/src/codec/jpeg_crop.hpp"

#include <gtest/gtest.h>

#include "brivane-render/src/codec/image_codec.hpp"
#include "brivane-render/tests/support/image_fixtures.hpp"

namespace brivane::render {
namespace {

using test_support::Bytes;

// A 32 × 32 picture whose every pixel differs from its neighbours.
Bytes gradient_jpeg(int sampling) {
    Bytes pixels;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) pixels.insert(pixels.end(), {std::uint8_t(x * 8), std::uint8_t(y * 8), 90, 255});
    }
    return test_support::encode_jpeg(pixels, 32, 32, TJPF_RGBA, sampling);
}

TEST(CutJpeg, CutsOnTheEdgesOfItsBlocksOnly) {
    const Bytes fine = gradient_jpeg(TJSAMP_444);    // blocks of 8
    const Bytes coarse = gradient_jpeg(TJSAMP_420);  // blocks of 16
    EXPECT_TRUE(jpeg_cuts_losslessly(fine, 8, 24));
    EXPECT_FALSE(jpeg_cuts_losslessly(coarse, 8, 0));
    EXPECT_TRUE(jpeg_cuts_losslessly(coarse, 16, 16));
    EXPECT_FALSE(jpeg_cuts_losslessly(Bytes{'G', 'I', 'F'}, 0, 0));
    EXPECT_EQ(cut_jpeg(coarse, 8, 0, 8, 8), std::nullopt);
    // The corner lies on a block edge, but 16 + 17 = 33 passes the width of 32.
    EXPECT_EQ(cut_jpeg(coarse, 16, 16, 17, 16), std::nullopt) << "past the right edge";
    EXPECT_EQ(cut_jpeg(Bytes(fine.begin(), fine.begin() + fine.size() / 2), 8, 8, 8, 8), std::nullopt)
        << "data cut short";
}

TEST(CutJpeg, TheCutShowsWhatTheRegionShowedInTheWholePicture) {
    const Bytes jpeg = gradient_jpeg(TJSAMP_444);
    // The right edge, 8 + 13 = 21, may fall inside a block; the corner may not.
    const auto cut = cut_jpeg(jpeg, 8, 16, 13, 16);
    ASSERT_TRUE(cut.has_value());
    const auto whole = decode_image(jpeg);
    const auto part = decode_image(*cut);
    ASSERT_TRUE(whole.has_value());
    ASSERT_TRUE(part.has_value());
    ASSERT_EQ(part->width, 13u);
    ASSERT_EQ(part->height, 16u);
    for (std::uint32_t y = 0; y < 16; ++y) {
        for (std::uint32_t x = 0; x < 13; ++x) {
            for (std::uint32_t c = 0; c < 4; ++c) {
                // The cut's first pixel is (8, 16) of the whole, at byte (16 × 32 + 8) × 4 = 2080.
                ASSERT_EQ(part->rgba[(y * 13 + x) * 4 + c], whole->rgba[((y + 16) * 32 + x + 8) * 4 + c])
                    << x << "," << y;
            }
        }
    }
}

}  // namespace
}  // namespace brivane::render
