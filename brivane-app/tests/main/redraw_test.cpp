// The main window's redraw, read in the pixels the headless backend keeps: the
// editor's page on its desk, a slide presented alone, the presenter view, and
// the frames that are not shown.

#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-app/src/diagnostics.hpp"
#include "brivane-app/src/frame/frame.hpp"
#include "brivane-app/src/main/windows/render_to.hpp"
#include "brivane-app/tests/main/app_fixture.hpp"
#include "brivane-editor/tests/editor_test_support.hpp"
#include "brivane-render/src/codec/png_encoder.hpp"
#include "brivane-render/tests/support/held_decodes.hpp"

namespace brivane::app {
namespace {

constexpr Color red{255, 0, 0, 255};
constexpr Color page{245, 242, 234, 255};  // a new slide's background

class Redraw : public AppTest {
protected:
    const platform::Frame& redraw() {
        AppHarness::redraw();
        const auto& frames = window(app->main_window()).frames;
        EXPECT_FALSE(frames.empty());
        return frames.back();
    }
};

model::Element red_box(model::Transform frame) {
    model::Element box = test::text_element(test::element_id('r'), frame);
    box.kind = model::KnownElementKind{model::ShapeElement{
        .shape = model::ShapeKind::from_tag("rectangle"), .fill = red, .stroke = {}, .corner_radius = 0}};
    return box;
}

TEST_F(Redraw, TheEditorShowsThePageOnTheDeskWithItsShadowAndClipsTheSlide) {
    start();
    // The page spans (234, 176.125) to (1254, 749.875); the box runs past its right edge.
    document().current().elements.push_back(red_box({1800, 500, 400, 100, 0}));
    const platform::Frame& frame = redraw();
    ASSERT_EQ(frame.size, (platform::PixelSize{1600, 900}));

    // The desk, but for the top-left corner, where the undo pill's shadow falls.
    for (auto [x, y] : {std::pair{1599u, 0u}, {0u, 899u}, {1599u, 899u}}) {
        EXPECT_EQ(frame.pixel(x, y), frame::editor_base) << x << "," << y;
    }
    EXPECT_EQ(frame.pixel(700, 300), page);
    EXPECT_EQ(frame.pixel(1240, 468), red);
    const Color beside = frame.pixel(1270, 468);
    EXPECT_GT(beside.g, 200) << "the box is cut at the page's edge";

    const Color below = frame.pixel(744, 765);
    EXPECT_LT(below.r, frame::editor_base.r);
    EXPECT_LT(below.g, frame::editor_base.g);
    EXPECT_LT(below.b, frame::editor_base.b);
    // The shadow falls below the page, hardly above it.
    const Color above = frame.pixel(744, 170);
    EXPECT_GT(above.r, below.r);
}

TEST_F(Redraw, APresentedSlideFillsTheWindowOrShowsBlackBars) {
    struct Case {
        model::Size size;
        Color left_edge;
    };
    const Color black{0, 0, 0, 255};
    for (const Case& c : {Case{{1920, 1080}, page}, Case{{1440, 1080}, black}}) {
        AppHarness run;
        run.start();
        run.document().current().size = c.size;
        run.present(false);
        run.redraw();
        const platform::Frame& frame = run.window(run.app->main_window()).frames.back();
        EXPECT_EQ(frame.pixel(0, 450), c.left_edge) << c.size.w;
        EXPECT_EQ(frame.pixel(1599, 450), c.left_edge) << c.size.w;
        EXPECT_EQ(frame.pixel(800, 0), page) << c.size.w;
        EXPECT_EQ(frame.pixel(800, 899), page) << c.size.w;
    }
}

TEST_F(Redraw, WithAnAudienceWindowTheMainWindowShowsThePresenterView) {
    start();
    present(true);
    const platform::Frame& frame = redraw();
    ASSERT_EQ(frame.size, (platform::PixelSize{1600, 900}));
    EXPECT_EQ(frame.pixel(10, 10), frame::presenter_base);
    EXPECT_EQ(frame.pixel(1590, 890), frame::presenter_base);
    // The current slide fills the left column from (44, 228) to (989, 760); the
    // only slide is the last, so the next frame on the right is the end panel.
    EXPECT_EQ(frame.pixel(300, 700), page);
    EXPECT_EQ(frame.pixel(1100, 260), (Color{0x1F, 0x20, 0x25, 0xFF}));
}

TEST_F(Redraw, WithoutAViewportTheTitleIsSyncedAndNothingPresented) {
    start();
    const platform::HeadlessWindow& w = window(app->main_window());
    const std::size_t frames = w.frames.size();
    view().reset();
    act(panels::actions::Action::SlideNew);
    redraw();
    EXPECT_EQ(w.title, "Sans titre \u2022 - Slide 2/2");
    EXPECT_EQ(w.frames.size(), frames);
}

TEST_F(Redraw, TheFirstFrameComesBeforeThePicturesAndEachShowsWhenItsDecodeLands) {
    start();
    // A photo read from its headers alone, as an opened document's are, while
    // both decoding threads are busy.
    render::RenderAssets& pictures = images();
    render::test_support::HeldThread one(pictures.cache()), other(pictures.cache());
    constexpr Color blue{30, 110, 200, 255};
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < 1024 * 576; ++i) pixels.insert(pixels.end(), {blue.r, blue.g, blue.b, blue.a});
    const auto png = render::encode_png(pixels, 1024, 576, render::PngPixels::Rgba8);
    ASSERT_TRUE(png.has_value());
    pictures.insert_picture("assets/photo.png", render::read_picture(*png).value());
    pictures.decode_previews({});
    document().current().elements.push_back(
        model::Element::make({480, 270, 960, 540, 0}, model::ImageElement{"assets/photo.png"}));

