/*
 * Draws small scenes into image targets and checks the pixels that come back. Most drawing tests
 * go from painter calls through a scene and the renderer to a pixel buffer, and probe chosen
 * pixels for full, partial or no coverage. The later tests leave the renderer out: they compare a
 * plain fill with Cairo's own, write premultiplied words straight into a surface to check how they
 * are read back, and ask for targets of impossible size.
 */
#include "brivane-render/src/gpu_backend/gpu_renderer.hpp"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <numbers>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-render/src/painter/gpu_painter.hpp"
#include "brivane-render/tests/support/painted.hpp"
#include "brivane-render/tests/support/render_pixels.hpp"

namespace brivane::render {
namespace {

using test_support::Pixels;
using test_support::render_pixels;

using test_support::alpha_at;
using test_support::no_frame;
using test_support::painted_pixels;
using test_support::white_word;
using std::numbers::pi;

// The rect spans 2.5 to 7.5 both ways. Pixels 2 and 7 are half covered, which gives about 255 / 2,
// and the corner pixel is a quarter covered, about 64.
TEST(GpuRenderer, RectOnHalfPixelEdgesCoversHalfTheEdgePixels) {
    const Pixels px =
        painted_pixels([](Painter& p) { p.fill_rect({2.5, 2.5, 5, 5}, no_frame, white_word, 0); }, 10, 10);
    EXPECT_EQ(alpha_at(px, 4, 4), 255);
    EXPECT_EQ(alpha_at(px, 0, 0), 0);
    EXPECT_EQ(alpha_at(px, 8, 4), 0);
    EXPECT_NEAR(alpha_at(px, 2, 4), 128, 2);
    EXPECT_NEAR(alpha_at(px, 7, 4), 128, 2);
    EXPECT_NEAR(alpha_at(px, 4, 2), 128, 2);
    EXPECT_NEAR(alpha_at(px, 2, 2), 64, 2);
}

TEST(GpuRenderer, RectTurnsAboutItsFrameCentre) {
    // 10 × 2 about (7.5, 5.5): upright, it covers x 6.5–8.5, y 0.5–10.5.
    const Rect rect{2.5, 4.5, 10, 2};
    const Pixels px = painted_pixels([&](Painter& p) {
        // The frame equals the rect, so it turns about its own centre. Left unturned it would span
        // x 2.5 to 12.5 and fill pixels 3 and 11 of row 5, which must be clear.
        p.fill_rect(rect, {rect.x, rect.y, rect.w, rect.h, 90}, white_word, 0);
    }, 16, 12);
    EXPECT_EQ(alpha_at(px, 7, 5), 255);
    EXPECT_EQ(alpha_at(px, 7, 9), 255);
    EXPECT_EQ(alpha_at(px, 3, 5), 0);
    EXPECT_EQ(alpha_at(px, 11, 5), 0);
    EXPECT_NEAR(alpha_at(px, 6, 5), 128, 2);
    EXPECT_NEAR(alpha_at(px, 8, 5), 128, 2);
    EXPECT_NEAR(alpha_at(px, 7, 0), 128, 2);
    EXPECT_NEAR(alpha_at(px, 7, 10), 128, 2);
}

TEST(GpuRenderer, StrokeWidthScalesWithTheTransform) {
    // Width 2 at scale 2 covers y 8–12 around the line at y 10.
    const Pixels px = painted_pixels([](Painter& p) {
        p.push_transform(0, 0, 2);
        p.line({2, white_word}, 2, 5, 18, 5);
        p.pop_transform();
    }, 40, 20);
    for (std::uint32_t y : {8u, 9u, 10u, 11u}) EXPECT_EQ(alpha_at(px, 20, y), 255) << y;
    EXPECT_EQ(alpha_at(px, 20, 7), 0);
    EXPECT_EQ(alpha_at(px, 20, 12), 0);
    // Round caps reach one width past each end.
    EXPECT_EQ(alpha_at(px, 3, 10), 255);
    // Scaled by 2, the line starts at x 4 and its cap has a radius of 2, so it ends at x 2. Pixel
    // 2 is partly covered and pixel 1 not at all.
    EXPECT_GT(alpha_at(px, 2, 10), 0);
    EXPECT_EQ(alpha_at(px, 1, 10), 0);
}

TEST(GpuRenderer, SectorsFillTheirSliceOnly) {
    const auto sector = [](double inner, double start, double sweep) {
        return painted_pixels(
            [=](Painter& p) { p.fill_sector({10, 10, 8, inner, start, sweep, no_frame, white_word}); }, 20, 20);
    };
    // Angles are in radians, from the positive x axis towards positive y, which points down.
    // Starting at -π/2 means straight up, and a quarter sweep from there ends pointing right.
    const Pixels quarter = sector(0, -pi / 2, pi / 2);
    EXPECT_EQ(alpha_at(quarter, 13, 6), 255);  // upper right
    EXPECT_EQ(alpha_at(quarter, 6, 6), 0);
    EXPECT_EQ(alpha_at(quarter, 6, 13), 0);
    EXPECT_EQ(alpha_at(quarter, 13, 13), 0);

    // Start and end meet at the same point after a full sweep, and that must give a whole disc,
    // not an empty slice. The probes take the centre and one pixel in each quarter.
    const Pixels disc = sector(0, 0, 2 * pi);
    for (auto [x, y] : {std::array{10u, 10u}, {13u, 6u}, {6u, 6u}, {6u, 13u}, {13u, 13u}}) {
        EXPECT_EQ(alpha_at(disc, x, y), 255) << x << "," << y;
    }
    EXPECT_EQ(alpha_at(disc, 0, 0), 0);

    // The inner radius is a share of the outer one: 0.5 of 8 leaves a hole of radius 4. Pixel (9,
    // 9) lies well inside it, while a hole of half a pixel would leave it mostly filled.
    const Pixels ring = sector(0.5, 0, 2 * pi);
    EXPECT_EQ(alpha_at(ring, 10, 10), 0);  // the hole
    EXPECT_EQ(alpha_at(ring, 9, 9), 0);
    EXPECT_EQ(alpha_at(ring, 10, 4), 255);
    EXPECT_EQ(alpha_at(ring, 15, 10), 255);
}

TEST(GpuRenderer, ZeroSizeClipHidesUntilItsPop) {
    const Pixels px = painted_pixels([](Painter& p) {
        // A clip without area must hide what follows, not be passed over as if there were none;
        // otherwise the first rect would fill the whole frame. The small rect after the pop shows
        // that the hiding ends there.
        p.push_clip({5, 5, 0, 0}, 0);
        p.fill_rect({0, 0, 10, 10}, no_frame, white_word, 0);
        p.pop_clip();
        p.fill_rect({0, 0, 2, 2}, no_frame, white_word, 0);
    }, 10, 10);
    EXPECT_EQ(alpha_at(px, 1, 1), 255);
    EXPECT_EQ(alpha_at(px, 5, 5), 0);
    EXPECT_EQ(alpha_at(px, 8, 8), 0);
}

// Two squares, one inside the other, wound the same way.
Path nested_squares() {
    // The outer square spans 0 to 12 and the inner one 3 to 9. With equal winding the middle
    // counts 2, so the non-zero rule fills it and the even-odd rule leaves a hole. Opposite
    // winding would make a hole under both rules and tell nothing apart.
    Path path;
    for (const double inset : {0.0, 3.0}) {
        path.move_to({inset, inset});
        path.line_to({12 - inset, inset});
        path.line_to({12 - inset, 12 - inset});
        path.line_to({inset, 12 - inset});
        path.close();
    }
    return path;
}

// Drawn geometries fill by the even-odd rule, their inner outlines holes; the
// painter's own shapes, clips and glyphs after them keep the non-zero rule.
TEST(GpuRenderer, EachFillAndClipFollowsItsOwnRule) {
    // Four squares of 12 stand in a grid with steps of 14, so their middles are at 6 and 20. Fills
    // are in the top row and clips below, with even-odd on the left and the default rule on the
    // right.
    Scene scene;
    scene.fill(nested_squares(), {}, {255, 255, 255, 255}, FillRule::EvenOdd);
    scene.fill(nested_squares(), Affine::translate(14, 0), {255, 255, 255, 255});
    scene.push_clip(nested_squares(), Affine::translate(0, 14), FillRule::EvenOdd);
    scene.fill(Path::rounded_rect({0, 14, 12, 12}, 0), {}, {255, 255, 255, 255});
    // The next clip lies beside this one, so if this one were still open their intersection would
    // be empty and the last rect would vanish.
    scene.pop_clip();
    scene.push_clip(nested_squares(), Affine::translate(14, 14));
    scene.fill(Path::rounded_rect({14, 14, 12, 12}, 0), {}, {255, 255, 255, 255});
    scene.pop_clip();
    const Pixels px = render_pixels(scene, 26, 26);
    EXPECT_EQ(px.at(1, 1).a, 255);
    EXPECT_EQ(px.at(6, 6).a, 0) << "even-odd: a hole";
    EXPECT_EQ(px.at(20, 6).a, 255) << "non-zero: filled";
    EXPECT_EQ(px.at(6, 20).a, 0) << "an even-odd clip has the hole";
    EXPECT_EQ(px.at(1, 15).a, 255);
    EXPECT_EQ(px.at(20, 20).a, 255) << "a clip after it winds again";
}

TEST(GpuRenderer, BaseColourShowsWhereNothingIsDrawn) {
    const Color base{10, 20, 30, 255};
    const Pixels px =
        painted_pixels([](Painter& p) { p.fill_rect({0, 0, 5, 10}, no_frame, 0xFF0000FF, 0); }, 10, 10, base);
    EXPECT_EQ(px.at(2, 5), (Color{255, 0, 0, 255}));
    EXPECT_EQ(px.at(7, 5), base);

    // The base replaces what the target held before.
    auto target = RenderTarget::make(4, 4);
    ASSERT_TRUE(target.has_value());
    Scene scene;
    GpuPainter(scene, RenderAssets{}).fill_rect({0, 0, 4, 4}, no_frame, white_word, 0);
    ASSERT_TRUE(GpuRenderer().render(scene, *target, {}).has_value());
    // Drawn over the white frame already there, this base would read back with alpha 255. Alpha
    // 128 shows that it replaced the old pixels, and blue 255 that the colour is read back
    // unpremultiplied.
    ASSERT_TRUE(GpuRenderer().render(Scene{}, *target, {0, 0, 255, 128}).has_value());
    EXPECT_EQ(read_rgba(*target)[2], 255);
    EXPECT_EQ(read_rgba(*target)[3], 128);
}

TEST(FillTarget, HoldsThePixelsCairoPaintsForTheColour) {
    // Includes colours with little or no alpha: {200, 100, 50, 0} has to be stored as zero bytes,
    // since premultiplying by alpha 0 leaves nothing of the colour.
    const Color colours[] = {{0, 0, 0, 0}, {255, 255, 255, 255}, {0xF5, 0xF2, 0xEA, 0xFF},
                             {0x0F, 0x62, 0xFE, 0x80}, {1, 2, 3, 1}, {200, 100, 50, 0}};
    for (const Color& colour : colours) {
        auto filled = RenderTarget::make(5, 3);
        auto painted = RenderTarget::make(5, 3);
        ASSERT_TRUE(filled && painted);
        fill_target(*filled, colour);
        cairo_t* cr = cairo_create(painted->surface());
        // Writes colour and alpha as given instead of blending them over the surface.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgba(cr, colour.r / 255.0, colour.g / 255.0, colour.b / 255.0, colour.a / 255.0);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_flush(painted->surface());
        // Both surfaces are compared as one block of 60 bytes, which works because a row of 5
        // pixels takes 20 bytes with no padding.
        EXPECT_EQ(std::memcmp(cairo_image_surface_get_data(filled->surface()),
                              cairo_image_surface_get_data(painted->surface()), 5 * 3 * 4),
                  0)
            << int(colour.r) << "," << int(colour.g) << "," << int(colour.b) << "," << int(colour.a);
    }
}

TEST(GpuRenderer, HalfTransparentColourReadsBackPremultiplied) {
    const Pixels px = painted_pixels([](Painter& p) { p.fill_rect({0, 0, 4, 4}, no_frame, 0x80FE620F, 0); }, 4, 4);
    // Each channel is multiplied by 128 / 255: 15 gives 7.5, 98 gives 49.2 and 254 gives 127.5.
    // The tolerance of 1 allows for either way of rounding the halves.
    const std::array<int, 4> expected{8, 49, 127, 128};
    const std::array<int, 4> got = px.premultiplied(1, 1);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(got[i], expected[i], 1) << i;
}

TEST(ReadRgba, UnpremultipliesEachPixel) {
    struct Case {
        std::uint32_t premultiplied;  // 0xAARRGGBB
        std::array<std::uint8_t, 4> rgba;
    };
    // Channels are divided by alpha and rounded to nearest: 0x40 under alpha 0x80 is 64 * 255 /
    // 128 = 127.5, read as 128, and 1 under alpha 3 is 85.
    const Case cases[] = {
        {0xFF102030, {0x10, 0x20, 0x30, 0xFF}},
        {0x00000000, {0, 0, 0, 0}},
        {0x80400020, {128, 0, 64, 128}},
        {0x01010001, {255, 0, 255, 1}},
        {0x03010200, {85, 170, 0, 3}},
    };
    auto target = RenderTarget::make(std::size(cases), 2);
    ASSERT_TRUE(target.has_value());
    cairo_surface_t* s = target->surface();
    // Cairo requires a flush before its pixels are touched directly and a dirty mark afterwards,
    // so that it does not work from stale contents.
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // The word is copied whole because Cairo keeps these pixels as native 32-bit integers.
        // Using the second row also tests that the stride is followed.
        std::memcpy(data + stride + i * 4, &cases[i].premultiplied, 4);  // second row
    }
    cairo_surface_mark_dirty(s);

