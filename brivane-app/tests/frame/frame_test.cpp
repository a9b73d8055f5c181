// The scenes the windows show, read op by op: the page's shadow, the clipped
// slide placed by the viewport, the edit outline or the selection, the snap
// guides and the open gallery, and a slide alone fitted into a window.

#include <cstddef>
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-app/src/main/caret_blink.hpp"
#include "brivane-app/src/frame/frame.hpp"
#include "brivane-editor/src/gallery/overlay.hpp"
#include "brivane-editor/src/overlay/overlay.hpp"
#include "brivane-editor/tests/editor_test_support.hpp"
#include "brivane-editor/tests/setter_fixture.hpp"
#include "brivane-render/src/painter/gpu_painter.hpp"
#include "brivane-render/src/scene/paint_slide.hpp"

namespace brivane::app::frame {
namespace {

using render::Affine;
using render::Scene;
using test::element_id;

// Slide 'A' holds texts 'a' and 'b'; slide 'B' holds 'c'. Element 'b' turns by 30°.
editor::EditorState two_slides() {
    editor::EditorState state = test::editor_with({"ab", "c"});
    // Tests below rely on these numbers: at zoom 0.5 this frame becomes a 100 × 50 box at (534,
    // 326.125).
    state.deck.slides[0].elements[1].transform = {600, 300, 200, 100, 30};
    return state;
}

// The slide painted in slide units, skipping `skip`, then placed as a frame places it.
std::vector<render::SceneOp> placed_slide(const model::Slide& slide, std::optional<model::ElementId> skip,
                                          render::TextContext& cx, const editor::viewport::Viewport& view) {
    const render::RenderAssets assets;
    Scene layer;
    render::GpuPainter painter(layer, assets);
    render::paint_slide_skipping(slide, skip, cx, painter);
    Scene placed;
    // Scales by the zoom, then shifts by the viewport's origin: slide point (600, 300) lands on x
    // = 0.5 × 600 + 234 = 534 and y = 0.5 × 300 + 176.125 = 326.125.
    placed.append(std::move(layer), Affine{view.zoom, 0, 0, view.zoom, view.x, view.y});
    return placed.ops();
}

// Expected ops are painted with the same text context and viewport as the frame, so the tests
// compare whole op lists without spelling out glyphs.
class BuildFrame : public ::testing::Test {
protected:
    Scene build(editor::EditorState& state, double scale = 1) {
        // Defaults for most tests: caret shown, no gallery, a 1600 × 900 window. Tests that need
        // the caret hidden or a gallery open call build_frame themselves.
        return build_frame(state, assets, cx, view, true, {}, nullptr, nullptr, scale, 1600, 900);
    }