    // The page's middle, under the photo: its frame's grey until a level is there.
    EXPECT_EQ(redraw().pixel(744, 463), (Color{220, 220, 222, 255}));

    // Once a thread is free the level lands, and its thread posts the redraw
    // that shows it.
    one.release();
    const platform::HeadlessWindow& w = window(app->main_window());
    for (int i = 0; i < 3000 && w.frames.back().pixel(744, 463) != blue; ++i) {
        backend.pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(w.frames.back().pixel(744, 463), blue);
}

// A change to what the windows show, made within an event that asks for no
// redraw, is drawn once at the event's end; what the paint settles itself (the
// navigator following the current slide) asks for no other frame, and an
// event that changes nothing draws nothing.
TEST_F(Redraw, AChangeWithinAnEventDrawsOneFrameWithoutARequest) {
    start();
    open(test::editor_with({"a", "", "", "", "", "", "", "", "", "", "", ""}));
    struct Case {
        const char* name;
        std::function<void(AppHarness&)> change;
    };
    const Case cases[] = {
        {"the shape menu opens", [](AppHarness& h) { h.panels().toggle_shape_menu(); }},
        {"a thumbnail's menu opens", [](AppHarness& h) { h.panels().open_context_menu(1, true, {60, 300}); }},
        {"the navigator scrolls", [](AppHarness& h) { h.panels().navigator.scroll += 40; }},
        {"a section closes", [](AppHarness& h) { h.panels().inspector.section_choices[0] = false; }},
        {"a colour becomes recent", [](AppHarness& h) { h.panels().inspector.recent_colors.push_back(red); }},
        {"the notes open", [](AppHarness& h) { h.panels().inspector.begin_notes_edit(h.text_cx(), "x", 1); }},
        {"a letter typed in them", [](AppHarness& h) { h.panels().inspector.notes_editor->editor.insert("y"); }},
        {"an element selected", [](AppHarness& h) { h.document().selection = test::ids("a"); }},
        {"the last slide current", [](AppHarness& h) { h.document().current_slide = 11; }},
        {"the panels put away", [](AppHarness& h) { h.panels().panels_hidden = true; }},
    };
    const auto within_event = [&](const std::function<void(AppHarness&)>& change) {
        const std::size_t before = frames();
        app->before_event();
        change(*this);
        app->after_event();
        backend.pump();
        return frames() - before;
    };
    for (const Case& c : cases) {
        EXPECT_EQ(within_event(c.change), 1u) << c.name;
        EXPECT_EQ(within_event([](AppHarness&) {}), 0u) << "after " << c.name;
    }
    EXPECT_GT(app->chrome().navigator.scroll, 40) << "the navigator followed the slide";
}

// A renderer that runs out of memory.
struct FailingRenderer final : render::SceneRenderer {
    std::expected<void, render::RenderError> render(const render::Scene&, render::RenderTarget&, Color) override {
        return std::unexpected(render::RenderError{"out of memory"});
    }
};

TEST_F(Redraw, AFailedRenderKeepsThePreviousImageAndTheNextRedrawTriesAgain) {
    start();
    const platform::WindowId main = app->main_window()->window;
    render::RenderTarget target = make_target(backend.inner_size(main)).value();
    const platform::HeadlessWindow& w = window(app->main_window());
    const std::size_t frames = w.frames.size();
    render::Scene scene;
    FailingRenderer failing;
    {
        ScopedDiagnosticCapture capture;
        EXPECT_FALSE(render_to(backend, main, target, failing, scene, frame::editor_base));
        EXPECT_EQ(capture.text(), "fenêtre : image abandonnée : out of memory\n");
    }
    EXPECT_EQ(w.frames.size(), frames);
    render::GpuRenderer renderer;
    EXPECT_TRUE(render_to(backend, main, target, renderer, scene, frame::slide_alone_base));
    ASSERT_EQ(w.frames.size(), frames + 1);
    EXPECT_EQ(w.frames.back().pixel(10, 10), frame::slide_alone_base);
}

}  // namespace
}  // namespace brivane::app
