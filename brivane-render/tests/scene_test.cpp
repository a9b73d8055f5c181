/*
 * Checks what a Scene keeps of the drawing calls made on it. Most cases build a scene, then
 * compare its op list by count, kind and field; the dashed stroke case renders one and samples
 * pixels instead. Between them they hold that undrawable shapes and glyph runs leave no op, that
 * clip pushes and pops stay paired, and that appended ops are placed by the given matrix.
 */
#include "brivane-render/src/vector/scene.hpp"

#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-render/tests/support/painted.hpp"

namespace brivane::render {
namespace {

using test_support::nan;
using test_support::pure_red;

Path square() { return Path::rounded_rect({0, 0, 10, 10}, 0); }

TEST(Scene, DropsWhatCannotBeDrawn) {
    Path bad;
    bad.move_to({0, nan});
    bad.line_to({1, 1});
    Scene scene;
    scene.fill(Path{}, {}, pure_red);
    scene.fill(bad, {}, pure_red);
    // Here the path is sound and the matrix alone rules it out: a zero scale collapses the square
    // to a point.
    scene.fill(square(), Affine::scale(0), pure_red);
    scene.stroke(square(), {}, 0, pure_red);
    scene.stroke(square(), {}, -1, pure_red);
    scene.stroke(square(), {}, std::numeric_limits<double>::infinity(), pure_red);
    scene.glyph_run(GlyphRunOp{{}, {}, {{1, 0, float(nan)}}, 12, pure_red, "a", {}});
    scene.glyph_run(GlyphRunOp{{}, {}, {{1, 0, 0}}, 12, pure_red, "a", Affine::scale(0)});
    EXPECT_TRUE(scene.empty());
}

// A pattern keeps its lengths when it draws something; any other strokes solid.
TEST(Scene, ADashPatternThatDrawsNothingIsSolid) {
    // Zero-length dashes draw nothing whatever their gaps, so {0, 2, 0, 1} is cleared; an odd
    // count such as {4, 2, 1} is kept as given, not doubled.
    const struct {
        std::vector<double> dash;
        std::vector<double> kept;
    } cases[] = {
        {{4, 2}, {4, 2}},
        {{4, 2, 1}, {4, 2, 1}},
        {{0, 2, 0, 1}, {}},
        {{4, -2}, {}},
        {{4, nan}, {}},
        {{test_support::inf, 1}, {}},
    };
    for (const auto& c : cases) {
        Scene scene;
        scene.stroke(square(), {}, 1, pure_red, c.dash);
        ASSERT_EQ(scene.ops().size(), 1u);
        EXPECT_EQ(std::get<StrokeOp>(scene.ops()[0]).dash, c.kept) << ::testing::PrintToString(c.dash);
    }
}

// Dashes in the path's space, scaled with it, with flat ends: a line 40 long
// in dashes of 4 with gaps of 4, drawn at twice its size.
TEST(Scene, ADashedStrokeLeavesItsGaps) {
    Scene scene;
    scene.stroke(Path::polyline(std::vector<Point>{{0, 5}, {40, 5}}), Affine::scale(2), 2, pure_red, {4, 4});
    const test_support::Pixels px = test_support::render_pixels(scene, 80, 20, test_support::white);
    // Twice the size makes dashes and gaps 8 pixels long: dashes cover 0 to 8 and 16 to 24. The
    // samples sit just inside each edge, so round or square caps would colour the gaps at 9 and
    // 15.
    for (std::uint32_t x : {1u, 7u, 17u, 23u}) EXPECT_EQ(px.at(x, 10), pure_red) << "a dash at " << x;
    for (std::uint32_t x : {9u, 15u, 25u, 31u}) EXPECT_EQ(px.at(x, 10), test_support::white) << "a gap at " << x;
}

TEST(Scene, AClipThatCannotBeDrawnStillOpensAnEmptyLayer) {
    Scene scene;
    // Dropping this push as a fill is dropped would leave the pop below without a partner.
    scene.push_clip(square(), Affine::scale(0));
    scene.pop_clip();
    ASSERT_EQ(scene.ops().size(), 2u);
    EXPECT_EQ(std::get<PushClipOp>(scene.ops()[0]), (PushClipOp{Path{}, Affine{}}));
    EXPECT_TRUE(std::holds_alternative<PopClipOp>(scene.ops()[1]));
}

TEST(Scene, AppendPutsTheChildUnderTheMatrix) {
    Scene child;
    child.push_clip(square(), Affine::translate(1, 2));
    child.fill(square(), {}, pure_red);
    child.glyph_run(GlyphRunOp{{}, {}, {{7, 1, 2}}, 12, pure_red, "a", Affine::scale(3)});
    child.pop_clip();

    Scene scene;
    scene.fill(square(), {}, pure_red);
    // Scales by 2, then moves by (10, 20): the child clip's origin, at (1, 2), lands on (12, 24).
    // Multiplying in the other order would give (11, 22).
    const Affine m{2, 0, 0, 2, 10, 20};
    scene.append(child, m);
    ASSERT_EQ(scene.ops().size(), 5u);
    EXPECT_EQ(std::get<PushClipOp>(scene.ops()[1]).matrix, m * Affine::translate(1, 2));
    EXPECT_EQ(std::get<FillOp>(scene.ops()[2]).matrix, m);
    EXPECT_EQ(std::get<GlyphRunOp>(scene.ops()[3]).matrix, m * Affine::scale(3));
    EXPECT_TRUE(std::holds_alternative<PopClipOp>(scene.ops()[4]));
    // The child keeps its own matrices.
    EXPECT_EQ(std::get<FillOp>(child.ops()[1]).matrix, Affine{});

    Scene taken_over;
    taken_over.fill(square(), {}, pure_red);
    Scene given = child;
    taken_over.append(std::move(given), m);
    EXPECT_EQ(taken_over.ops(), scene.ops()) << "a child taken over is placed alike";
    EXPECT_TRUE(given.empty());

    scene.append(scene, Affine::scale(0));  // a scene appended to itself, even singular, is well-formed
    ASSERT_EQ(scene.ops().size(), 10u);
    // Op 5 is the copy of the scene's own first fill, so the five ops present before the call were
    // appended once each.
    EXPECT_EQ(std::get<FillOp>(scene.ops()[5]).matrix, Affine::scale(0));
}

}  // namespace
}  // namespace brivane::render
