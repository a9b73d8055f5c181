/*
 * Exercises the store that maps asset names to images, filled either from raw RGBA or from encoded
 * files. An image is then asked for a level at some size, and that level owns the Cairo surface
 * whose words are checked. The two ways of inserting differ on failure: a refused raw buffer
 * removes the image already under that name, while a failed decode leaves it in place. Raw pixels
 * stay available unpremultiplied beside the premultiplied surface.
 */
#include "brivane-render/src/painter/render_assets.hpp"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "brivane-render/tests/support/image_fixtures.hpp"

namespace brivane::render {
namespace {

using test_support::Bytes;

Bytes one_pixel_png(std::array<std::uint8_t, 4> rgba) {
    return test_support::encode_png(
        {1, 1, SPNG_COLOR_TYPE_TRUECOLOR_ALPHA, 8, false, Bytes(rgba.begin(), rgba.end()), {}, {}, {}});
}

// The first pixel drawn, as Cairo's premultiplied word.
std::uint32_t first_pixel(const RenderImage& image) {
    // Asks for the image's own size and for decoding at once, so the level is ready when its
    // surface is read.
    const auto level = image.level_for(image.width(), image.height(), PictureDecode::now);
    std::uint32_t px = 0;
    // Cairo stores ARGB32 as a native 32-bit word with alpha on top, so copying it whole gives the
    // same number whatever the byte order.
    std::memcpy(&px, cairo_image_surface_get_data(level->surface()), 4);
    return px;
}

TEST(RenderAssets, StoresUnderExactNamesAndTheLastInsertWins) {
    RenderAssets assets;
    EXPECT_EQ(assets.get("assets/a.png"), nullptr);
    ASSERT_TRUE(assets.insert_rgba("assets/a.png", 1, 1, {1, 2, 3, 4}));
    // A different kind of insert under the same name still replaces the raw image, so the pixel
    // below is 9, 8, 7 and not 1, 2, 3.
    ASSERT_TRUE(assets.insert_encoded(std::string("assets/a.png"), one_pixel_png({9, 8, 7, 255})).has_value());
    const auto image = assets.get("assets/a.png");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(first_pixel(*image), 0xFF090807u);
    EXPECT_EQ(assets.get("assets/A.png"), nullptr);
    EXPECT_EQ(assets.get("assets/a.PNG"), nullptr);

    // The format comes from the bytes, whatever the name says.
    const Bytes jpeg = test_support::encode_jpeg(Bytes(16 * 8, 40), 16, 8, TJPF_GRAY, TJSAMP_GRAY);
    ASSERT_TRUE(assets.insert_encoded("chrome:photo.png", jpeg).has_value());
    EXPECT_EQ(assets.get("chrome:photo.png")->width(), 16u);
}

TEST(RenderAssets, RefusesPixelBuffersOfTheWrongLengthAndForgetsTheOldImage) {
    struct Case {
        const char* name;
        std::uint32_t width, height;
        std::size_t length;
    };
    // A 2 × 2 image needs 16 bytes, so 15 and 17 miss by one on either side. In the last case 2^31
    // × 2^31 × 4 is 2^64, which wraps to 0 and would match the empty buffer.
    const Case cases[] = {
        {"short", 2, 2, 15},
        {"long", 2, 2, 17},
        {"empty for a 1 × 1", 1, 1, 0},
        // 2^32 − 1 squared, × 4: past 64 bits; wrapped around it would be 4 bytes.
        {"overflowing", 0xFFFFFFFFu, 0xFFFFFFFFu, 4},
        {"overflowing to 0", 0x80000000u, 0x80000000u, 0},
    };
    for (const Case& c : cases) {
        RenderAssets assets;
        ASSERT_TRUE(assets.insert_rgba("chrome:picker-sv", 1, 1, {1, 2, 3, 4}));
        EXPECT_FALSE(assets.insert_rgba("chrome:picker-sv", c.width, c.height, Bytes(c.length))) << c.name;
        // The 1 × 1 image inserted first must be gone too: a caller gets nothing rather than a
        // stale picture.
        EXPECT_EQ(assets.get("chrome:picker-sv"), nullptr) << c.name;
    }
    RenderAssets assets;
    // A side of 0 is accepted when the buffer is empty, since 0 × 7 × 4 is 0, and the other side
    // is kept.
    EXPECT_TRUE(assets.insert_rgba("empty", 0, 7, {}));
    EXPECT_EQ(assets.get("empty")->height(), 7u);
}

TEST(RenderAssets, DecodeFailuresNameTheAssetAndChangeNothing) {
    RenderAssets assets;
    ASSERT_TRUE(assets.insert_rgba("assets/a.gif", 1, 1, {1, 2, 3, 4}));
    const std::string gif = "GIF89a\x01\x00\x01\x00";
    const auto refused = assets.insert_encoded("assets/a.gif", Bytes(gif.begin(), gif.end()));
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().kind, AssetError::Kind::Decode);
    EXPECT_EQ(refused.error().name, "assets/a.gif");
    EXPECT_TRUE(refused.error().message().starts_with("failed to decode image asset assets/a.gif: "))
        << refused.error().message();
    EXPECT_EQ(refused.error().message(),
              "failed to decode image asset assets/a.gif: " + refused.error().source.message);
    // The raw image stored under this name before the failed decode is still there, byte for byte.
    EXPECT_EQ(Bytes(assets.get("assets/a.gif")->pixels().begin(), assets.get("assets/a.gif")->pixels().end()),
              (Bytes{1, 2, 3, 4}));

