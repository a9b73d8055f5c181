// The chart pictures of a PowerPoint export, made with the headless renderer.

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-app/src/diagnostics.hpp"
#include "brivane-app/src/pptx/chart_renders.hpp"
#include "brivane-editor/src/insert/defaults.hpp"
#include "brivane-render/src/codec/image_codec.hpp"

namespace brivane::app::pptx_flows {
namespace {

using editor::insert::ChartPreset;

// Only the preset's content matters here: the frame it gets for a 1920 by 1080 slide is replaced
// by the given x, y, width, height and rotation.
model::Element chart(ChartPreset preset, model::Transform frame) {
    model::Element element = editor::insert::default_chart_element_preset(preset, 1920, 1080);
    element.transform = frame;
    return element;
}

// An element that is no chart, to be passed over.
model::Element rectangle() {
    return editor::insert::default_shape_element(model::ShapeKind{.tag = model::ShapeKind::Tag::Rectangle, .other = {}},
                                                 model::Theme{}, 1920, 1080);
}

// The progress calls of one rasterising.
struct Steps {
    // In the order received, so the tests can check the sequence as well as the number.
    std::vector<std::pair<std::size_t, std::size_t>> calls;
    // The returned function keeps a pointer to this object, which therefore has to outlive the
    // rasterising.
    export_::Progress progress() {
        return [this](std::size_t k, std::size_t m) { calls.emplace_back(k, m); };
    }
};

TEST(RasterizeCharts, EveryChartInDeckAndPaintOrderAndOnlyCharts) {
    model::Deck deck = model::Deck::make("Graphiques");
    // The made deck already has its first slide; the two pushed below leave the middle one empty,
    // so the charts sit on slides that are not neighbours.
    deck.slides[0].elements = {rectangle(), chart(ChartPreset::Bars, {100, 100, 400, 300, 0})};
    deck.slides.push_back(model::Slide::empty(1920, 1080));
    deck.slides.push_back(model::Slide::empty(1920, 1080));
    deck.slides[2].elements = {chart(ChartPreset::Pie, {0, 0, 200, 100, 30}), rectangle(),
                               chart(ChartPreset::Scatter, {0, 0, 150.25, 80, 0})};
    Steps steps;
    // In place before the call, since it has to catch what is reported during it.
    ScopedDiagnosticCapture diagnostics;

    auto renders = rasterize_charts(deck, {}, steps.progress());

    ASSERT_TRUE(renders.has_value()) << renders.error().message;
    // The second number is the count of charts in the whole deck, not of elements or slides; the
    // first counts up from 1.
    EXPECT_EQ(steps.calls, (std::vector<std::pair<std::size_t, std::size_t>>{{1, 3}, {2, 3}, {3, 3}}));
    ASSERT_EQ(renders->size(), 3u);
    // Each at twice its own size, its rotation left to the picture's frame.
    const auto size = [&](const model::Element& element) {
        const interop::ChartRender& render = renders->at(element.id);
        return std::pair{render.width, render.height};
    };
    EXPECT_EQ(size(deck.slides[0].elements[1]), std::pair(800u, 600u));
    // Turned by 30, yet still 200 x 100 doubled: the rotation does not enlarge the picture.
    EXPECT_EQ(size(deck.slides[2].elements[0]), std::pair(400u, 200u));
    // 150.25 * 2 = 300.5, which becomes 301 whole pixels.
    EXPECT_EQ(size(deck.slides[2].elements[2]), std::pair(301u, 160u));
    EXPECT_EQ(diagnostics.text(), "");
}

// One chart too narrow to draw does not fail the export. At twice its size 0.2 becomes 0.4, which
// rounds to 0 pixels wide.
TEST(RasterizeCharts, AChartThatCannotBeRenderedIsLeftOutAndTold) {
    model::Deck deck = model::Deck::make("Graphiques");
    deck.slides[0].elements = {chart(ChartPreset::Lines, {0, 0, 300, 200, 0}),
                               chart(ChartPreset::Bars, {0, 0, 0.2, 200, 0})};
    Steps steps;
    ScopedDiagnosticCapture diagnostics;

    auto renders = rasterize_charts(deck, {}, steps.progress());

    ASSERT_TRUE(renders.has_value()) << renders.error().message;
    ASSERT_EQ(renders->size(), 1u);
    EXPECT_TRUE(renders->contains(deck.slides[0].elements[0].id));
    // The chart left out still counts as a step, so the progress reaches its total.
    EXPECT_EQ(steps.calls.size(), 2u);
    EXPECT_EQ(diagnostics.text(),
              "export pptx: graphique ignoré : 0x400 px is not renderable (element size 0.2x200 pt, scale 2)\n");
}

// No charts is a success with an empty result, and the progress function is not called at all, not
// even with a total of zero.
TEST(RasterizeCharts, WithoutChartsNothingIsRendered) {
    model::Deck deck = model::Deck::make("Sans graphique");
    deck.slides[0].elements = {rectangle()};
    Steps steps;
    auto renders = rasterize_charts(deck, {}, steps.progress());
    ASSERT_TRUE(renders.has_value());
    EXPECT_TRUE(renders->empty());
    EXPECT_TRUE(steps.calls.empty());
    // Nobody following is fine too.
    deck.slides[0].elements.push_back(chart(ChartPreset::Donut, {0, 0, 50, 50, 0}));
    EXPECT_EQ(rasterize_charts(deck, {}, {}).value().size(), 1u);
}

// Renders are kept by element id, so two charts sharing one leave a single entry. The size tells
// which won: 60 x 40 doubled is 120 x 80, where the first chart would have given 200 x 100.
TEST(RasterizeCharts, ALaterChartWithTheSameIdReplacesTheEarlierOne) {
    model::Deck deck = model::Deck::make("Doublon");
    model::Element first = chart(ChartPreset::Bars, {0, 0, 100, 50, 0});
    model::Element second = chart(ChartPreset::Pie, {0, 0, 60, 40, 0});
    second.id = first.id;
    deck.slides[0].elements = {first};
    deck.slides.push_back(model::Slide::empty(1920, 1080));
    deck.slides[1].elements = {second};

    auto renders = rasterize_charts(deck, {}, {});

    ASSERT_TRUE(renders.has_value());
    ASSERT_EQ(renders->size(), 1u);
    EXPECT_EQ(renders->at(first.id).width, 120u);
    EXPECT_EQ(renders->at(first.id).height, 80u);
}

// The picture is the renderer's pixels, straight alpha and all; only its transparent
// pixels take the colours of the visible pixels beside them, where they held black.
TEST(RasterizeCharts, ThePictureIsTheElementsRenderWithTransparentPixelsColouredAround) {
    model::Deck deck = model::Deck::make("Graphique");
    // The frame of 960 x 540 gives a picture of 1920 x 1080 at scale 2.
    deck.slides[0].elements = {chart(ChartPreset::Bars, {480, 270, 960, 540, 15})};
    const model::Element& element = deck.slides[0].elements[0];

    auto renders = rasterize_charts(deck, {}, {});
    ASSERT_TRUE(renders.has_value());
    const interop::ChartRender& render = renders->at(element.id);
    // The reference picture is drawn separately at the same scale, so the comparison relies on one
    // element rendering to the same pixels twice.
    auto renderer = render::HeadlessRenderer::create();
    ASSERT_TRUE(renderer.has_value());
    auto expected = renderer->render_element_rgba(element, {}, 2.0);
    ASSERT_TRUE(expected.has_value());

    auto decoded = render::decode_image(render.png);
    ASSERT_TRUE(decoded.has_value()) << decoded.error().message;
    EXPECT_EQ(render.width, 1920u);
    EXPECT_EQ(render.height, 1080u);
    EXPECT_EQ(decoded->width, 1920u);
    EXPECT_EQ(decoded->height, 1080u);
    ASSERT_EQ(decoded->rgba.size(), expected->rgba.size());
    const std::vector<std::uint8_t>& drawn = expected->rgba;
    const std::vector<std::uint8_t>& written = decoded->rgba;
    // Counts the transparent pixels whose colour was really checked. The last line needs at least
    // one, or the test could pass without having looked at any.
    std::size_t edge = 0;
    for (std::uint32_t y = 0; y < decoded->height; ++y) {
        for (std::uint32_t x = 0; x < decoded->width; ++x) {
            // Byte offset of the pixel, four bytes each: x = 1, y = 1 in a picture 1920 wide gives
            // (1920 + 1) * 4 = 7684.
            const std::size_t at = (std::size_t(y) * decoded->width + x) * 4;
            // Any alpha above zero counts as visible, and such a pixel must come through the
            // bleeding and the PNG unchanged in all four channels. The assertions in this loop
            // stop at the first bad pixel; the picture has 2,073,600 of them.
            if (drawn[at + 3] != 0) {
                ASSERT_TRUE(std::equal(&written[at], &written[at + 4], &drawn[at])) << x << ", " << y;
                continue;
            }
            // Transparent around the chart's card: the background is not painted in.
            ASSERT_EQ(written[at + 3], 0) << x << ", " << y;
            // Beside visible pixels, each channel within theirs.
            std::array<int, 3> low{255, 255, 255};
            // The range starts inside out, low 255 and high 0. One visible neighbour is enough to
            // bring low down to high or below it.
            std::array<int, 3> high{0, 0, 0};
            // Visits the pixel and its up to eight neighbours, cut off at the borders. The
            // coordinates are unsigned, so y - 1 in row 0 would wrap to a huge number and skip the
            // window.
            for (std::uint32_t ny = y == 0 ? 0 : y - 1; ny <= y + 1 && ny < decoded->height; ++ny) {
                for (std::uint32_t nx = x == 0 ? 0 : x - 1; nx <= x + 1 && nx < decoded->width; ++nx) {
                    const std::size_t n = (std::size_t(ny) * decoded->width + nx) * 4;
                    // The drawn colour of a transparent neighbour must not widen the range, or
                    // black would be accepted.
                    if (drawn[n + 3] == 0) continue;
                    for (std::size_t c = 0; c < 3; ++c) {
                        low[c] = std::min<int>(low[c], drawn[n + c]);
                        high[c] = std::max<int>(high[c], drawn[n + c]);
                    }
                }
            }
            // Still inside out: no visible pixel within one step, so nothing is claimed about the
            // colour here.
            if (low[0] > high[0]) continue;
            ++edge;
            for (std::size_t c = 0; c < 3; ++c) {
                // A weighted average of the neighbours cannot leave the range they span, whatever
                // their alphas, so the bounds hold without repeating the averaging.
                ASSERT_GE(written[at + c], low[c]) << x << ", " << y;
                ASSERT_LE(written[at + c], high[c]) << x << ", " << y;
            }
        }
    }
    EXPECT_NE(edge, 0u);
}

TEST(ChartRender, PixelsMustCoverTheirSize) {
    struct Case {
        const char* name;
        render::ElementPixels pixels;
        bool encodes;
    };
    // A picture of 2 x 3 needs 24 bytes: 31 will do, 23 will not. The last size squared and times
    // four exceeds 64 bits, and in 32 bits it would wrap to 4, which the 16 bytes given would seem
    // to cover.
    const Case cases[] = {
        {"exact", {std::vector<std::uint8_t>(2 * 3 * 4, 0x80), 2, 3}, true},
        {"longer: the rest is not the picture's", {std::vector<std::uint8_t>(2 * 3 * 4 + 7, 0x80), 2, 3}, true},
        {"one byte short", {std::vector<std::uint8_t>(2 * 3 * 4 - 1, 0x80), 2, 3}, false},
        {"empty", {{}, 1, 1}, false},
        {"a size whose byte count overflows", {std::vector<std::uint8_t>(16), 0xFFFFFFFF, 0xFFFFFFFF}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto render = chart_render(c.pixels);
        if (!c.encodes) {
            ASSERT_FALSE(render.has_value());
            EXPECT_EQ(render.error().message, "pixel buffer did not match dimensions");
            continue;
        }
        ASSERT_TRUE(render.has_value()) << render.error().message;
        EXPECT_EQ(render->width, 2u);
        EXPECT_EQ(render->height, 3u);
        auto decoded = render::decode_image(render->png);
        ASSERT_TRUE(decoded.has_value());
        // Exactly 24 bytes, so the seven extra ones of the longer buffer did not reach the
        // picture.
        EXPECT_EQ(decoded->rgba, std::vector<std::uint8_t>(2 * 3 * 4, 0x80));
    }
}

TEST(ChartRender, AnEncoderFailureIsItsMessage) {
    // Rows the PNG format cannot hold: the encoder says why.
    render::ElementPixels pixels{{}, 0, 5};
    auto render = chart_render(pixels);
    ASSERT_FALSE(render.has_value());
    EXPECT_EQ(render.error().message, "a PNG image is 1 to 2147483647 pixels wide and high");
}

}  // namespace
}  // namespace brivane::app::pptx_flows
