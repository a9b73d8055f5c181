// Drop shadows: the blurred_rect operation, its scene op and its drawing.

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <limits>
#include <numbers>

#include <gtest/gtest.h>

#include "brivane-render/src/painter/gpu_painter.hpp"
#include "brivane-render/src/vector/blur.hpp"
#include "brivane-render/src/vector/shadow_tiles.hpp"
#include "brivane-render/tests/support/render_pixels.hpp"
#include "brivane-render/tests/support/painted.hpp"

namespace brivane::render {
namespace {

using test_support::Pixels;
using test_support::render_pixels;

// A colour word holds alpha in its top byte, then blue, green and red: 0xFF2080FF, used below,
// reads back as red 0xFF, green 0x80, blue 0x20.
constexpr ColorWord black = 0xFF000000;
constexpr ColorWord faint = 0x0D12181A;  // #1A18120D
using test_support::no_frame;
using test_support::painted;
using test_support::painted_pixels;

// The cumulative normal distribution: 0.5 at 0, about 0.159 at −1, near 1 far to the right.
double phi(double t) { return 0.5 * std::erfc(-t / std::numbers::sqrt2); }

// The exact blur of a box at a point, as a share of the colour's alpha.
double blurred_box(double x, double y, const Rect& r, double sigma) {
    // A Gaussian separates into x and y, so the share is a product of two one-dimensional ones.
    // Each is the distribution at the near edge less that at the far edge: on the left edge of a
    // box 25σ wide, 0.5 − 0 = 0.5.
    return (phi((x - r.x) / sigma) - phi((x - r.x - r.w) / sigma)) *
           (phi((y - r.y) / sigma) - phi((y - r.y - r.h) / sigma));
}

TEST(BlurredRect, SceneOpIsNormalisedClampedOrSharp) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    const Scene scene = painted([](Painter& p) {
        p.push_transform(3, 4, 2);
        // The negative sizes turn into the rect from (0, 0) to (10, 20), and the radius |−50| is
        // cut to half the shorter side, 5.
        p.blurred_rect({10, 20, -10, -20}, black, -50, 4);
        p.blurred_rect({0, 0, 10, 20}, black, 3, 0);
        p.blurred_rect({0, 0, 10, 20}, black, 3, -1);
        p.blurred_rect({nan, 0, 10, 20}, black, 3, 4);
        p.blurred_rect({0, 0, 10, 20}, black, inf, 4);
        p.blurred_rect({0, 0, 10, 20}, black, 3, nan);
        p.blurred_rect({0, 0, 10, 20}, black, 3, inf);
    });
    // One blur and two sharp fills remain; the four calls with NaN or infinity leave no op. The
    // indexing below needs all three, so a wrong count stops the test here.
    ASSERT_EQ(scene.ops().size(), 3u);
    const auto& blur = std::get<BlurOp>(scene.ops()[0]);
    EXPECT_EQ(blur.rect, (Rect{0, 0, 10, 20}));
    EXPECT_EQ(blur.radius, 5);
    // Still 4 under a scale of 2: the deviation stays in the rect's space, and the matrix carries
    // the scale.
    EXPECT_EQ(blur.std_dev, 4);
    EXPECT_EQ(blur.color, (Color{0, 0, 0, 255}));
    EXPECT_EQ(blur.matrix, (Affine{2, 0, 0, 2, 3, 4}));
    // No blur at all: the sharp rounded rect, as fill_rect draws it.
    for (std::size_t i : {1u, 2u}) {
        const auto& fill = std::get<FillOp>(scene.ops()[i]);
        EXPECT_EQ(fill.path, Path::rounded_rect({0, 0, 10, 20}, 3)) << i;
        EXPECT_EQ(fill.matrix, (Affine{2, 0, 0, 2, 3, 4})) << i;
    }
}

// Within 2/255 of the formula, premultiplied, at every pixel of the target.
void expect_exact_box_blur(const Pixels& px, const Rect& device_rect, double device_sigma, Color color,
                           const char* what) {
    for (std::uint32_t y = 0; y < px.height; ++y) {
        for (std::uint32_t x = 0; x < px.width; ++x) {
            // Coverage is compared at the pixel's centre, half a pixel in from its corner.
            const double share = blurred_box(x + 0.5, y + 0.5, device_rect, device_sigma);
            const auto got = px.premultiplied(x, y);
            // A failed ASSERT leaves only this helper, which avoids a message for every pixel; the
            // calling test carries on.
            ASSERT_NEAR(got[3], color.a * share, 2) << what << " " << x << "," << y;
            ASSERT_NEAR(got[0], color.r * color.a / 255.0 * share, 2) << what << " " << x << "," << y;
        }
    }
}

TEST(BlurredRect, SharpCornersFollowTheGaussianOfABox) {
    // Edges on pixel centres: the checks below fall exactly on them.
    const Rect rect{40.5, 30.5, 200, 120};
    // Alphas of 255, 13 and 192: with the faint one a whole shadow spans just 13 levels, so
    // rounding weighs most there.
    for (ColorWord word : {black, faint, ColorWord(0xC0FF8020)}) {
        const Color color = Color::from_word(word);
        const Pixels px = painted_pixels([&](Painter& p) { p.blurred_rect(rect, word, 0, 8); }, 280, 190);
        expect_exact_box_blur(px, rect, 8, color, "plain");
        const double a = color.a;
        EXPECT_NEAR(px.premultiplied(140, 90)[3], a, 1);            // centre
        EXPECT_NEAR(px.premultiplied(40, 90)[3], a / 2, 1);         // middle of the left edge
        EXPECT_NEAR(px.premultiplied(140, 150)[3], a / 2, 1);       // middle of the bottom edge
        // The centre of pixel 32 is at 32.5, which is 8 = 1σ left of the edge at 40.5.
        EXPECT_NEAR(px.premultiplied(32, 90)[3], 0.159 * a, 1);     // 1σ left of the edge
        // Half the coverage in x times half in y.
        EXPECT_NEAR(px.premultiplied(40, 30)[3], a / 4, 1);         // a corner
        // Pixel (2, 2) lies 4.75σ left of the box and 3.5σ above it, where the share is far below
        // one level.
        EXPECT_EQ(px.premultiplied(2, 2)[3], 0);
    }
    // Under a translation and a scale of 2, the blur scales too.
    const Pixels scaled = painted_pixels([](Painter& p) {
                                            // The origin lands at 10 × 2 + 20.5 = 40.5 and 10 × 2
                                            // + 10.5 = 30.5, the sizes double to 200 × 120 and σ
                                            // to 8, so the plain case's device shadow must come
                                            // out again.
                                            p.push_transform(20.5, 10.5, 2);
                                            p.blurred_rect({10, 10, 100, 60}, black, 0, 4);
                                            p.pop_transform();
                                        }, 280, 190);
    expect_exact_box_blur(scaled, {40.5, 30.5, 200, 120}, 8, Color::from_word(black), "scaled");
}

TEST(BlurredRect, SharpCornersUnderARotationMatchTheTurnedBox) {
    Scene scene;
    // The turn is added by append, whose matrix sends (x, y) to (130 − y, 20 + x): x from 0 to 60
    // becomes y from 20 to 80, and y from 0 to 100 becomes x from 130 down to 30.
    const Scene child = painted([](Painter& p) { p.blurred_rect({0, 0, 60, 100}, black, 0, 6); });
    // 90° clockwise, then moved: the 60 × 100 rect becomes (30, 20, 100, 60).
    scene.append(child, {0, 1, -1, 0, 130, 20});
    const Pixels px = render_pixels(scene, 160, 100);
    expect_exact_box_blur(px, {30, 20, 100, 60}, 6, Color::from_word(black), "turned");
}

TEST(BlurredRect, RoundedShadowsAreSymmetricAndFallOffOutward) {
    // Centred in a 200 × 160 target: x mirrors as 199 − x, y as 159 − y.
    for (double sigma : {2.0, 8.0, 24.0}) {
        const Pixels px =
            painted_pixels([&](Painter& p) { p.blurred_rect({50, 40, 100, 80}, black, 12, sigma); }, 200, 160);
        for (std::uint32_t y = 0; y < 160; ++y) {
            for (std::uint32_t x = 0; x < 200; ++x) {
                const int a = px.at(x, y).a;
                // One level of slack absorbs rounding that differs between the two sides.
                ASSERT_NEAR(a, px.at(199 - x, y).a, 1) << sigma << " " << x << "," << y;
                ASSERT_NEAR(a, px.at(x, 159 - y).a, 1) << sigma << " " << x << "," << y;
                // Rising towards the centre in the top-left quarter, so falling outward everywhere.
                if (x < 100) {
                    // Stops at x = 99, whose neighbour 100 is its mirror image; the slack of 1
                    // lets rounding dip on a flat stretch.
                    ASSERT_LE(a, px.at(x + 1, y).a + 1) << sigma << " " << x << "," << y;
                }
                if (y < 80) {
                    ASSERT_LE(a, px.at(x, y + 1).a + 1) << sigma << " " << x << "," << y;
                }
            }
        }
        // The nearest edges are 40 pixels from the centre. That is 5σ at σ = 8, which leaves full
        // coverage, but only about 1.7σ at σ = 24, where the centre is visibly lighter.
        if (sigma < 10) {
            EXPECT_EQ(px.at(100, 80).a, 255) << sigma;
        }
        // Even at σ = 24 the sharp box would give about 0.02 × 0.05 = 0.001 here, a quarter of one
        // level, which rounds to 0.
        EXPECT_EQ(px.at(0, 0).a, 0) << sigma;
        EXPECT_GT(px.at(50, 80).a, 0) << sigma;
    }
}

TEST(BlurredRect, ATinyBlurCoversLikeTheFilledShape) {
    // Whole and quarter pixels: the cached shadows keep their sub-pixel place.
    for (const Rect& rect : {Rect{10, 10, 80, 50}, Rect{10.25, 9.5, 80.5, 50.75}}) {
        // A radius of 30 exceeds half the height in both rects, so it is clamped and the short
        // ends become half circles.
        for (double radius : {6.0, 30.0}) {
            // σ is above 0, so this takes the blur's route rather than the sharp fill, yet spreads
            // over far less than a pixel. The second rect ends at 90.75 and 60.25, so its edges
            // cut through pixels.
            const Pixels blurred =
                painted_pixels([&](Painter& p) { p.blurred_rect(rect, black, radius, 0.01); }, 100, 70);
            const Pixels filled =
                painted_pixels([&](Painter& p) { p.fill_rect(rect, no_frame, black, radius); }, 100, 70);
            for (std::uint32_t y = 0; y < 70; ++y) {
                for (std::uint32_t x = 0; x < 100; ++x) {
                    ASSERT_NEAR(blurred.at(x, y).a, filled.at(x, y).a, 3)
                        << rect.x << " " << radius << " " << x << "," << y;
                }
            }
        }
    }
}

TEST(BlurredRect, RoundedShadowsUnderARotationMatchTheTurnedShape) {
    // The turned one goes through a mask at the matrix's scale, the upright one through the cache.
    const Scene upright = painted([](Painter& p) { p.blurred_rect({30, 20, 100, 60}, black, 10, 6); });
    Scene turned;
    turned.append(painted([](Painter& p) { p.blurred_rect({0, 0, 60, 100}, black, 10, 6); }), {0, 1, -1, 0, 130, 20});
    // The two drawings are compared with each other because the formula in blurred_box covers
    // square corners only.
    const Pixels a = render_pixels(upright, 160, 100);
    const Pixels b = render_pixels(turned, 160, 100);
    for (std::uint32_t y = 0; y < 100; ++y) {
        for (std::uint32_t x = 0; x < 160; ++x) ASSERT_NEAR(a.at(x, y).a, b.at(x, y).a, 3) << x << "," << y;
    }
}

TEST(BlurredRect, ShadowsKeepTheirColourAndSkipWhatTheTargetCannotShow) {
    const Pixels px = painted_pixels([](Painter& p) {
                                        p.blurred_rect({10, 10, 40, 40}, 0xFF2080FF, 8, 3);
                                        p.blurred_rect({-5000, -5000, 10, 10}, black, 8, 3);
                                        p.blurred_rect({0, 0, 1e9, 1e9}, black, 8, 3);
                                    }, 60, 60);
    // The later black rect of size 1e9 would cover both this pixel and (58, 58) if it were drawn;
    // the colour here and the zero alpha there show that it is skipped.
    EXPECT_EQ(px.at(30, 30), (Color{0xFF, 0x80, 0x20, 0xFF}));
    EXPECT_EQ(px.at(58, 58).a, 0);

    // Far larger than any target (a deep zoom): a coarser mask, still the shadow.
    const Pixels huge =
        painted_pixels([](Painter& p) { p.blurred_rect({-5000, 30, 10000, 10000}, black, 8, 2); }, 60, 60);
    EXPECT_EQ(huge.at(30, 50).a, 255);
    // The pixel's centre is a quarter σ inside the top edge, where the exact coverage would be
    // about 0.6 × 255 = 153; the low bound leaves room for the coarser mask.
    EXPECT_GT(huge.at(30, 30).a, 64);
    EXPECT_EQ(huge.at(30, 2).a, 0);
}

TEST(BlurredRect, DrawingAgainHitsTheCache) {
    auto target = RenderTarget::make(120, 100);
    ASSERT_TRUE(target.has_value());
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(target->surface()), cairo_destroy);
    // A budget of 1 MiB, so that eviction plays no part in this test.
    BlurMaskCache cache(1 << 20);
    const BlurOp op{{20, 20, 80, 60}, 8, 4, {0, 0, 0, 255}, {}};
    draw_blurred_rect(cr.get(), op, 120, 100, cache);
    const std::size_t bytes = cache.bytes();
    const std::vector<std::uint8_t> first = read_rgba(*target);
    EXPECT_GT(bytes, 0u);
    // Erases the first shadow to transparent; otherwise the second would blend over it and the
    // pixels would differ. The operator must go back to OVER before drawing, or the shadow would
    // be erased as well.
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr.get());
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_OVER);
    draw_blurred_rect(cr.get(), op, 120, 100, cache);
    // A second entry under another key would have raised the total.
    EXPECT_EQ(cache.bytes(), bytes);
    EXPECT_EQ(read_rgba(*target), first);
}

