// No input may crash the renderer or blank the rest of a frame.

#include <limits>

#include <gtest/gtest.h>

#include "brivane-render/src/painter/gpu_painter.hpp"
#include "brivane-render/tests/support/painted.hpp"
#include "brivane-render/tests/support/render_pixels.hpp"

namespace brivane::render {
namespace {

using test_support::Pixels;
using test_support::render_pixels;

using test_support::alpha_at;
using test_support::inf;
using test_support::nan;
using test_support::no_frame;
using test_support::painted;
using test_support::white_word;

TEST(RenderGuard, BadOpsBetweenGoodOnesAreSkipped) {
    const Scene scene = painted([](Painter& p) {
        p.fill_rect({0, 0, 2, 2}, no_frame, white_word, 0);
        p.fill_rect({nan, 0, 10, 10}, no_frame, white_word, 0);
        // A scale of 0 flattens all that is drawn until the matching pop, so the valid rectangle
        // below must vanish without an error.
        p.push_transform(0, 0, 0);
        p.fill_rect({0, 0, 10, 10}, no_frame, white_word, 0);
        p.pop_transform();
        // The rectangle is finite here; the infinite stroke width alone makes the op bad.
        p.stroke_rect({0, 0, 10, 10}, no_frame, {inf, white_word}, 0);
        p.fill_rect({8, 8, 2, 2}, no_frame, white_word, 0);
    });
    const Pixels px = render_pixels(scene, 10, 10);
    EXPECT_EQ(alpha_at(px, 1, 1), 255);
    EXPECT_EQ(alpha_at(px, 9, 9), 255);
    // This pixel lies within the bad fills but in neither good square, so any ink here comes from
    // an op that should have been skipped.
    EXPECT_EQ(alpha_at(px, 5, 5), 0);
}

TEST(RenderGuard, MatricesMadeBadByAppendingAreSkippedWhenRendering) {
    // The ops are valid when painted and turn bad through the matrix given to append, so checks
    // made while painting cannot catch them.
    const Scene child = painted([](Painter& p) {
        p.push_clip({0, 0, 10, 10}, 0);
        p.fill_rect({0, 0, 10, 10}, no_frame, white_word, 0);
        p.stroke_rect({2, 2, 6, 6}, no_frame, {1, white_word}, 0);
        p.pop_clip();
    });
    const Scene good = painted([](Painter& p) { p.fill_rect({8, 8, 2, 2}, no_frame, white_word, 0); });
    Scene scene;
    scene.append(child, Affine::scale(0));
    // 1e-200 squared is 1e-400, below the smallest double, so the determinant is 0 although each
    // coefficient is finite and not 0.
    scene.append(child, {1e-200, 0, 0, 1e-200, 0, 0});  // the determinant underflows
    scene.append(child, {inf, 0, 0, 1, 0, 0});
    // Appended last: if a skipped child left its clip in force, this square would be missing.
    scene.append(good, {});
    const Pixels px = render_pixels(scene, 10, 10);
    EXPECT_EQ(alpha_at(px, 9, 9), 255);
    EXPECT_EQ(alpha_at(px, 5, 5), 0);
}

TEST(RenderGuard, ClipsStayBalanced) {
    struct Case {
        const char* name;
        Scene scene;
        std::uint32_t x, y;
        int alpha;
    };
    // Each case draws on a 10 × 10 target and probes one pixel. Several use a pair of probes,
    // inside and outside a clip, since one alone could not tell a lost clip from one that hides
    // too much.
    const Case cases[] = {
        {"a pop without a clip is ignored", painted([](Painter& p) {
             p.pop_clip();
             p.fill_rect({0, 0, 10, 10}, no_frame, white_word, 0);
         }),
         5, 5, 255},
        {"an extra pop does not undo the outer state", painted([](Painter& p) {
             p.push_clip({0, 0, 5, 5}, 0);
             p.pop_clip();
             // Nothing is left to pop here. The fill must still reach 8, 8, which the closed 5 × 5
             // clip had excluded.
             p.pop_clip();
             p.fill_rect({0, 0, 10, 10}, no_frame, white_word, 0);
         }),
         8, 8, 255},
        {"a clip left open still clips", painted([](Painter& p) {
             p.push_clip({0, 0, 5, 5}, 0);
             p.fill_rect({0, 0, 10, 10}, no_frame, white_word, 0);
         }),
         8, 8, 0},
        {"inside a clip left open", painted([](Painter& p) {
             p.push_clip({0, 0, 5, 5}, 0);
             p.fill_rect({0, 0, 10, 10}, no_frame, white_word, 0);
         }),
         2, 2, 255},
        {"a bad clip hides everything", painted([](Painter& p) {
             p.push_clip({0, 0, 8, 8}, 0);
             // A clip that cannot be computed counts as empty, not as absent, so the fill is
             // hidden even inside the valid outer clip.
             p.push_clip({nan, 0, 5, 5}, 0);
             p.fill_rect({0, 0, 10, 10}, no_frame, white_word, 0);
             p.pop_clip();
             p.pop_clip();
         }),
         2, 2, 0},
        {"its pop keeps the outer clip: outside", painted([](Painter& p) {
             p.push_clip({0, 0, 8, 8}, 0);
             p.push_clip({nan, 0, 5, 5}, 0);
             // The bad clip still takes a place on the stack, and this pop removes that one. Were
             // it never pushed, the outer clip would go instead and 9, 9 would be painted.
             p.pop_clip();
             p.fill_rect({0, 0, 10, 10}, no_frame, white_word, 0);
             p.pop_clip();
         }),
         9, 9, 0},
        {"its pop keeps the outer clip: inside", painted([](Painter& p) {
             p.push_clip({0, 0, 8, 8}, 0);
             // Here the clip is finite and goes bad through the zero scale in force when it is
             // pushed.
             p.push_transform(0, 0, 0);
             p.push_clip({0, 0, 5, 5}, 0);
             // The transform is popped before the clip pushed under it: the two stacks are
             // separate and need not nest.
             p.pop_transform();
             p.pop_clip();
             p.fill_rect({0, 0, 10, 10}, no_frame, white_word, 0);
             p.pop_clip();
         }),
         2, 2, 255},
        {"a clip outside the target hides everything", painted([](Painter& p) {
             // This clip is valid but covers -50 to -40, so it shares no pixel with the target.
             p.push_clip({-50, -50, 10, 10}, 0);
             p.fill_rect({0, 0, 10, 10}, no_frame, white_word, 0);
             p.pop_clip();
         }),
         5, 5, 0},
    };
    for (const Case& c : cases) {
        const Pixels px = render_pixels(c.scene, 10, 10);
        EXPECT_EQ(alpha_at(px, c.x, c.y), c.alpha) << c.name;
    }
}

TEST(RenderGuard, HugeShapesStayWithinCairosRange) {
    // A background far wider than Cairo's fixed point can hold still fills the target.
    for (double rotation : {0.0, 90.0}) {
        const Scene scene = painted([&](Painter& p) {
            p.push_transform(0, 0, 2);
            // Scaled by 2, the edges reach ±10^7, past the ±2^23 (8,388,608) of Cairo's 24.8 fixed
            // point. The square is centred on 0, 0, so a quarter turn maps it onto itself and the
            // target is covered either way.
            p.fill_rect({-5e6, -5e6, 1e7, 1e7}, {-5e6, -5e6, 1e7, 1e7, rotation}, white_word, 0);
            p.pop_transform();
        });
        const Pixels px = render_pixels(scene, 10, 10);
        for (std::uint32_t y = 0; y < 10; ++y) {
            for (std::uint32_t x = 0; x < 10; ++x) {
                // Tests all hundred pixels, because an edge that wrapped or was cut wrongly could
                // leave just part of the target bare.
                ASSERT_EQ(alpha_at(px, x, y), 255) << rotation << " " << x << "," << y;
            }
        }
    }
    // So does a clip as large.
    const Scene clipped = painted([](Painter& p) {
        p.push_clip({-1e9, -1e9, 2e9, 2e9}, 0);
        p.fill_rect({0, 0, 10, 10}, no_frame, white_word, 0);
        p.pop_clip();
    });
    EXPECT_EQ(alpha_at(render_pixels(clipped, 10, 10), 5, 5), 255);

    // A polygon reaching 10^9 px is culled; what follows still draws.
    const Point far[] = {{-1e9, -1e9}, {1e9, 0}, {0, 1e9}};
    const Scene culled = painted([&](Painter& p) {
        // The triangle contains 5, 5, so the empty pixel below shows it was dropped rather than
        // cut down to the target as the large rectangles are.
        p.fill_polygon(far, no_frame, white_word);
        p.stroke_polygon(far, no_frame, {1, white_word});
        p.fill_rect({8, 8, 2, 2}, no_frame, white_word, 0);
    });
    const Pixels px = render_pixels(culled, 10, 10);
    EXPECT_EQ(alpha_at(px, 5, 5), 0);
    EXPECT_EQ(alpha_at(px, 9, 9), 255);
}

TEST(RenderGuard, AppendingMatchesPaintingUnderTheTransform) {
    // Mixes rounded corners, nested clips, rotated frames and translucent colours, so that a
    // transform applied in the wrong order would change some pixel.
    const auto content = [](Painter& p) {
        p.fill_rect({0, 0, 20, 20}, no_frame, 0xFF202020, 4);
        p.push_clip({2, 2, 10, 10}, 3);
        p.fill_ellipse({0, 0, 16, 16}, {0, 0, 16, 16, 30}, 0xC00000FF);
        // Reaches past the outer clip, which ends at 12, so the translucent fill shows only where
        // the two overlap.
        p.push_clip({4, 4, 20, 20}, 0);
        p.fill_rect({0, 0, 30, 30}, no_frame, 0x8000FF00, 0);
        p.pop_clip();
        p.line({1.5, 0xFFFF0000}, 0, 15, 20, 10);
        p.pop_clip();
        p.fill_sector({15, 15, 5, 0.3, 1, 4, {10, 10, 10, 10, 45}, 0xFFFFFFFF});
    };
    // Fractions put edges between pixels: a local 2 lands at 3.25 + 2 × 1.75 = 6.75 across.
    // Antialiased edges therefore have to match too.
    const double x = 3.25, y = 1.5, z = 1.75;
    const Scene direct = painted([&](Painter& p) {
        p.push_transform(x, y, z);
        content(p);
        p.pop_transform();
    });
    Scene appended;
    // The same placement as a matrix: scale on the diagonal, offset in the last two places.
    appended.append(painted(content), {z, 0, 0, z, x, y});
    const Pixels a = render_pixels(direct, 40, 40);
    const Pixels b = render_pixels(appended, 40, 40);
    EXPECT_EQ(a.rgba, b.rgba);
    // Two blank images would also be equal; this pixel lies inside the first rectangle and proves
    // that something was drawn.
    EXPECT_GT(a.at(10, 10).a, 0);
}

}  // namespace
}  // namespace brivane::render