    // 10^10 pixels would take 40 GB as RGBA; the size alone is the reason given, and no entry is
    // left behind.
    const auto huge = assets.insert_encoded("assets/huge.png", test_support::png_header_only(100000, 100000));
    ASSERT_FALSE(huge.has_value());
    EXPECT_EQ(huge.error().message(), "failed to decode image asset assets/huge.png: image too large (100000x100000 px)");
    EXPECT_EQ(assets.get("assets/huge.png"), nullptr);
}

TEST(RenderAssets, PicturesAreNeverRefusedForTheOthers) {
    // Far more pixels than the cache's budget: each is kept as its file and
    // drawn.
    const Bytes png = test_support::encode_png(
        {1024, 1024, SPNG_COLOR_TYPE_GRAYSCALE, 8, false, Bytes(1024 * 1024, 200), {}, {}, {}});
    // The budget equals one picture at four bytes a pixel, 1024 × 1024 × 4, while six are inserted
    // and drawn.
    RenderAssets assets(1024 * 1024 * 4);
    for (int i = 0; i < 6; ++i) {
        const std::string name = "assets/" + std::to_string(i) + ".png";
        ASSERT_TRUE(assets.insert_encoded(name, png).has_value());
        // Grey 200 is 0xC8, repeated in the three colour channels under full alpha.
        EXPECT_EQ(first_pixel(*assets.get(name)), 0xFFC8C8C8u);
    }
    EXPECT_EQ(assets.cache().held_bytes(), 0u);  // each decoded for its paint alone
}

TEST(RenderImage, PremultipliesOnceIntoACairoSurface) {
    RenderAssets assets;
    // Opaque, half-transparent, and transparent with colour channels kept.
    ASSERT_TRUE(assets.insert_rgba("px", 3, 1, {255, 128, 0, 255, 200, 100, 50, 128, 10, 20, 30, 0}));
    const auto image = assets.get("px");
    const auto level = image->level_for(3, 1, PictureDecode::now);
    ASSERT_NE(level, nullptr);
    // Asking for a far larger size returns the very same level: there is nothing sharper to make,
    // and the pixels are not premultiplied again.
    EXPECT_EQ(image->level_for(300, 100, PictureDecode::in_background), level);
    cairo_surface_t* surface = level->surface();
    EXPECT_EQ(cairo_image_surface_get_format(surface), CAIRO_FORMAT_ARGB32);
    std::uint32_t px[3];
    std::memcpy(px, cairo_image_surface_get_data(surface), sizeof px);
    EXPECT_EQ(px[0], 0xFFFF8000u);
    // 200 gives 100.4, so 0x64; 100 gives 50.2, so 0x32; 50 gives 25.1, so 0x19.
    EXPECT_EQ(px[1], 0x80643219u);  // 200, 100, 50 × 128/255, rounded
    EXPECT_EQ(px[2], 0u);
    // Byte 8 is the red of the transparent third pixel. Its drawn word is 0, yet the stored pixels
    // still hold the 10.
    EXPECT_EQ(image->pixels()[8], 10);
}

}  // namespace
}  // namespace brivane::render
