/*
 * Checks what the painter records rather than what ends up on screen. Each test passes a callback
 * of painter calls to `painted` and inspects the ops of the scene that comes back: their order,
 * matrix, path, colour and width. Transforms leave no op of their own but show up in the matrices
 * of later ops, whereas clips are recorded as push and pop ops that must stay paired.
 */
#include "brivane-render/src/painter/gpu_painter.hpp"

#include <cmath>
#include <limits>
#include <numbers>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-render/tests/support/painted.hpp"

namespace brivane::render {
namespace {

using test_support::blue;
using test_support::blue_word;
using test_support::no_frame;
using test_support::painted;

// The tolerance is needed because sines and cosines of quarter and half turns are not exact in
// floating point.
void expect_point(Point actual, Point expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-9) << what;
}

// The box around the path's points in device space.
Rect device_bounds(const Path& path, const Affine& m) {
    // Moves are enough here, since just the points count towards the box. The path needs at least
    // one point, as the bounds are dereferenced.
    Path mapped;
    for (const Point& p : path.points()) mapped.move_to(m.apply(p));
    return *mapped.bounds();
}

void expect_rect(Rect actual, Rect expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-9) << what;
    EXPECT_NEAR(actual.w, expected.w, 1e-9) << what;
    EXPECT_NEAR(actual.h, expected.h, 1e-9) << what;
}

TEST(GpuPainter, FillsLandWithTheirMatrixPathAndColour) {
    struct Case {
        const char* name;
        std::function<void(Painter&)> paint;
        Rect device_bounds;
        Color color;
    };
    // Colour words hold alpha in the top byte and red in the lowest, so 0x80FE620F is red 0x0F,
    // green 0x62, blue 0xFE, alpha 0x80. Negative sizes extend left and up from the corner: {10,
    // 10, -10, -5} covers x 0 to 10 and y 5 to 10.
    const Case cases[] = {
        {"plain rect", [](Painter& p) { p.fill_rect({1, 2, 3, 4}, no_frame, blue_word, 0); }, {1, 2, 3, 4}, blue},
        {"half-transparent word",
         [](Painter& p) { p.fill_rect({1, 2, 3, 4}, no_frame, 0x80FE620F, 0); },
         {1, 2, 3, 4},
         {0x0F, 0x62, 0xFE, 0x80}},
        {"negative sizes", [](Painter& p) { p.fill_rect({10, 10, -10, -5}, no_frame, blue_word, 3); }, {0, 5, 10, 5},
         blue},
        {"a frame of rotation 0 adds nothing",
         [](Painter& p) { p.fill_rect({1, 2, 3, 4}, {50, 60, 70, 80, 0}, blue_word, 0); },
         {1, 2, 3, 4},
         blue},
        // 90° about (110, 110), not about the rect's own centre.
        {"rotated frame", [](Painter& p) { p.fill_rect({0, 0, 10, 10}, {100, 100, 20, 20, 90}, blue_word, 0); },
         {210, 0, 10, 10}, blue},
        {"push_transform", [](Painter& p) {
             p.push_transform(10, 20, 2);
             p.fill_rect({0, 0, 5, 5}, no_frame, blue_word, 0);
         },
         {10, 20, 10, 10}, blue},
        {"pop_transform", [](Painter& p) {
             p.push_transform(10, 20, 2);
             p.pop_transform();
             p.pop_transform();  // harmless on an empty stack
             p.fill_rect({0, 0, 5, 5}, no_frame, blue_word, 0);
         },
         {0, 0, 5, 5}, blue},
        {"nested transforms", [](Painter& p) {
             // The inner transform applies first: x goes to 10 + 2 * (1 + 3x), so the origin lands
             // at 12 and a side of 5 becomes 5 * 6 = 30.
             p.push_transform(10, 20, 2);
             p.push_transform(1, 1, 3);
             p.fill_rect({0, 0, 5, 5}, no_frame, blue_word, 0);
         },
         {12, 22, 30, 30}, blue},
        {"ellipse", [](Painter& p) { p.fill_ellipse({0, 0, -20, 10}, no_frame, blue_word); }, {-20, 0, 20, 10},
         blue},
        {"polygon", [](Painter& p) {
             // A half turn about the frame's centre (5, 5) sends (5, 8) to (5, 2) and the top edge
             // to y 10, hence a box from y 2 to 10.
             const Point pts[] = {{0, 0}, {10, 0}, {5, 8}};
             p.fill_polygon(pts, {0, 0, 10, 10, 180}, blue_word);
         },
         {0, 2, 10, 8}, blue},
        // The sector turns about its own frame's centre (50, 50): its start point (60, 50) goes to (40, 50).
        {"sector in a rotated frame",
         [](Painter& p) { p.fill_sector({50, 50, 10, 0, 0, std::numbers::pi / 2, {0, 0, 100, 100, 180}, blue_word}); },
         {40, 40, 10, 10}, blue},
    };
    for (const Case& c : cases) {
        const Scene scene = painted(c.paint);
        // These two checks stop the test on failure, because the lines after them index the first
        // op and dereference the fill.
        ASSERT_EQ(scene.ops().size(), 1u) << c.name;
        const auto* fill = std::get_if<FillOp>(&scene.ops()[0]);
        ASSERT_NE(fill, nullptr) << c.name;
        // Path and matrix are judged together by where the points land, so the case does not
        // depend on how the work is split between them.
        expect_rect(device_bounds(fill->path, fill->matrix), c.device_bounds, c.name);
        EXPECT_EQ(fill->color, c.color) << c.name;
    }
}

