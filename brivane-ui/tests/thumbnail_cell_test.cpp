// A slide's thumbnail: scaled into its cell by the smaller ratio, pinned to the
// top-left corner inside a rounded clip, with its ring and number.

#include "brivane-ui/src/widgets/thumbnail_cell.hpp"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-render/src/scene/paint_slide.hpp"
#include "brivane-ui/src/text/layout.hpp"
#include "brivane-ui/src/widgets/palette.hpp"
#include "brivane-ui/tests/recorded_ops.hpp"

namespace brivane::ui {
namespace {

using render::Recording;
using test_support::calls;
using test_support::only;
namespace ops = render::ops;

// Cells paint into a `Recording`, and the tests compare the recorded ops by position, so paint
// order is checked along with geometry and colour. A cell can replay a recorded slide or paint a
// `model::Slide` directly, and one test holds both routes to equal ops. The fixture's `cx` serves
// the cell and the expected text layout, so both measure with the same context.
class ThumbnailTest : public testing::Test {
protected:
    render::TextContext cx = render::TextContext::make();
};

// A slide painted at slide units: one red box.
Recording slide_recording() {
    Recording r;
    r.fill_rect({0, 0, 1920, 1080}, {}, 0xFF0000FF, 0);
    return r;
}

TEST_F(ThumbnailTest, TheSlideIsScaledByTheSmallerRatioAndPinnedTopLeftInARoundedClip) {
    for (double s : {1.0, 2.0}) {
        // The cell stays the same at both scales because its rect is used as given; only shadows,
        // radii, strokes, text and the gap above the number grow with `s`.
        const Rect cell{50, 60, 200, 100};
        Recording r;
        ThumbnailCell{cell, 12, false}.paint_with(r, s, cx, slide_recording(), 1920, 1080);
        EXPECT_EQ(calls(r.ops),
                  "blurred_rect*2 push_clip push_transform fill_rect pop_transform pop_clip stroke_rect glyph_run");
        EXPECT_EQ(std::get<ops::BlurredRect>(r.ops[0]),
                  (ops::BlurredRect{{50, 60 + s, 200, 100}, palette::rgba(0x1A18120D), 4 * s, s}));
        EXPECT_EQ(std::get<ops::BlurredRect>(r.ops[1]),
                  (ops::BlurredRect{{50, 60 + 6 * s, 200, 100}, palette::rgba(0x1A181214), 4 * s, 8 * s}));
        EXPECT_EQ(std::get<ops::PushClip>(r.ops[2]), (ops::PushClip{cell, 4 * s, {}}));
        // 200/1920 is about 0.104 and 100/1080 about 0.093, so height decides: the slide comes out
        // about 178 wide and the spare 22 stays on the right.
        EXPECT_EQ(std::get<ops::PushTransform>(r.ops[3]),
                  (ops::PushTransform{50, 60, std::min(200.0 / 1920, 100.0 / 1080)}));
        EXPECT_EQ(r.ops[4], slide_recording().ops[0]) << "the recording replayed as it stands";
        EXPECT_EQ(std::get<ops::StrokeRect>(r.ops[7]), (ops::StrokeRect{cell, {}, {s, palette::hairline}, 4 * s}));

        const auto number = std::get<render::GlyphRun>(r.ops[8]);
        const render::TextLayout text =
            text::layout(cx, "12", TextStyle{9, 0.5f, model::FontWeight::Medium}.at_scale(s));
        EXPECT_EQ(number.text, "12");
        EXPECT_EQ(number.color, palette::muted);
        EXPECT_DOUBLE_EQ(number.frame.x, 50 + (200 - text.width) / 2);
        // 160 is the cell's bottom edge, 60 + 100, so the number hangs 5 points below the cell.
        EXPECT_DOUBLE_EQ(number.frame.y, 160 + 5 * s);
    }
}

TEST_F(ThumbnailTest, TheCurrentCellIsRingedAndItsNumberTurnsAccent) {
    for (double s : {1.0, 2.0}) {
        const Rect cell{50, 60, 200, 112.5};
        Recording r;
        ThumbnailCell{cell, 3, true}.paint_with(r, s, cx, slide_recording(), 1920, 1080);
        const auto outlines = only<ops::StrokeRect>(r.ops);
        ASSERT_EQ(outlines.size(), 2u);
        // The ring follows the cell's own outline, 3 points outside it, so its radius is 4 + 3 = 7
        // points. At scale 2 its rect is {44, 54, 212, 124.5}.
        EXPECT_EQ(outlines[1],
                  (ops::StrokeRect{
                      {50 - 3 * s, 60 - 3 * s, 200 + 6 * s, 112.5 + 6 * s}, {}, {2 * s, palette::accent}, 7 * s}));
        EXPECT_EQ(only<render::GlyphRun>(r.ops).at(0).color, palette::accent);
    }
}

TEST_F(ThumbnailTest, PaintingLiveDrawsWhatTheRecordingWouldReplay) {
    model::Slide slide = model::Slide::empty(1600, 1200);
    model::ShapeElement shape;
    shape.fill = Color{10, 20, 30, 255};
    slide.elements.push_back(model::Element::make({100, 100, 400, 300, 0}, model::KnownElementKind{shape}));
    Recording recorded;
    render::paint_slide_skipping(slide, std::nullopt, cx, recorded);

    // A 4:3 slide in a 16:9 cell makes the two ratios differ, 0.1 across and 0.075 down, so a
    // mix-up of the axes would show.
    const ThumbnailCell cell{{0, 0, 160, 90}, 1, false};
    Recording live;
    cell.paint(live, 1, cx, slide);
    Recording replayed;
    cell.paint_with(replayed, 1, cx, recorded, 1600, 1200);
    EXPECT_EQ(live.ops, replayed.ops);
    EXPECT_EQ(std::get<ops::PushTransform>(live.ops.at(3)), (ops::PushTransform{0, 0, 90.0 / 1200}));
}

TEST_F(ThumbnailTest, ASlideWithoutSizeLeavesTheSlideOutAndPaintsTheRest) {
    // Each side is zeroed alone as well: with width 0 the ratio across is infinite, yet the
    // smaller one is still a finite 100/1080, so checking the final scale would not catch it.
    for (const auto& [w, h] : {std::pair{0.0, 1080.0}, std::pair{1920.0, 0.0}, std::pair{0.0, 0.0}}) {
        Recording r;
        ThumbnailCell{{0, 0, 200, 100}, 1, true}.paint_with(r, 1, cx, slide_recording(), w, h);
        EXPECT_EQ(calls(r.ops), "blurred_rect*2 stroke_rect*2 glyph_run") << w << " × " << h;
    }
    Recording live;
    ThumbnailCell{{0, 0, 200, 100}, 1, false}.paint(live, 1, cx, model::Slide::empty(0, 1080));
    EXPECT_EQ(calls(live.ops), "blurred_rect*2 stroke_rect glyph_run");
}

}  // namespace
}  // namespace brivane::ui
