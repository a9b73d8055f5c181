// The painter's `image` operation, from the asset table to pixels.

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "brivane-render/src/painter/gpu_painter.hpp"
#include "brivane-render/tests/support/painted.hpp"
#include "brivane-render/tests/support/render_pixels.hpp"

namespace brivane::render {
namespace {

using test_support::Pixels;
using test_support::render_pixels;

using test_support::no_frame;
using test_support::painted;
using test_support::pure_blue;
using test_support::pure_red;

RenderAssets red_and_blue() {
    RenderAssets assets;
    EXPECT_TRUE(assets.insert_rgba("red", 1, 1, {255, 0, 0, 255}));
    EXPECT_TRUE(assets.insert_rgba("red|blue", 2, 1, {255, 0, 0, 255, 0, 0, 255, 255}));
    // The next two images have one side of 0 and so no pixel bytes. The table accepts them, which
    // leaves it to the painter to draw nothing for them.
    EXPECT_TRUE(assets.insert_rgba("wide", 0, 3, {}));
    EXPECT_TRUE(assets.insert_rgba("tall", 3, 0, {}));
    return assets;
}

TEST(ImageOp, DrawsNothingForMissingImagesAndEmptyRects) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    const RenderAssets assets = red_and_blue();
    const Scene empty_table = painted([](Painter& p) { p.image({0, 0, 10, 10}, no_frame, "red", 1); }, RenderAssets{});
    EXPECT_TRUE(empty_table.empty());
    // The cases share one scene, so a single operation recorded by any of them makes the final
    // check fail. "RED" is among them because names are matched with their case.
    const Scene scene = painted([](Painter& p) {
        p.image({0, 0, 10, 10}, no_frame, "absent", 1);
        p.image({0, 0, 10, 10}, no_frame, "RED", 1);
        p.image({0, 0, 10, 10}, no_frame, "wide", 1);
        p.image({0, 0, 10, 10}, no_frame, "tall", 1);
        p.image({0, 0, 0, 10}, no_frame, "red", 1);
        p.image({0, 0, 10, -1}, no_frame, "red", 1);
        p.image({nan, 0, 10, 10}, no_frame, "red", 1);
        p.image({0, 0, 10, 10}, no_frame, "red", std::numeric_limits<float>::quiet_NaN());
    }, assets);
    EXPECT_TRUE(scene.empty());
}

TEST(ImageOp, PlacesTheImageOverTheRectAndClampsItsOpacity) {
    const RenderAssets assets = red_and_blue();
    const Scene scene = painted([](Painter& p) {
        p.push_transform(5, 6, 2);
        p.image({10, 20, 100, 30}, no_frame, "red|blue", 1.7f);
        p.image({10, 20, 100, 30}, no_frame, "red|blue", -0.2f);
        p.image({10, 20, 100, 30}, no_frame, "red|blue", 0.5f);
    }, assets);
    ASSERT_EQ(scene.ops().size(), 3u);
    // An opacity outside 0 to 1 is clamped, and the one clamped to 0 is still recorded as an
    // operation. That differs from a NaN opacity, for which nothing is recorded.
    const float alphas[] = {1, 0, 0.5f};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& op = std::get<ImageOp>(scene.ops()[i]);
        EXPECT_EQ(op.image, assets.get("red|blue"));
        EXPECT_EQ(op.alpha, alphas[i]);
        // Independent scales: 2 px wide to 100, 1 px high to 30, then placed, under the transform.
        EXPECT_EQ(op.matrix, (Affine{100, 0, 0, 60, 25, 46}));
    }
}

