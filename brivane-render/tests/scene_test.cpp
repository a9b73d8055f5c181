#include "brivane-render/src/vector/scene.hpp"

#include <limits>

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
    scene.fill(square(), Affine::scale(0), pure_red);
    scene.stroke(square(), {}, 0, pure_red);
    scene.stroke(square(), {}, -1, pure_red);
    scene.stroke(square(), {}, std::numeric_limits<double>::infinity(), pure_red);
    scene.glyph_run(GlyphRunOp{{}, {}, {{1, 0, float(nan)}}, 12, pure_red, "a", {}});
    scene.glyph_run(GlyphRunOp{{}, {}, {{1, 0, 0}}, 12, pure_red, "a", Affine::scale(0)});
    EXPECT_TRUE(scene.empty());
}

TEST(Scene, AClipThatCannotBeDrawnStillOpensAnEmptyLayer) {
    Scene scene;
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
    EXPECT_EQ(std::get<FillOp>(scene.ops()[5]).matrix, Affine::scale(0));
}

}  // namespace
}  // namespace brivane::render
