// Glyph runs that cannot be drawn draw nothing and spoil nothing else.

#include "brivane-render/src/vector/glyphs.hpp"

#include <limits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-render/src/painter/gpu_painter.hpp"
#include "brivane-render/tests/support/painted.hpp"
#include "brivane-render/tests/support/render_pixels.hpp"
#include "brivane-render/tests/support/test_font.hpp"

namespace brivane::render {
namespace {

using test_support::white_word;
// At size 10 this glyph covers 5 pixels to the right of its origin and, with the origin at y 8,
// rows 0 to 10. The pixel checks below rest on that.
constexpr std::uint32_t box_glyph = 2;

FontRef test_font() {
    return {std::make_shared<const std::vector<std::uint8_t>>(test_support::test_font_bytes()), 0};
}

GlyphRun box_run(FontRef font, std::vector<Glyph> glyphs, float size = 10) {
    GlyphRun run;
    run.font = std::move(font);
    run.glyphs = std::move(glyphs);
    run.font_size = size;
    run.color = white_word;
    return run;
}

TEST(GlyphDrawing, RunsThatCannotBeDrawnLeaveTheRestOfTheFrame) {
    const FontRef font = test_font();
    Scene scene;
    const RenderAssets no_assets;
    GpuPainter p(scene, no_assets);
    // Ten bytes that are no font, and then a run with no font data at all.
    p.glyph_run(box_run({std::make_shared<const std::vector<std::uint8_t>>(10, 0xAB), 0}, {{box_glyph, 0, 8}}));
    p.glyph_run(box_run({}, {{box_glyph, 0, 8}}));
    // Two positions far outside the frame and a glyph id of 999, within one run that has a good
    // font.
    p.glyph_run(box_run(font, {{box_glyph, 1e9f, 8}, {box_glyph, -1e30f, 8}, {999, 0, 8}}));
    p.glyph_run(box_run(font, {{box_glyph, 0, 8}}, 0));
    p.push_transform(0, 0, 1e6);
    p.glyph_run(box_run(font, {{box_glyph, 0, 8}}));
    // Without this pop the last run would also be scaled a million times and miss its pixels.
    p.pop_transform();
    p.glyph_run(box_run(font, {{box_glyph, 5, 8}}));  // the one that draws: x 5..10, y 0..10
    const test_support::Pixels px = test_support::render_pixels(scene, 20, 20);
    EXPECT_EQ(px.at(7, 5).a, 255);
    // The failed runs were placed at x 0, so a box from one of them would cover this pixel.
    EXPECT_EQ(px.at(2, 5).a, 0);
    EXPECT_EQ(px.at(12, 5).a, 0);
}

TEST(GlyphDrawing, AFaceIndexBeyondTheFileDrawsNothing) {
    FontRef font = test_font();
    // The font bytes stay valid, so the index alone has to stop the run.
    font.index = 3;
    Scene scene;
    const RenderAssets no_assets;
    GpuPainter p(scene, no_assets);
    p.glyph_run(box_run(font, {{box_glyph, 0, 8}}));
    const test_support::Pixels px = test_support::render_pixels(scene, 10, 10);
    EXPECT_EQ(px.at(2, 5).a, 0);
}

}  // namespace
}  // namespace brivane::render