    const std::vector<std::uint8_t> rgba = read_rgba(*target);
    ASSERT_EQ(rgba.size(), std::size(cases) * 2 * 4);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::uint8_t* p = &rgba[(std::size(cases) + i) * 4];
        EXPECT_EQ((std::array{p[0], p[1], p[2], p[3]}), cases[i].rgba) << i;
    }
}

// Every premultiplied channel value under every alpha: row a holds alpha a,
// column c the value c in all three channels (values above the alpha, which
// Cairo never makes, read back as 255), so that whole opaque, whole
// transparent and mixed stretches are all read.
TEST(ReadRgba, UnpremultipliesEveryChannelUnderEveryAlphaExactly) {
    auto target = RenderTarget::make(256, 256);
    ASSERT_TRUE(target.has_value());
    cairo_surface_t* s = target->surface();
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (std::uint32_t a = 0; a < 256; ++a) {
        for (std::uint32_t c = 0; c < 256; ++c) {
            const std::uint32_t word = a << 24 | c << 16 | c << 8 | c;
            std::memcpy(data + std::size_t(a) * std::size_t(stride) + c * 4, &word, 4);
        }
    }
    cairo_surface_mark_dirty(s);

    const std::vector<std::uint8_t> rgba = read_rgba(*target);
    ASSERT_EQ(rgba.size(), 256u * 256 * 4);
    int wrong = 0;
    for (std::uint32_t a = 0; a < 256; ++a) {
        for (std::uint32_t c = 0; c < 256; ++c) {
            // Integer division rounded to nearest by adding half the alpha first: c 64 under a 128
            // gives (16320 + 64) / 128 = 128. Alpha 0 is split off to avoid dividing by zero.
            const std::uint32_t exact = a == 0 ? 0 : std::min((c * 255 + a / 2) / a, 255u);
            const std::uint8_t* p = &rgba[(std::size_t(a) * 256 + c) * 4];
            if ((std::array{p[0], p[1], p[2], p[3]}) != std::array<std::uint8_t, 4>{std::uint8_t(exact),
                                                                                    std::uint8_t(exact),
                                                                                    std::uint8_t(exact),
                                                                                    std::uint8_t(a)}) {
                // Counts each mismatch but prints just the first five, as there are 65536 pairs
                // that could fail.
                if (++wrong <= 5) ADD_FAILURE() << "alpha_at " << a << ", channel " << c;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

// The bands, put together, are the frame read at once: whole rows, top to
// bottom, each band at most 64 KiB unless one row is wider.
TEST(ReadRgba, InBandsOfWholeRowsTopToBottom) {
    // A row of 100 pixels is 400 bytes, so at most 163 rows fit in 64 KiB and 333 rows need
    // several bands. A row of 20000 pixels is 80000 bytes, over the limit by itself, so each band
    // there can hold one row.
    for (const auto& [w, h] : {std::pair{100u, 333u}, std::pair{20000u, 3u}, std::pair{1u, 1u}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        auto target = RenderTarget::make(w, h);
        ASSERT_TRUE(target.has_value());
        cairo_surface_t* s = target->surface();
        cairo_surface_flush(s);
        unsigned char* data = cairo_image_surface_get_data(s);
        const std::size_t stride = std::size_t(cairo_image_surface_get_stride(s));
        for (std::uint32_t y = 0; y < h; ++y) {
            for (std::uint32_t x = 0; x < w; ++x) {
                // Full alpha keeps the channels unchanged when read back. Red follows the row and
                // green the column, so neighbouring rows that are swapped or repeated show up.
                const std::uint32_t word = 0xFF000000u | (y & 0xFF) << 16 | (x & 0xFF) << 8 | ((x + y) & 0x7F);
                std::memcpy(data + y * stride + x * 4, &word, 4);
            }
        }
        cairo_surface_mark_dirty(s);

        const std::size_t row = std::size_t(w) * 4;
        std::vector<std::uint8_t> joined;
        std::uint32_t next_row = 0;
        read_rgba_bands(*target, [&](std::uint32_t first_row, std::span<const std::uint8_t> rows) {
            // Each band has to start where the one before it ended, without gap or overlap.
            EXPECT_EQ(first_row, next_row);
            EXPECT_EQ(rows.size() % row, 0u);
            EXPECT_TRUE(rows.size() <= std::max<std::size_t>(64 << 10, row)) << rows.size();
            next_row += std::uint32_t(rows.size() / row);
            joined.insert(joined.end(), rows.begin(), rows.end());
        });
        EXPECT_EQ(next_row, h);
        EXPECT_TRUE(joined == read_rgba(*target));
    }
}

TEST(RenderTarget, ReportsCairosReasonForImpossibleSizes) {
    // Cairo's image surfaces stop at 32767 pixels a side, so 40000 is refused. 4000000000 does not
    // even fit a signed 32-bit integer, the type Cairo takes sizes in.
    for (std::uint32_t w : {40000u, 4000000000u}) {
        auto target = RenderTarget::make(w, 1);
        ASSERT_FALSE(target.has_value()) << w;
        EXPECT_FALSE(target.error().message.empty());
    }
    auto ok = RenderTarget::make(3, 2);
    ASSERT_TRUE(ok.has_value());
    EXPECT_EQ(read_rgba(*ok).size(), 24u);
}

}  // namespace
}  // namespace brivane::render