TEST(ImageOp, StretchesPadsAndRotates) {
    const RenderAssets assets = red_and_blue();
    const Pixels one = render_pixels(painted([](Painter& p) { p.image({0, 0, 10, 10}, no_frame, "red", 1); }, assets),
                                     12, 12);
    for (std::uint32_t y = 0; y < 10; ++y) {
        // Includes the outermost pixels, so the border must be full red and not fade towards
        // transparency.
        for (std::uint32_t x = 0; x < 10; ++x) ASSERT_EQ(one.at(x, y), pure_red) << x << "," << y;
    }
    EXPECT_EQ(one.at(10, 5).a, 0);
    EXPECT_EQ(one.at(5, 10).a, 0);

    const Pixels stretched = render_pixels(
        painted([](Painter& p) { p.image({0, 0, 100, 10}, no_frame, "red|blue", 1); }, assets), 100, 10);
    // Stretched from 2 px to 100, the two pixel centres land at x = 25 and x = 75, and blending
    // happens between them. Pixel 24 has its centre at 24.5 and pixel 75 at 75.5, so these are the
    // nearest ones that must still be pure.
    for (std::uint32_t y = 0; y < 10; ++y) {
        EXPECT_EQ(stretched.at(0, y), pure_red) << y;
        EXPECT_EQ(stretched.at(24, y), pure_red) << y;
        EXPECT_EQ(stretched.at(75, y), pure_blue) << y;
        EXPECT_EQ(stretched.at(99, y), pure_blue) << y;
    }
    EXPECT_EQ(stretched.at(50, 5).a, 255);  // blended in the middle, still opaque

    // 90° about the frame's centre (10, 5): the left (red) half turns to the top.
    const Pixels turned = render_pixels(painted([](Painter& p) {
                                            // The shift by 5 moves the frame's centre to (10, 10)
                                            // in the 20 × 20 target. The turned picture then
                                            // covers x 5 to 15 over the full height, so x = 2 and
                                            // x = 17 are empty although the unturned picture would
                                            // cover them.
                                            p.push_transform(0, 5, 1);
                                            p.image({0, 0, 20, 10}, {0, 0, 20, 10, 90}, "red|blue", 1);
                                        }, assets),
                                        20, 20);
    EXPECT_EQ(turned.at(10, 2), pure_red);
    EXPECT_EQ(turned.at(10, 17), pure_blue);
    EXPECT_EQ(turned.at(2, 10).a, 0);
    EXPECT_EQ(turned.at(17, 10).a, 0);
}

TEST(ImageOp, OpacityBecomesTheImageAlpha) {
    const RenderAssets assets = red_and_blue();
    struct Case {
        float opacity;
        int alpha;
    };
    // 0.5 × 255 is 127.5, which may be rounded either way, hence the tolerance of 1 on alpha.
    for (const Case& c : {Case{1.7f, 255}, Case{-0.2f, 0}, Case{0.5f, 128}}) {
        const Pixels px = render_pixels(
            painted([&](Painter& p) { p.image({0, 0, 4, 4}, no_frame, "red", c.opacity); }, assets), 4, 4);
        EXPECT_NEAR(px.at(2, 2).a, c.alpha, 1) << c.opacity;
        if (c.alpha > 0) {
            // For pure red, premultiplied red equals alpha only if the opacity was multiplied in
            // exactly once.
            EXPECT_EQ(px.premultiplied(2, 2)[0], px.at(2, 2).a) << c.opacity;  // pure red
        }
    }
}

// The edges of a picture, each with a colour of its own; the inside is grey.
const Color top_edge{255, 0, 255, 255};
// Every edge colour has at least one channel at 255 and one at 0. shows_edge_colour compares such
// pairs, so a new colour must keep to this.
const Color bottom_edge{0, 255, 0, 255};
const Color left_edge{0, 255, 255, 255};
const Color right_edge{255, 255, 0, 255};

RenderAssets edged_picture(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> pixels;
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            Color c{128, 128, 128, 255};
            // Later assignments win, so the corners take the colour of the left or right column,
            // not of the top or bottom row.
            if (y == 0) c = top_edge;
            if (y == height - 1) c = bottom_edge;
            if (x == 0) c = left_edge;
            if (x == width - 1) c = right_edge;
            pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
        }
    }
    RenderAssets assets;
    EXPECT_TRUE(assets.insert_rgba("edged", width, height, std::move(pixels)));
    return assets;
}

// Whether some of `edge` is in `c`: each channel the edge has full stands
// above each one it has empty (grey has none above another).
bool shows_edge_colour(Color c, Color edge) {
    const int got[] = {c.r, c.g, c.b};
    const int of_edge[] = {edge.r, edge.g, edge.b};
    for (int full = 0; full < 3; ++full) {
        for (int empty = 0; empty < 3; ++empty) {
            // For the magenta top edge, both red and blue must exceed green by more than 30. Plain
            // grey gives 0 and fails, while an even mix of grey and magenta, about (191, 64, 191),
            // gives 127 and passes.
            if (of_edge[full] == 255 && of_edge[empty] == 0 && got[full] - got[empty] <= 30) return false;
        }
    }
    return true;
}