TEST(ShadowTiles, DrawLikeTheWholeMask) {
    // Columns 2 to 4 are alike: they become row fills.
    AlphaMask mask = AlphaMask::make(7, 3);
    // The three plateau values differ, so each row needs a fill of its own, and the columns on
    // either side, 1 and 5, differ from the plateau, which stops the search at [2, 5).
    const std::uint8_t values[3][7] = {{0, 10, 20, 20, 20, 30, 0}, {5, 60, 128, 128, 128, 90, 7}, {1, 2, 255, 255, 255, 4, 3}};
    for (int y = 0; y < 3; ++y) std::copy(values[y], values[y] + 7, mask.row(y));
    const ShadowTiles tiles = tiles_from_mask(mask);
    EXPECT_EQ(tiles.plateau_begin, 2);
    EXPECT_EQ(tiles.plateau_end, 5);
    EXPECT_EQ(tiles.rows, (std::vector<std::uint8_t>{20, 128, 255}));
    EXPECT_EQ(tiles.left.width, 2);
    EXPECT_EQ(tiles.right.width, 2);

    // Each drawing gets a fresh target. Placed at (2, 1), the 7 × 3 mask leaves a margin on all
    // sides of the 10 × 5 pixels, so stray paint outside the mask shows up too.
    const auto draw = [&](const std::function<void(cairo_t*)>& f) {
        auto target = RenderTarget::make(10, 5);
        std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(target->surface()), cairo_destroy);
        f(cr.get());
        return Pixels{10, 5, read_rgba(*target)};
    };
    const Color color{200, 40, 10, 180};
    const auto tiled = draw([&](cairo_t* cr) { draw_shadow_tiles(cr, tiles, 2, 1, color); });
    // The reference composites the uncut mask in one go; the tiles carry no offset of their own,
    // so both start at (2, 1).
    const auto whole = draw([&](cairo_t* cr) {
        SurfacePtr surface = a8_surface(mask);
        cairo_set_source_rgba(cr, 200 / 255.0, 40 / 255.0, 10 / 255.0, 180 / 255.0);
        cairo_mask_surface(cr, surface.get(), 2, 1);
    });
    for (std::uint32_t y = 0; y < 5; ++y) {
        for (std::uint32_t x = 0; x < 10; ++x) {
            for (std::size_t k = 0; k < 4; ++k) {
                // The row fills multiply coverage into the alpha before Cairo rounds, the mask
                // does so while compositing, so they may differ by one level.
                EXPECT_NEAR(tiled.premultiplied(x, y)[k], whole.premultiplied(x, y)[k], 1) << x << "," << y;
            }
        }
    }
}