TEST(GpuPainter, RotatedFrameUsesTheGivenMatrix) {
    const Scene scene = painted([](Painter& p) { p.fill_rect({0, 0, 10, 10}, {100, 100, 20, 20, 90}, blue_word, 0); });
    const Affine m = std::get<FillOp>(scene.ops()[0]).matrix;
    // The factor is π / 180, from degrees to radians, and the centre is the frame's corner plus
    // half its size: 100 + 20 / 2 = 110 on both axes.
    const Affine expected = Affine::rotate_about(90 * 0.017453292519943295, {110, 110});
    EXPECT_EQ(m, expected);
    expect_point(m.apply({0, 0}), {220, 0}, "origin");
}

TEST(GpuPainter, StrokesCarryTheirWidthAndNeverAZeroOrNegativeOne) {
    const Point pts[] = {{0, 0}, {10, 0}, {10, 10}};
    // Makes one call of each stroking kind. Their order matters, as the checks below pick ops by
    // index: 0 is the rect, 3 the line and 4 the polyline.
    const auto stroke_each = [&](const Stroke& s) {
        return painted([&](Painter& p) {
            p.stroke_rect({0, 0, 10, 10}, no_frame, s, 2);
            p.stroke_ellipse({0, 0, 10, 10}, no_frame, s);
            p.stroke_polygon(pts, no_frame, s);
            p.line(s, 1, 2, 3, 4);
            p.polyline(pts, no_frame, s);
        });
    };
    const Scene scene = stroke_each({3, blue_word});
    ASSERT_EQ(scene.ops().size(), 5u);
    for (const SceneOp& op : scene.ops()) {
        const auto* stroke = std::get_if<StrokeOp>(&op);
        ASSERT_NE(stroke, nullptr);
        EXPECT_EQ(stroke->width, 3);
        EXPECT_EQ(stroke->color, blue);
    }
    EXPECT_EQ(std::get<StrokeOp>(scene.ops()[0]).path, Path::rounded_rect({0, 0, 10, 10}, 2));
    EXPECT_EQ(std::get<StrokeOp>(scene.ops()[3]).path.points(), (std::vector<Point>{{1, 2}, {3, 4}}));
    EXPECT_EQ(std::get<StrokeOp>(scene.ops()[4]).path, Path::polyline(pts));

    // An empty scene shows that each of the five calls drops the stroke on its own.
    for (double width : {0.0, -2.0}) EXPECT_TRUE(stroke_each({width, blue_word}).empty()) << width;
}

// Width and colour are valid throughout, so the number of points is the sole reason to draw
// nothing: one point makes no segment, and an empty polygon has no outline.
TEST(GpuPainter, DegenerateListsDrawNothing) {
    const Point one[] = {{5, 5}};
    const Scene scene = painted([&](Painter& p) {
        p.polyline(one, no_frame, {2, blue_word});
        p.fill_polygon({}, no_frame, blue_word);
        p.stroke_polygon({}, no_frame, {2, blue_word});
    });
    EXPECT_TRUE(scene.empty());
}

TEST(GpuPainter, GlyphRunsArePlacedAtTheirFrame) {
    auto bytes = std::make_shared<const std::vector<std::uint8_t>>(std::vector<std::uint8_t>{1, 2, 3});
    // Fields assigned one by one: GCC 12 warns falsely on this aggregate braced whole.
    GlyphRun ab;
    ab.font = {bytes, 2};
    ab.coords = {-16384, 8192};
    ab.glyphs = {{36, 0, 0}, {37, 8.5f, 0}};
    ab.font_size = 24;
    ab.frame = {100, 50, 300, 40, 0};
    ab.color = blue_word;
    ab.text = "Ab";
    const Scene scene = painted([&](Painter& p) {
        p.push_transform(5, 5, 1);
        p.glyph_run(ab);
    });
    ASSERT_EQ(scene.ops().size(), 1u);
    const auto& run = std::get<GlyphRunOp>(scene.ops()[0]);
    // The frame's corner is the run's origin, moved by the pushed transform: 100 + 5 and 50 + 5.
    expect_point(run.matrix.apply({0, 0}), {105, 55}, "first glyph");
    // Compares pointers, so the op must share the very same font bytes instead of holding a copy.
    EXPECT_EQ(run.font.data, bytes);
    EXPECT_EQ(run.font.index, 2u);
    EXPECT_EQ(run.coords, (std::vector<std::int16_t>{-16384, 8192}));
    EXPECT_EQ(run.glyphs, (std::vector<Glyph>{{36, 0, 0}, {37, 8.5f, 0}}));
    EXPECT_EQ(run.font_size, 24);
    EXPECT_EQ(run.color, blue);
    EXPECT_EQ(run.text, "Ab");

    // Rotated runs turn about the frame's centre, after the move to its corner.
    ab.frame = {100, 50, 20, 10, 180};
    const Scene turned = painted([&](Painter& p) { p.glyph_run(ab); });
    // The corner (100, 50) turned by 180° about the frame's centre (110, 55) lands at (120, 60).
    expect_point(std::get<GlyphRunOp>(turned.ops()[0]).matrix.apply({0, 0}), {120, 60}, "rotated run");
}