TEST(ImageOp, ATurnedPictureRepeatsItsBorderAndNeverWrapsAround) {
    constexpr std::uint32_t width = 24, height = 16;
    const RenderAssets assets = edged_picture(width, height);
    struct Case {
        double scale;  // device pixels per picture pixel
        double degrees;
    };
    // The list mixes quarter and half turns, where pixels can line up with the grid, with odd
    // angles, and shrinking with strong enlargement.
    for (const Case& c : {Case{1, 30}, Case{1, 90}, Case{1, 180}, Case{1, 213.5}, Case{2, 7}, Case{2, 270},
                          Case{0.75, 45}, Case{10, 150}, Case{3.3, 333}}) {
        SCOPED_TRACE(::testing::Message() << c.scale << " px, " << c.degrees << "°");
        const double w = width * c.scale, h = height * c.scale;
        // The diagonal is the widest the picture can get at any angle, and the 4 extra pixels
        // leave a margin around it. At scale 1 that is ceil(28.84) + 4 = 33.
        const auto side = std::uint32_t(std::ceil(std::hypot(w, h))) + 4;
        const model::Transform frame{(side - w) / 2, (side - h) / 2, w, h, c.degrees};
        const Scene scene =
            painted([&](Painter& p) { p.image({frame.x, frame.y, w, h}, frame, "edged", 1); }, assets);
        // The operation's matrix takes picture pixels to the target, so its inverse tells which
        // part of the picture lies under a rendered pixel.
        const Affine to_picture = std::get<ImageOp>(scene.ops().at(0)).matrix.inverse();
        const Pixels px = render_pixels(scene, side, side);
        std::size_t inside = 0;
        std::size_t wrapped = 0;
        std::string first_wrapped;
        for (std::uint32_t y = 0; y < side; ++y) {
            for (std::uint32_t x = 0; x < side; ++x) {
                const Color got = px.at(x, y);
                // Outside, or too little inside for its straight colour to be read.
                if (got.a < 64) continue;
                ++inside;
                // Bilinear sampling reaches one picture pixel from the point:
                // farther, an edge's colour can only have come round from the
                // opposite side.
                const Point at = to_picture.apply({x + 0.5, y + 0.5});
                // The top row's centre is at y = 0.5, so its colour fades out by y = 1.5. The
                // bottom row's centre is at height − 0.5 = 15.5, so its colour begins at 14.5,
                // which is height − 1.5. The columns follow the same rule.
                const bool wrong = (at.y > 1.5 && shows_edge_colour(got, top_edge)) ||
                                   (at.y < height - 1.5 && shows_edge_colour(got, bottom_edge)) ||
                                   (at.x > 1.5 && shows_edge_colour(got, left_edge)) ||
                                   (at.x < width - 1.5 && shows_edge_colour(got, right_edge));
                // The count rises for wrong pixels alone, and the postfix increment lets just the
                // first of them store its position.
                if (wrong && wrapped++ == 0) first_wrapped = std::to_string(x) + "," + std::to_string(y);
            }
        }
        EXPECT_EQ(wrapped, 0u) << "an edge's colour away from that edge, first at " << first_wrapped;
        // Shows that enough pixels were really examined: at scale 1 more than 24 × 16 / 2 = 192.
        // If the picture were missing, the count of wrong pixels would be 0 as well.
        EXPECT_GT(inside, std::size_t(w * h / 2));
    }
}

TEST(ImageOp, ScenesKeepTheirImageWhenTheTableChanges) {
    RenderAssets assets = red_and_blue();
    const Scene scene = painted([](Painter& p) { p.image({0, 0, 4, 4}, no_frame, "red", 1); }, assets);
    // Gives the same name a blue picture and then empties the table. The scene must hold on to the
    // image it was painted with, since looking up "red" at render time would find nothing.
    ASSERT_TRUE(assets.insert_rgba("red", 1, 1, {0, 0, 255, 255}));
    assets = RenderAssets{};
    EXPECT_EQ(render_pixels(scene, 4, 4).at(1, 1), pure_red);
}

}  // namespace
}  // namespace brivane::render