    render::RenderAssets assets;
    render::TextContext cx = render::TextContext::make();
    // At zoom 0.5 a 1920 × 1080 slide covers 960 × 540 window pixels from (234, 176.125), the page
    // rectangle the tests expect.
    editor::viewport::Viewport view{234, 176.125, 0.5};
};

TEST_F(BuildFrame, ShadowClipAndSlideComeInOrder) {
    // Two scales show that the shadow's offsets, insets and blur grow with the scale while the
    // page, already in window pixels, stays put.
    for (double s : {1.0, 2.0}) {
        editor::EditorState state = two_slides();
        const Scene frame = build(state, s);
        const auto& ops = frame.ops();
        const Rect page{234, 176.125, 960, 540};

        struct Layer {
            Rect rect;
            double std_dev;
            Color color;
        };
        // In paint order. For the second layer at s = 2: x = 234 + 20 = 254, y = 176.125 + 20 + 44
        // = 240.125, size 920 × 500, deviation 44.
        const Layer layers[] = {
            {{234, 176.125 + 2 * s, 960, 540}, 2.5 * s, {0x1A, 0x18, 0x12, 0x0D}},
            {{234 + 10 * s, 176.125 + 10 * s + 22 * s, 960 - 20 * s, 540 - 20 * s}, 22 * s, {0x1A, 0x18, 0x12, 0x1C}},
            {{234 + 24 * s, 176.125 + 24 * s + 64 * s, 960 - 48 * s, 540 - 48 * s}, 60 * s, {0x1A, 0x18, 0x12, 0x29}},
        };
        ASSERT_GT(ops.size(), 4u);
        for (std::size_t i = 0; i < 3; ++i) {
            const auto* blur = std::get_if<render::BlurOp>(&ops[i]);
            ASSERT_NE(blur, nullptr) << i;
            EXPECT_EQ(blur->rect, layers[i].rect) << i;
            EXPECT_EQ(blur->std_dev, layers[i].std_dev) << i;
            EXPECT_EQ(blur->color, layers[i].color) << i;
            EXPECT_EQ(blur->radius, 0) << i;
            EXPECT_EQ(blur->matrix, Affine{}) << i;
        }
        // Three blurs and this clip are the four ops that come before the slide, the 4 in the
        // index sums of this and later tests.
        EXPECT_EQ(ops[3], render::SceneOp(render::PushClipOp{render::Path::rounded_rect(page, 0), Affine{}}));

        const auto slide = placed_slide(state.current(), std::nullopt, cx, view);
        ASSERT_FALSE(slide.empty());
        // Must stay ahead of std::equal, which reads as many ops from the frame as the slide has
        // without checking that they exist.
        ASSERT_EQ(ops.size(), 4 + slide.size() + 1) << "nothing after the clip without an edit or a guide";
        EXPECT_TRUE(std::equal(slide.begin(), slide.end(), ops.begin() + 4));
        EXPECT_TRUE(std::holds_alternative<render::PopClipOp>(ops.back()));
    }
}

// The edited text as its session paints it in slide units, placed as a frame
// places the slide.
std::vector<render::SceneOp> placed_session(editor::EditorState& state, const model::Element& element,
                                            render::TextContext& cx, const editor::viewport::Viewport& view,
                                            bool caret_visible, double s) {
    const render::RenderAssets assets;
    Scene layer;
    render::GpuPainter painter(layer, assets);
    const auto& text = std::get<model::TextElement>(std::get<model::KnownElementKind>(element.kind));
    // The last argument is in slide units, so dividing by the zoom cancels the later placement: 2
    // / 0.5 = 4 units, drawn as 2 pixels. The element's opacity travels in the text colour.
    state.text_edit->paint(cx, element.transform, text.color.with_opacity(element.opacity), caret_visible, painter,
                           s / view.zoom);
    Scene placed;
    placed.append(std::move(layer), Affine{view.zoom, 0, 0, view.zoom, view.x, view.y});
    return placed.ops();
}

TEST_F(BuildFrame, EditedTextIsPaintedLiveAboveTheSlideInsideTheClipAndOutlined) {
    editor::EditorState state = two_slides();
    state.deck.slides[0].elements[1].opacity = 0.5f;
    test::open_test_text_edit(state, element_id('b'));
    // The caret only while the blink shows it.
    const std::size_t caret_op = 1;
    // Differs from the frame below just in the caret flag, so the two sizes must differ by exactly
    // the caret's one op.
    const Scene hidden = build_frame(state, assets, cx, view, false, {}, nullptr, nullptr, 2, 1600, 900);
    const Scene frame = build(state, 2);
    const auto& ops = frame.ops();

    // The edited element is skipped here because its session paints it; painting both would show
    // the text twice.
    const auto slide = placed_slide(state.current(), element_id('b'), cx, view);
    const model::Element edited = state.current().elements[1];
    const auto text = placed_session(state, edited, cx, view, true, 2);
    // Four ops before the slide, the slide without 'b', the live text, then the end of the clip
    // and the outline.
    ASSERT_EQ(ops.size(), 4 + slide.size() + text.size() + 2);
    EXPECT_EQ(hidden.ops().size(), ops.size() - caret_op);
    EXPECT_TRUE(std::equal(slide.begin(), slide.end(), ops.begin() + 4));
    // Proves that leaving out 'b' changes the ops; otherwise the match above could not tell a
    // skipped element from a painted one.
    EXPECT_NE(slide, placed_slide(state.current(), std::nullopt, cx, view));
    EXPECT_TRUE(std::equal(text.begin(), text.end(), ops.begin() + 4 + std::ptrdiff_t(slide.size())));
    EXPECT_TRUE(std::holds_alternative<render::PopClipOp>(ops[4 + slide.size() + text.size()]));
    // The whole text is selected: highlight, the text at half opacity, the caret one point wide on screen.
    ASSERT_GE(text.size(), 3u);
    // The caret is painted last, which puts the glyph run second from the end.
    const auto* glyphs = std::get_if<render::GlyphRunOp>(&text[text.size() - 2]);
    ASSERT_NE(glyphs, nullptr);
    EXPECT_EQ(glyphs->color, (Color{24, 27, 41, 255}).with_opacity(0.5f));
    const auto* caret = std::get_if<render::FillOp>(&text.back());
    ASSERT_NE(caret, nullptr);
    EXPECT_EQ(caret->color, (Color{0x0F, 0x62, 0xFE, 0xFF}));

    // The outline is outside the clip: (234 + 0.5 × 600, 176.125 + 0.5 × 300), 100 × 50, turned by 30°.
    const auto* outline = std::get_if<render::StrokeOp>(&ops.back());
    ASSERT_NE(outline, nullptr);
    const Rect box{534, 326.125, 100, 50};
    // The path is the unturned box; the 30° turn sits in the matrix, computed from the box in
    // window pixels, not from the frame in slide units.
    EXPECT_EQ(outline->path, render::Path::rounded_rect(box, 0));
    EXPECT_EQ(outline->width, 3);
    EXPECT_EQ(outline->color, (Color{0x0F, 0x62, 0xFE, 0x80}));
    EXPECT_EQ(outline->matrix, Affine::turning(FrameTurn::of({box.x, box.y, box.w, box.h, 30})));
}

TEST_F(BuildFrame, TheEditOutlineReachesTheLinesTypedBelowTheFrame) {
    editor::EditorState state = two_slides();
    test::open_test_text_edit(state, element_id('a'));  // at (0, 100), 100 × 50
    state.text_edit->editor.insert("Un\nDeux\nTrois");
    const Scene frame = build(state, 2);
    const double height = state.text_edit->editor.layout().height;
    // The text has to outgrow its 50 unit frame, or an outline drawn from the frame's own height
    // could pass too.
    ASSERT_GT(height, 3 * 50);
    const auto* outline = std::get_if<render::StrokeOp>(&frame.ops().back());
    ASSERT_NE(outline, nullptr);
    // The width still follows the frame, 0.5 × 100 = 50, while the height follows the laid-out
    // text.
    const Rect box{234, 176.125 + 0.5 * 100, 50, 0.5 * height};
    EXPECT_EQ(outline->path, render::Path::rounded_rect(box, 0));
}

TEST_F(BuildFrame, EditedElementOnAnotherSlideGetsNoOutline) {
    editor::EditorState state = two_slides();
    test::open_test_text_edit(state, element_id('c'));  // 'c' is on slide 'B'
    const Scene frame = build(state);
    const auto& ops = frame.ops();
    const auto slide = placed_slide(state.current(), std::nullopt, cx, view);
    // The count rules out an outline and also live text from the other slide; the current slide is
    // painted with nothing skipped.
    ASSERT_EQ(ops.size(), 4 + slide.size() + 1);
    EXPECT_TRUE(std::holds_alternative<render::PopClipOp>(ops.back()));
}

// What the overlay alone paints for the frame's selection.
std::vector<render::SceneOp> overlay_ops(const editor::EditorState& state, const editor::viewport::Viewport& view,
                                         bool dots, double s) {
    const render::RenderAssets assets;
    Scene scene;
    render::GpuPainter painter(scene, assets);
    // Takes the viewport directly, so its ops are compared as they come, without the placing step
    // the slide helpers need.
    editor::overlay::paint_selection(state.current(), state.selection, view, dots, painter, s);
    return scene.ops();
}

// The frame's last ops are `tail`.
bool ends_with(const std::vector<render::SceneOp>& ops, const std::vector<render::SceneOp>& tail) {
    // The size test comes first because stepping back further than the list is long would be
    // undefined. An empty tail matches any list.
    return ops.size() >= tail.size() && std::equal(tail.begin(), tail.end(), ops.end() - tail.size());
}

TEST_F(BuildFrame, TheSelectionIsPaintedOverTheClippedSlide) {
    editor::EditorState state = two_slides();
    state.selection = {element_id('b')};
    const Scene frame = build(state, 2);
    const auto overlay = overlay_ops(state, view, false, 2);
    // Pins the overlay at 20 ops, so the tail comparison below cannot pass on an empty list.
    ASSERT_EQ(overlay.size(), 1 + 8 * 2 + 3);
    const auto slide = placed_slide(state.current(), std::nullopt, cx, view);
    // The overlay follows the op that ends the clip, so parts of it reaching past the page edge
    // are not cut off.
    ASSERT_EQ(frame.ops().size(), 4 + slide.size() + 1 + overlay.size());
    EXPECT_TRUE(ends_with(frame.ops(), overlay));
}

TEST_F(BuildFrame, TemplateDotsNeedTheSlidesTemplateAtHand) {
    editor::EditorState state = test::setter_editor(true);
    state.selection = {test::target_id(state, test::Target::Text), element_id('f')};
    EXPECT_TRUE(ends_with(build(state).ops(), overlay_ops(state, view, true, 1)));
    // Without this difference the checks before and after the templates are removed would accept
    // the same frame.
    EXPECT_NE(overlay_ops(state, view, true, 1), overlay_ops(state, view, false, 1));
    state.deck.templates = {};
    EXPECT_TRUE(ends_with(build(state).ops(), overlay_ops(state, view, false, 1)));
}

TEST_F(BuildFrame, GuidesRunThroughTheViewportOneLogicalPointWide) {
    editor::EditorState state = two_slides();
    // Each guide gives its position, then the start and end of its run along the other axis, in
    // slide units.
    state.guides = {
        {960, 0, 1080, geometry::Orientation::Vertical},
        {300, 100, 1800, geometry::Orientation::Horizontal},
    };
    const Scene frame = build(state, 2);
    const auto& ops = frame.ops();
    ASSERT_GE(ops.size(), 2u);
    // The guide at x = 960 becomes x = 234 + 480 = 714; the one at y = 300 runs from x = 284 to x
    // = 1134.
    const Point vertical[] = {{234 + 480, 176.125}, {234 + 480, 176.125 + 540}};
    const Point horizontal[] = {{234 + 50, 176.125 + 150}, {234 + 900, 176.125 + 150}};
    const Point* expected[] = {vertical, horizontal};
    for (std::size_t i = 0; i < 2; ++i) {
        // Guides are the last two ops, in the order the state lists them.
        const auto* line = std::get_if<render::StrokeOp>(&ops[ops.size() - 2 + i]);
        ASSERT_NE(line, nullptr) << i;
        EXPECT_EQ(line->path, render::Path::polyline(std::span(expected[i], 2))) << i;
        EXPECT_EQ(line->width, 2) << i;
        EXPECT_EQ(line->color, (Color{0x0F, 0x62, 0xFE, 0xFF})) << i;
    }
}

TEST_F(BuildFrame, TheOpenGalleryIsASlideInWindowPixelsPaintedOverEverything) {
    editor::EditorState state = two_slides();
    // A guide is set so that the frame has something after the clip, which shows the gallery is
    // painted over guides too.
    state.guides = {{960, 0, 1080, geometry::Orientation::Vertical}};
    const editor::gallery::GalleryState gallery = editor::gallery::GalleryState::standard().value();
    const std::vector<render::SceneOp> closed = build(state, 2).ops();
    const Scene frame = build_frame(state, assets, cx, view, true, {}, nullptr, &gallery, 2, 1600, 900);

    Scene overlay;
    render::GpuPainter painter(overlay, assets);
    // Painted without a placing step: the overlay slide is laid out for the 1600 × 900 window
    // itself, so the viewport's zoom and origin must not touch it.
    render::paint_slide_skipping(editor::gallery::overlay_slide(gallery, 1600, 900, 2), std::nullopt, cx, painter);
    const auto& ops = frame.ops();
    ASSERT_EQ(ops.size(), closed.size() + overlay.ops().size());
    EXPECT_TRUE(std::equal(closed.begin(), closed.end(), ops.begin()));
    EXPECT_TRUE(std::equal(overlay.ops().begin(), overlay.ops().end(), ops.begin() + closed.size()));
}

TEST(BuildPresentFrame, FitsCentresAndClipsTheSlide) {
    const render::RenderAssets assets;
    render::TextContext cx = render::TextContext::make();
    // The side that limits the fit spans the window exactly.
    struct Case {
        double slide_w, slide_h;
        std::uint32_t w, h;
        double f;
        Rect page;
    };
    // The fit is the smaller of the width and height ratios. For 1440 × 1080 in 1600 × 900 that is
    // min(1.11, 0.83), so the page is 1200 wide with 200 left free on either side.
    const double tall = 900.0 / 1080;
    const double square = 1000.0 / 1920;
    const double portrait = 900.0 / 1920;
    const Case cases[] = {
        {1920, 1080, 1600, 900, 1600.0 / 1920, {0, 0, 1600, 900}},
        {1440, 1080, 1600, 900, tall, {(1600 - 1440 * tall) / 2, 0, 1440 * tall, 900}},
        {1920, 1080, 1000, 1000, square, {0, (1000 - 1080 * square) / 2, 1000, 1080 * square}},
        {1080, 1920, 1600, 900, portrait, {(1600 - 1080 * portrait) / 2, 0, 1080 * portrait, 900}},
    };
    for (const Case& c : cases) {
        model::Slide slide = test::lettered_slide('A', "ab");
        slide.size = {c.slide_w, c.slide_h};
        const Scene frame = build_present_frame(slide, assets, cx, c.w, c.h);
        const auto& ops = frame.ops();
        // The fit acts as an ordinary viewport, with the page's corner as origin and the factor as
        // zoom, so the same placing helper gives the expected ops.
        const editor::viewport::Viewport placement{c.page.x, c.page.y, c.f};
        const auto placed = placed_slide(slide, std::nullopt, cx, placement);
        // Just the clip's start and end surround the slide: no shadow, outline or overlay when
        // presenting.
        ASSERT_EQ(ops.size(), placed.size() + 2) << c.slide_w;
        const auto* clip = std::get_if<render::PushClipOp>(&ops.front());
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->path.bounds(), c.page) << c.slide_w;
        EXPECT_TRUE(std::equal(placed.begin(), placed.end(), ops.begin() + 1)) << c.slide_w;
        EXPECT_TRUE(std::holds_alternative<render::PopClipOp>(ops.back()));
    }
}

TEST(CaretBlink, ShowsOnEvenPeriods) {
    using namespace std::chrono_literals;
    // An hour past the clock's zero leaves room for the case that lies before the epoch.
    const platform::Instant epoch = platform::Instant() + 1h;
    const struct {
        std::chrono::microseconds since;
        bool visible;
    } cases[] = {{0ms, true}, {529ms, true}, {529'999us, true}, {530ms, false}, {1059ms, false}, {1060ms, true},
                 {-5ms, true}};
    // The caret shows while the count of whole 530 ms periods is even: 1059 ms is still in period
    // 1 and hidden, 1060 ms opens period 2 and shows. A time just before the epoch shows it as
    // well.
    for (const auto& c : cases) EXPECT_EQ(caret_visible(epoch, epoch + c.since), c.visible) << c.since.count();
}

}  // namespace
}  // namespace brivane::app::frame