TEST(GpuPainter, ClipsAlwaysOpenALayer) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    const Scene scene = painted([](Painter& p) {
        p.push_transform(10, 20, 2);
        // A radius of 100 is more than the box can hold and is cut to half its side, 2.5.
        p.push_clip({0, 0, 5, 5}, 100);
        p.push_clip({0, 0, 0, 0}, 0);
        // A clip that cannot be computed is still recorded, with an empty path. Dropping it would
        // leave the three pops below with one push too few, and the last would close a layer
        // opened by someone else.
        p.push_clip({nan, 0, 5, 5}, 0);
        p.pop_clip();
        p.pop_clip();
        p.pop_clip();
    });
    ASSERT_EQ(scene.ops().size(), 6u);
    const auto& rounded = std::get<PushClipOp>(scene.ops()[0]);
    EXPECT_EQ(rounded.path, Path::rounded_rect({0, 0, 5, 5}, 2.5));
    EXPECT_EQ(rounded.matrix, (Affine{2, 0, 0, 2, 10, 20}));
    EXPECT_FALSE(std::get<PushClipOp>(scene.ops()[1]).path.empty());  // zero area: clips everything when drawn
    EXPECT_TRUE(std::get<PushClipOp>(scene.ops()[2]).path.empty());
    for (std::size_t i = 3; i < 6; ++i) EXPECT_TRUE(std::holds_alternative<PopClipOp>(scene.ops()[i]));
}

TEST(GpuPainter, AClipTurnsWithItsFrame) {
    const model::Transform turned{100, 50, 200, 100, 90};
    const Scene scene = painted([&](Painter& p) {
        p.push_transform(10, 20, 2);
        p.push_clip({100, 50, 200, 100}, turned, 0);
        p.fill_rect({100, 50, 200, 100}, turned, blue_word, 0);
        p.pop_clip();
    });
    // Clip, fill and pop; the transform adds no op.
    ASSERT_EQ(scene.ops().size(), 3u);
    const auto& clip = std::get<PushClipOp>(scene.ops()[0]);
    const auto& fill = std::get<FillOp>(scene.ops()[1]);
    EXPECT_EQ(clip.matrix, fill.matrix) << "the clip sits exactly on the shape it was given with";
    // A quarter turn about (200, 100) stands the rect upright: 100 wide, 200 high.
    expect_rect(device_bounds(clip.path, clip.matrix), {10 + 2 * 150, 20 + 2 * 0, 2 * 100, 2 * 200}, "turned clip");
}

TEST(GpuPainter, NonFiniteNumbersSkipTheOp) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    const Scene scene = painted([](Painter& p) {
        p.fill_rect({nan, 0, 5, 5}, no_frame, blue_word, 0);
        p.fill_rect({0, 0, 5, 5}, no_frame, blue_word, nan);
        p.fill_rect({0, 0, 5, 5}, {0, 0, 5, 5, inf}, blue_word, 0);
        // With a rotation the frame's corner and size fix the turning centre, so a NaN there
        // spoils the matrix. The last rect of this test has a frame just as broken but no
        // rotation, and is drawn.
        p.fill_rect({0, 0, 5, 5}, {nan, 0, 5, 5, 30}, blue_word, 0);
        p.fill_ellipse({0, 0, inf, 5}, no_frame, blue_word);
        p.fill_sector({0, 0, 5, 0, 0, nan, no_frame, blue_word});
        p.line({2, blue_word}, 0, 0, inf, 0);
        p.glyph_run({{}, {}, {{1, 0, 0}}, 12, {nan, 0, 0, 0, 0}, blue_word, "A"});
        p.push_transform(nan, 0, 1);
        // The rect itself is finite and is skipped for the transform around it. The pop then has
        // to bring back a usable matrix, or the last rect would be lost too.
        p.fill_rect({0, 0, 5, 5}, no_frame, blue_word, 0);
        p.pop_transform();
        // The frame's size is unused without a rotation.
        p.fill_rect({0, 0, 5, 5}, {0, 0, nan, inf, 0}, blue_word, 0);
    });
    ASSERT_EQ(scene.ops().size(), 1u);
    EXPECT_EQ(std::get<FillOp>(scene.ops()[0]).matrix, Affine{});
}

}  // namespace
}  // namespace brivane::render
