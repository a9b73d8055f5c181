// Recording painter calls and replaying them: a replay makes exactly the calls
// that were recorded, as often as it is asked to.

#include "brivane-render/src/painter/recording.hpp"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-render/src/painter/gpu_painter.hpp"
#include "brivane-render/src/scene/paint_text.hpp"
#include "brivane-render/src/scene/text_context.hpp"
#include "brivane-render/src/scene/text_layout.hpp"
#include "brivane-render/tests/support/render_pixels.hpp"
#include "brivane-render/tests/support/test_font.hpp"

namespace brivane::render {
namespace {

const model::Transform turned{10, 20, 100, 50, 30};
const Stroke recorded_stroke{3, 0xFF102030};
const auto font_data = std::make_shared<const std::vector<std::uint8_t>>(4, 0);

// A thumbnail-like drawing: a clipped, scaled group of shapes, a text run and an
// image, the transform popped once too often.
void paint_sample(Painter& p) {
    // The calls use different shapes, colours and arguments, so a replay that swapped or dropped
    // one would show up in the comparison.
    const std::vector<Point> points{{0, 0}, {40, 0}, {20, 30}};
    p.push_clip({0, 0, 200, 100}, 4);
    p.push_transform(5, 6, 0.5);
    p.fill_rect({10, 20, 100, 50}, turned, 0xFF0F62FE, 8);
    p.stroke_polygon(points, turned, recorded_stroke);
    p.fill_sector({50, 50, 40, 0.5, 0, 1.5, turned, 0x800000FF});
    GlyphRun run;
    run.font = {font_data, 0};
    run.glyphs = {{7, 1, 2}, {8, 12, 2}};
    run.font_size = 24;
    run.frame = turned;
    run.color = 0xFF000000;
    p.glyph_run(run);
    p.image({0, 0, 20, 20}, turned, "assets/missing.png", 0.5f);
    p.pop_transform();
    p.pop_clip();
    // One transform was pushed and this is the second pop. Run through scene_of, it removes the
    // caller's placement, so direct painting and replay have to agree on that as well.
    p.pop_transform();
}

TEST(Recording, ReplayMakesTheRecordedCallsAndLeavesTheRecordingAsItWas) {
    Recording recorded;
    paint_sample(recorded);
    // Copied before replaying, so that a replay which altered its source would be noticed at the
    // end.
    const std::vector<Op> before = recorded.ops;
    // Seven pushes and drawing calls plus three pops; the surplus pop is recorded like the others.
    ASSERT_EQ(before.size(), 10u);

    Recording target;
    replay(recorded, target);
    // The target is itself a Recording, so replaying into it yields a list that can be compared op
    // by op.
    EXPECT_EQ(target.ops, before);
    replay(recorded, target);
    EXPECT_EQ(target.ops.size(), 2 * before.size()) << "a second replay draws it all again";
    EXPECT_TRUE(std::equal(before.begin(), before.end(), target.ops.begin() + std::ptrdiff_t(before.size())));
    EXPECT_EQ(recorded.ops, before);

    replay(Recording{}, target);
    EXPECT_EQ(target.ops.size(), 2 * before.size()) << "an empty recording replays nothing";
}

// The scene a GPU painter builds from `paint`, under a placement of the caller's.
Scene scene_of(const std::function<void(Painter&)>& paint) {
    Scene scene;
    const RenderAssets assets;
    // The painter writes into the scene it was given. The assets are empty, so the sample's image
    // name finds nothing, the same way for direct and replayed painting.
    GpuPainter painter(scene, assets);
    painter.push_transform(100, 200, 2);
    paint(painter);
    painter.pop_transform();
    return scene;
}

TEST(Recording, AReplayedRecordingDrawsWhatPaintingDirectlyDraws) {
    Recording recorded;
    paint_sample(recorded);
    const Scene direct = scene_of(paint_sample);
    ASSERT_FALSE(direct.empty());
    // The ops are compared rather than rendered pixels, so even a difference that would not be
    // visible fails.
    EXPECT_EQ(scene_of([&](Painter& p) { replay(recorded, p); }).ops(), direct.ops());
    EXPECT_TRUE(scene_of([](Painter& p) { replay(Recording{}, p); }).empty());
}

TEST(Recording, PopsReplayAsRecordedAndAPopOnAnEmptyStackIsIgnored) {
    // Starts with a pop that has no push of its own, so its effect depends on the painter it is
    // replayed into.
    Recording popped;
    popped.pop_transform();
    popped.fill_rect({0, 0, 10, 10}, {}, 0xFF0000FF, 0);

    Scene replayed;
    const RenderAssets assets;
    {
        GpuPainter painter(replayed, assets);
        replay(popped, painter);  // nothing to pop
        painter.push_transform(100, 200, 2);
        // With the placement popped, the rectangle lands at 0, 0 with side 10 again. Were the pop
        // dropped or balanced, it would be at 100, 200 with side 20.
        replay(popped, painter);  // pops the caller's placement: no balancing
    }
    Scene expected;
    {
        GpuPainter painter(expected, assets);
        // Two identical rectangles without a transform, one for each replay above.
        painter.fill_rect({0, 0, 10, 10}, {}, 0xFF0000FF, 0);
        painter.fill_rect({0, 0, 10, 10}, {}, 0xFF0000FF, 0);
    }
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(replayed.ops(), expected.ops());
}

TEST(Recording, ARecordedRunKeepsItsFontAfterTheLayoutAndTheDocumentFontsAreGone) {
    TextContext cx = TextContext::make();
    cx.register_bundle_fonts(test_support::test_font_store());
    Recording recorded;
    {
        LayoutStyle style;
        style.families = {test_support::test_family};
        style.size = 40;
        // The layout lives in this block alone, so once it closes the recorded run cannot lean on
        // it.
        const TextLayout layout = build_layout(cx, "XX", style);
        paint_layout(layout, {10, 10, 100, 40, 0}, Color{0, 0, 0, 255}, recorded);
    }
    // Registering an empty store replaces the fonts registered before, which takes away the
    // context's hold on the bytes.
    cx.register_bundle_fonts(bundle::AssetStore{});
    ASSERT_TRUE(cx.registered_fonts().empty());

    // Both letters share a font and a line, so they make a single glyph run.
    ASSERT_EQ(recorded.ops.size(), 1u);
    const auto& run = std::get<GlyphRun>(recorded.ops[0]);
    ASSERT_TRUE(run.font.data);
    EXPECT_EQ(run.font.data.use_count(), 1) << "the recording holds the bytes alone";
    EXPECT_EQ(*run.font.data, test_support::test_font_bytes());

    Scene scene;
    const RenderAssets assets;
    GpuPainter painter(scene, assets);
    replay(recorded, painter);
    // The test font's "X" is a solid box: ink where the first one stands.
    const test_support::Pixels pixels = test_support::render_pixels(scene, 120, 60);
    // The layout starts at x = 10, so 18 is inside the first letter and 5 is left of the text,
    // where nothing may be drawn.
    EXPECT_EQ(pixels.at(18, 30), (Color{0, 0, 0, 255}));
    EXPECT_EQ(pixels.at(5, 30).a, 0);
}

}  // namespace
}  // namespace brivane::render
