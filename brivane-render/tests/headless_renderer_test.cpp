/*
 * Renders slides, single elements and hand-built scenes through HeadlessRenderer, then checks the
 * returned RGBA bytes or the PNG on disk. Slides are put together by slide_of and shape_element,
 * rendered by what renderer() returns, and read back through Pixels at points on both sides of an
 * expected edge. Failures come back as values whose message is compared in full, so a changed
 * error text must be changed here too. HeadlessPng gives each file test its own slide, folder and
 * renderer. The font test changes state of the calling thread and has to undo it before later
 * tests run.
 */
#include "brivane-render/src/headless/headless_renderer.hpp"

#include <cmath>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-core/tests/temp_folder.hpp"
#include "brivane-render/src/codec/png_decoder.hpp"
#include "brivane-render/src/scene/text_context.hpp"
#include "brivane-render/tests/support/image_fixtures.hpp"
#include "brivane-render/tests/support/painted.hpp"
#include "brivane-render/tests/support/render_pixels.hpp"
#include "brivane-render/tests/support/test_font.hpp"

namespace brivane::render {
namespace {

using test_support::Pixels;

using test_support::blue;
using test_support::red;
using test_support::white;

model::Element shape_element(model::ShapeKind::Tag tag, model::Transform transform, Color fill,
                             float opacity = 1) {
    model::Element element =
        model::Element::make(transform, model::KnownElementKind{model::ShapeElement{{tag, ""}, fill, std::nullopt, 0}});
    // Opacity is set on the element and not mixed into the fill, so a half-transparent case still
    // passes an opaque red and exercises the element's own opacity.
    element.opacity = opacity;
    return element;
}

model::Slide slide_of(double w, double h, Color background, std::vector<model::Element> elements) {
    model::Slide slide = model::Slide::empty(w, h);
    slide.background.color = background;
    slide.elements = std::move(elements);
    return slide;
}

// Straight channels under partial alpha carry the read-back's rounding.
void expect_near(Color actual, Color expected) {
    // At alpha 128 one premultiplied step is worth about two straight ones, so rounding can move a
    // channel by one. Alpha itself is not divided by anything and must match exactly.
    EXPECT_NEAR(actual.r, expected.r, 1);
    EXPECT_NEAR(actual.g, expected.g, 1);
    EXPECT_NEAR(actual.b, expected.b, 1);
    EXPECT_EQ(actual.a, expected.a);
}

HeadlessRenderer renderer() {
    auto created = HeadlessRenderer::create();
    EXPECT_TRUE(created.has_value());
    // `*created` is an lvalue, so without std::move the return would ask for a copy of the
    // renderer.
    return std::move(*created);
}

TEST(HeadlessRenderer, TheLimitIsCheckedBeforeAnythingIsAllocated) {
    // The messages below spell out 16384, so a change of the limit has to be made in them as well.
    EXPECT_EQ(HeadlessRenderer::max_dimension(), 16384u);
    HeadlessRenderer r = renderer();
    const Scene scene;
    EXPECT_EQ(r.render_scene_rgba(scene, white, 16385, 10).error().message,
              "16385x10 px exceeds the device texture limit (16384 px per side)");
    // 16 GiB would be asked for if the check came after the allocation.
    EXPECT_EQ(r.render_scene_rgba(scene, white, 10, 4294967295u).error().message,
              "10x4294967295 px exceeds the device texture limit (16384 px per side)");
    // Exactly the limit is accepted. The height of 1 keeps the buffer small: 16384 × 4 = 65536
    // bytes.
    EXPECT_TRUE(r.render_scene_rgba(scene, white, 16384, 1).has_value());
}

TEST(HeadlessRenderer, BuffersAreTightRgba) {
    HeadlessRenderer r = renderer();
    auto rgba = r.render_scene_rgba(Scene{}, Color{1, 2, 3, 255}, 100, 10);
    ASSERT_TRUE(rgba.has_value());
    // A row is 100 × 4 = 400 bytes, which is no multiple of 256. Rows padded to such a boundary
    // would take 512 bytes and the buffer 5120, so 4000 proves that no padding is left. The
    // assertion also has to pass before the last four bytes are read.
    ASSERT_EQ(rgba->size(), 4000u);
    EXPECT_EQ((std::vector<std::uint8_t>(rgba->end() - 4, rgba->end())), (std::vector<std::uint8_t>{1, 2, 3, 255}));
}

TEST(HeadlessRenderer, EachRenderStartsFromItsBaseColour) {
    HeadlessRenderer r = renderer();
    Scene red_square;
    red_square.fill(Path::rounded_rect({0, 0, 4, 4}, 0), {}, red);
    // Both renders go through the same renderer, so pixels left over from this one could show up
    // in the next.
    const Pixels before{8, 8, r.render_scene_rgba(red_square, white, 8, 8).value()};
    ASSERT_EQ(before.at(1, 1), red);
    const Pixels after{8, 8, r.render_scene_rgba(Scene{}, blue, 8, 8).value()};
    // The diagonal crosses what the first render left: red at 0 to 3, white at 4 to 7. Either one
    // surviving would fail.
    for (std::uint32_t i = 0; i < 8; ++i) EXPECT_EQ(after.at(i, i), blue);
}

TEST(HeadlessRenderer, ASlideFillsTheBufferAtItsScale) {
    const Color page{0xF5, 0xF2, 0xEA, 0xFF};
    const model::Slide slide =
        slide_of(1920, 1080, page, {shape_element(model::ShapeKind::Rectangle, {1900, 1060, 20, 20, 0}, red)});
    // The pixel size is passed apart from the scale and has to agree with it: 1920 × 2 = 3840 and
    // 1080 × 2 = 2160.
    auto rgba = renderer().render_rgba(slide, RenderAssets{}, 3840, 2160, 2);
    ASSERT_TRUE(rgba.has_value());
    const Pixels px{3840, 2160, std::move(*rgba)};
    EXPECT_EQ(px.at(0, 0), page);
    EXPECT_EQ(px.at(3839, 0), page);
    EXPECT_EQ(px.at(0, 2159), page);
    // The square starts at (1900, 1060) in slide units, which is pixel (3800, 2120). This point
    // and the next lie one pixel to its left and one above it, so a shift by a single pixel is
    // caught.
    EXPECT_EQ(px.at(3799, 2159), page);
    EXPECT_EQ(px.at(3839, 2119), page);
    for (auto [x, y] : {std::pair{3800u, 2120u}, {3839u, 2120u}, {3800u, 2159u}, {3839u, 2159u}}) {
        EXPECT_EQ(px.at(x, y), red) << x << "," << y;
    }
}

TEST(HeadlessRenderer, TextUsesTheFontsOfTheCallingThread) {
    register_thread_bundle_fonts(test_support::test_font_store());
    // The thread's fonts outlive the case: later cases expect the system's alone.
    struct Unregister {
        // Done in a destructor because a failed ASSERT returns from the test body at once and
        // would skip a plain statement at its end.
        ~Unregister() { register_thread_bundle_fonts(bundle::AssetStore{}); }
    } unregister;
    model::TextElement text;
    text.content = "X";
    text.font_family = test_support::test_family;
    text.font_size = 100;
    text.weight = model::FontWeight::Light;
    text.color = blue;
    // The frame has neither width nor height, yet the glyph is expected in full, so the text must
    // not be clipped to its frame or dropped with it.
    const model::Element element = model::Element::make({10, 0, 0, 0, 0}, model::KnownElementKind{text});

    // The box glyph, its top a fifth of the size below the frame's (its line is
    // 1.2 sizes high), covers (10, 20)–(60, 120) in slide units.
    auto rgba = renderer().render_rgba(slide_of(100, 150, white, {element}), RenderAssets{}, 200, 300, 2);
    ASSERT_TRUE(rgba.has_value());
    const Pixels px{200, 300, std::move(*rgba)};
    // At scale 2 the box runs from (20, 40) to (120, 240), its far edges excluded, so 119 and 239
    // are the last blue pixels. The second loop tests the white pixels directly beyond each side.
    for (auto [x, y] : {std::pair{20u, 40u}, {119u, 40u}, {20u, 239u}, {119u, 239u}, {70u, 140u}}) {
        EXPECT_EQ(px.at(x, y), blue) << "inside at " << x << "," << y;
    }
    for (auto [x, y] : {std::pair{19u, 140u}, {120u, 140u}, {70u, 39u}, {70u, 240u}}) {
        EXPECT_EQ(px.at(x, y), white) << "outside at " << x << "," << y;
    }
}

TEST(HeadlessRenderer, ElementSizes) {
    struct Case {
        double w;
        double h;
        double scale;
        std::uint32_t width;  // 0: refused
        std::uint32_t height;
        // This text, not a width of 0, selects the branch below: empty means the render has to
        // succeed.
        std::string error;
    };
    // Sides are scaled, then rounded to the nearest pixel: 100.25 × 2 = 200.5 gives 201, 0.25 × 2
    // = 0.5 gives 1, and 0.2 × 2 = 0.4 gives 0, which is refused. Negative and NaN products count
    // as 0, and 1e30 stops at the largest 32-bit value. That last case also fixes the order of the
    // checks: its zero height is reported, not its width beyond the texture limit.
    const std::vector<Case> cases{
        {0.2, 50, 2, 0, 0, "0x100 px is not renderable (element size 0.2x50 pt, scale 2)"},
        {100.25, 40, 2, 201, 80, ""},
        {0.25, 0.25, 2, 1, 1, ""},
        {-10, 10, 1, 0, 0, "0x10 px is not renderable (element size -10x10 pt, scale 1)"},
        {10, 10, NAN, 0, 0, "0x0 px is not renderable (element size 10x10 pt, scale nan)"},
        {1e30, 0.1, 1, 0, 0, "4294967295x0 px is not renderable (element size 1000000000000000019884624838656x0.1 pt, "
                             "scale 1)"},
    };
    HeadlessRenderer r = renderer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        auto rendered =
            r.render_element_rgba(shape_element(model::ShapeKind::Rectangle, {5, 5, c.w, c.h, 0}, red), {}, c.scale);
        if (c.error.empty()) {
            ASSERT_TRUE(rendered.has_value()) << rendered.error().message;
            EXPECT_EQ(rendered->width, c.width);
            EXPECT_EQ(rendered->height, c.height);
            EXPECT_EQ(rendered->rgba.size(), std::size_t(c.width) * c.height * 4);
        } else {
            ASSERT_FALSE(rendered.has_value());
            EXPECT_EQ(rendered.error().message, c.error);
        }
    }
    // The limit applies to pixels after scaling: 10000 pt would fit, but at scale 2 it becomes
    // 20000 px.
    EXPECT_EQ(r.render_element_rgba(shape_element(model::ShapeKind::Rectangle, {0, 0, 10000, 1, 0}, red), {}, 2)
                  .error()
                  .message,
              "20000x2 px exceeds the device texture limit (16384 px per side)");
}

TEST(HeadlessRenderer, ARotatedElementComesOutUnrotatedOnTransparency) {
    // The expected 200 × 100 px is just 100 × 50 at scale 2, with no room added for the 30° turn.
    // Had the turn been applied, the points near the ends of the long axis would fall outside the
    // ellipse.
    const model::Element ellipse = shape_element(model::ShapeKind::Ellipse, {300, 200, 100, 50, 30}, red, 0.5f);
    auto rendered = renderer().render_element_rgba(ellipse, RenderAssets{}, 2);
    ASSERT_TRUE(rendered.has_value());
    ASSERT_EQ(rendered->width, 200u);
    ASSERT_EQ(rendered->height, 100u);
    const Pixels px{200, 100, std::move(rendered->rgba)};
    for (auto [x, y] : {std::pair{0u, 0u}, {199u, 0u}, {0u, 99u}, {199u, 99u}}) EXPECT_EQ(px.at(x, y).a, 0);
    // Straight colour at the element's opacity, out to the ends of the long axis.
    for (std::uint32_t x : {4u, 100u, 195u}) expect_near(px.at(x, 50), red.with_opacity(0.5f));
}

class HeadlessPng : public testing::Test {
protected:
    // Half-transparent red on a transparent page: the file keeps straight alpha.
    const model::Slide slide = slide_of(
        60, 40, Color{0, 0, 0, 0}, {shape_element(model::ShapeKind::Ellipse, {5, 5, 50, 30, 0}, red, 0.5f)});
    // gtest builds a new fixture for each TEST_F, so the folder checks count just what that one
    // test wrote.
    test::TempFolder folder;
    HeadlessRenderer r = renderer();
};

TEST_F(HeadlessPng, TheFileHoldsWhatRenderRgbaReturns) {
    const std::filesystem::path path = folder / "slide.png";
    // Puts a file that is no PNG at the target path first. Decoding can succeed only if the render
    // replaces these bytes instead of adding to them.
    test_support::Bytes older(1000, 'x');
    {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(older.data(), 1, older.size(), f);
        std::fclose(f);
    }
    ASSERT_TRUE(r.render_png(slide, RenderAssets{}, 120, 80, path, 2).has_value());
    auto decoded = decode_png(test_support::read_file(path));
    ASSERT_TRUE(decoded.has_value()) << decoded.error().message;
    EXPECT_EQ(decoded->width, 120u);
    EXPECT_EQ(decoded->height, 80u);
    // PNG is lossless, so the file must match a second render byte for byte. This also requires
    // two renders of one slide to be identical.
    EXPECT_EQ(decoded->rgba, r.render_rgba(slide, RenderAssets{}, 120, 80, 2).value());
    // The ellipse's centre is (30, 20) in slide units, so (60, 40) in pixels.
    expect_near(Pixels{120, 80, decoded->rgba}.at(60, 40), red.with_opacity(0.5f));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1) << "no temporary file left";
}

TEST_F(HeadlessPng, AMissingFolderFailsAndLeavesNothing) {
    const std::filesystem::path path = folder / "missing" / "slide.png";
    auto written = r.render_png(slide, RenderAssets{}, 120, 80, path, 2);
    ASSERT_FALSE(written.has_value());
    // The ending is the system's text for a path that does not exist, so the cause of the failed
    // write has to reach the caller.
    EXPECT_EQ(written.error().message, "cannot write " + path.string() + ": No such file or directory");
    // An empty folder shows that the missing subfolder was not created on the way and that no
    // partial file stayed behind.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST_F(HeadlessPng, AnOversizedSceneWritesNothing) {
    const std::filesystem::path path = folder / "big.png";
    // The PNG path has to report the same limit in the same words as the RGBA one, here for a
    // height one pixel too large.
    EXPECT_EQ(r.render_scene_png(Scene{}, red, 1, 16385, path).error().message,
              "1x16385 px exceeds the device texture limit (16384 px per side)");
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

}  // namespace
}  // namespace brivane::render
