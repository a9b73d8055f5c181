/*
 * Checks that painter calls survive being recorded as values and replayed. paint_each_once() makes
 * one call of every operation on a Recording, which turns each into an Op; apply() then makes the
 * same call on another painter. The tests compare the recorded lists, the order of the variant's
 * alternatives, and who owns the data an op refers to.
 */
#include "brivane-render/src/painter/op.hpp"

#include <memory>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-render/src/painter/recording.hpp"

namespace brivane::render {
namespace {

// An operation added or removed stops the build here; paint_each_once() and the counts of 16 below
// have to change with it.
static_assert(std::variant_size_v<Op> == 16);

const model::Transform op_frame{1, 2, 3, 4, 5};
const Stroke op_stroke{2, 0xFF0000FF};

std::shared_ptr<const std::vector<std::uint8_t>> font_bytes() {
    return std::make_shared<const std::vector<std::uint8_t>>(std::vector<std::uint8_t>{0, 1, 0, 0});
}

// One call of every operation, in the painter's order.
void paint_each_once(Painter& p, const std::shared_ptr<const std::vector<std::uint8_t>>& font) {
    const std::vector<Point> pts{{0, 0}, {10, 0}, {5, 8}};
    p.fill_rect({1, 2, 3, 4}, op_frame, 0xFF0F62FE, 6);
    p.stroke_rect({1, 2, 3, 4}, op_frame, op_stroke, 6);
    p.fill_ellipse({1, 2, 3, 4}, op_frame, 0x80FFFFFF);
    p.stroke_ellipse({1, 2, 3, 4}, op_frame, op_stroke);
    p.fill_polygon(pts, op_frame, 0x11223344);
    p.stroke_polygon(pts, op_frame, op_stroke);
    p.line(op_stroke, 1, 2, 3, 4);
    p.polyline(pts, op_frame, op_stroke);
    p.fill_sector({1, 2, 3, 0.5, -1, 2, op_frame, 0xFF00FF00});
    p.image({1, 2, 3, 4}, op_frame, "assets/logo.png", 0.5f);
    // Fields assigned one by one: GCC 12 warns falsely on this aggregate braced whole.
    GlyphRun run;
    run.font = {font, 1};
    run.coords = {100};
    run.glyphs = {{3, 1.5f, 2}};
    run.font_size = 18;
    run.frame = op_frame;
    run.color = 0xFF000000;
    run.text = "é";
    p.glyph_run(run);
    p.blurred_rect({1, 2, 3, 4}, 0x40000000, 8, 12);
    p.push_clip({1, 2, 3, 4}, 6);
    p.pop_clip();
    p.push_transform(10, 20, 2);
    p.pop_transform();
}

TEST(Op, AlternativesFollowThePainterOrder) {
    Recording recorder;
    paint_each_once(recorder, font_bytes());
    ASSERT_EQ(recorder.ops.size(), 16u);
    // A variant's index is the place of its alternative in the declaration, so this fails if
    // either Op or paint_each_once() is reordered: fill_rect gives 0, pop_transform gives 15.
    for (std::size_t i = 0; i < 16; ++i) EXPECT_EQ(recorder.ops[i].index(), i);
    EXPECT_EQ(std::get<ops::Image>(recorder.ops[9]).asset, "assets/logo.png");
    EXPECT_EQ(std::get<ops::Line>(recorder.ops[6]), (ops::Line{op_stroke, 1, 2, 3, 4}));
}

TEST(Op, ApplyReplaysTheSameCalls) {
    Recording first;
    paint_each_once(first, font_bytes());
    Recording second;
    for (const Op& op : first.ops) render::apply(op, second);
    EXPECT_EQ(second.ops, first.ops);
}

TEST(Op, OwnsItsListsAndSharesTheFontBytes) {
    auto font = font_bytes();
    Recording recorder;
    {
        std::vector<Point> pts{{1, 1}, {2, 2}};
        std::vector<Glyph> glyphs{{5, 0, 0}};
        std::string asset = "assets/a.png";
        recorder.polyline(pts, op_frame, op_stroke);
        GlyphRun run;
        run.font = {font, 0};
        run.glyphs = glyphs;
        recorder.glyph_run(run);
        recorder.image({}, op_frame, asset, 1);
        // Two points replace two, so the vector's own storage is overwritten; an op that merely
        // pointed at it would show {9, 9} below.
        pts.assign(2, {9, 9});
        glyphs.clear();
        asset = "changed";
    }
    EXPECT_EQ(std::get<ops::Polyline>(recorder.ops[0]).points, (std::vector<Point>{{1, 1}, {2, 2}}));
    const auto& run = std::get<GlyphRun>(recorder.ops[1]);
    EXPECT_EQ(run.glyphs, (std::vector<Glyph>{{5, 0, 0}}));
    // Compares addresses, not contents: an equal copy of the font bytes would fail.
    EXPECT_EQ(run.font.data.get(), font.get());
    EXPECT_EQ(std::get<ops::Image>(recorder.ops[2]).asset, "assets/a.png");

    // Replaying a glyph run has to pass the same font pointer on, not duplicate the bytes.
    Recording copy;
    render::apply(recorder.ops[1], copy);
    EXPECT_EQ(std::get<GlyphRun>(copy.ops[0]).font.data.get(), font.get());
}

}  // namespace
}  // namespace brivane::render