TEST(BlurMaskCache, EvictsTheLeastRecentlyUsedPastItsBudget) {
    BlurMaskCache cache(100);
    const auto mask = [](std::size_t bytes) {
        // With both side masks empty, bytes() is just the number of rows, which makes the sizes
        // below exact.
        auto tiles = std::make_shared<ShadowTiles>();
        tiles->rows.resize(bytes);
        return tiles;
    };
    // The keys b, c and d each differ from a in a single field, so a key comparison that missed
    // one of those fields would mix up the entries.
    const BlurMaskKey a{4, 4, 0, 4, 0, 0}, b{8, 4, 0, 4, 0, 0}, c{4, 4, 0, 4, 1, 0}, d{4, 4, 1, 4, 0, 0};
    cache.insert(a, mask(40));
    cache.insert(b, mask(40));
    // The lookup itself has to count as a use: without that, a would be the oldest entry and the
    // next insert would evict it instead of b.
    EXPECT_NE(cache.find(a), nullptr);  // a is now the most recent
    // 40 + 40 + 40 = 120 is over the budget of 100, and dropping one entry brings it to 80.
    cache.insert(c, mask(40));
    EXPECT_EQ(cache.find(b), nullptr);
    EXPECT_NE(cache.find(a), nullptr);
    EXPECT_NE(cache.find(c), nullptr);
    EXPECT_EQ(cache.bytes(), 80u);
    cache.insert(d, mask(101));  // larger than the whole budget: not kept
    EXPECT_EQ(cache.find(d), nullptr);
    // The refused entry must not push out a and c either.
    EXPECT_EQ(cache.bytes(), 80u);
    cache.insert(a, mask(10));  // replaced
    // The old 40 bytes of a are taken off before the new 10 are added: 80 − 40 + 10 = 50.
    EXPECT_EQ(cache.bytes(), 50u);
}

}  // namespace
}  // namespace brivane::render
