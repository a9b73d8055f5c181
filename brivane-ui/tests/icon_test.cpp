// The icons as painter calls: which calls, where, with which clips and turns.

#include "brivane-ui/src/icon/icon.hpp"

#include <array>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-render/src/painter/recording.hpp"
#include "brivane-ui/tests/recorded_ops.hpp"

namespace brivane::ui {
namespace {

using render::Recording;
using test_support::calls;
using test_support::only;

// Stroke and fill have different colours, so a call that used the wrong one fails the comparisons
// below.
constexpr render::Stroke grid_stroke{0.25, 0xFF0000AA};
constexpr render::ColorWord grid_fill = 0xFF00BB00;

// The icon on a grid of unit 1 at the origin: ops in grid units.
Recording drawn(Icon icon, double unit = 1, Point origin = {}) {
    // The recording stands in for a real painter: the grid draws into it, and the tests read its
    // ops back.
    Recording r;
    Grid{r, unit, origin, grid_stroke, grid_fill}.icon(icon);
    return r;
}

TEST(Icons, EachIconMakesItsCallsWithBalancedClips) {
    // Indexed by the icon's number, so the rows must keep the order of the Icon values. Each row
    // names the calls in order, with a run of the same call written as name*count. A row too many
    // does not compile, but a missing one leaves a null pointer at the end of the array.
    const std::array<const char*, icon_count> expected{
        "line*5",                                          // 0 text
        "stroke_rect stroke_ellipse",                      // 1 shape
        "stroke_rect stroke_ellipse line*4",               // 2 image
        "stroke_rect*4",                                   // 3 templates
        "stroke_ellipse push_clip fill_ellipse pop_clip",  // 4 theme
        "line*2",                                          // 5 plus
        "line",                                            // 6 minus
        "push_clip fill_rect pop_clip",                    // 7 play
        "line*2",                                          // 8 chevron down
        "line*2",                                          // 9 chevron up
        "line*2",                                          // 10 chevron right
        "line*2",                                          // 11 chevron left
        "line*14",                                         // 12 undo: 10 arc pieces, 4 lines
        "line*14",                                         // 13 redo
        "line*4",                                          // 14 stepper
        "line*3",                                          // 15 align left
        "line*3",                                          // 16 align centre
        "line*3",                                          // 17 align right
        "line*3",                                          // 18 full lines
        "line stroke_rect*2",                              // 19 link
        "stroke_rect",                                     // 20 rectangle
        "stroke_ellipse",                                  // 21 ellipse
        "line",                                            // 22 line
        "line*3",                                          // 23 triangle
        "line*3",                                          // 24 arrow
        "line*10",                                         // 25 star
        "line fill_rect*3",                                // 26 bar chart
        "line fill_rect*3",                                // 27 horizontal bar chart
        "fill_rect*3",                                     // 28 stacked bars
        "line*3",                                          // 29 line chart
        "line*8",                                          // 30 area chart: base, 4 drops, 3 pieces
        "stroke_ellipse line*2",                           // 31 pie chart
        "stroke_ellipse*2",                                // 32 donut chart
        "fill_ellipse*4",                                  // 33 scatter chart
        "stroke_rect line",                                // 34 legend at the right
        "stroke_rect line",                                // 35 legend at the bottom
        "line*2",                                          // 36 close
    };
    for (int i = 0; i < icon_count; ++i) {
        const Recording r = drawn(Icon(i));
        EXPECT_EQ(calls(r.ops), expected[std::size_t(i)]) << "icon " << i;
        // Compares only the numbers of pushes and pops; their order is covered by the call string
        // above.
        EXPECT_EQ(only<render::ops::PushClip>(r.ops).size(), only<render::ops::PopClip>(r.ops).size()) << i;
        // Strokes use the stroke, fills the fill colour.
        for (const auto& line : only<render::ops::Line>(r.ops)) EXPECT_EQ(line.stroke, grid_stroke) << i;
        for (const auto& fill : only<render::ops::FillRect>(r.ops)) EXPECT_EQ(fill.color, grid_fill) << i;
        for (const auto& fill : only<render::ops::FillEllipse>(r.ops)) EXPECT_EQ(fill.color, grid_fill) << i;
    }
    EXPECT_TRUE(drawn(Icon(icon_count)).ops.empty()) << "a number past the set draws nothing";
}

TEST(Icons, ClipsAndTurnsFollowTheGrid) {
    // Unit 2 from (100, 50): grid (x, y) lies at (100 + 2x, 50 + 2y).
    const Recording theme = drawn(Icon::Theme, 2, {100, 50});
    const auto theme_circles = only<render::ops::StrokeEllipse>(theme.ops);
    ASSERT_EQ(theme_circles.size(), 1u);
    // Grid (3.5, 3.5) with side 13: 100 + 2 × 3.5 = 107, 50 + 2 × 3.5 = 57 and 2 × 13 = 26.
    EXPECT_EQ(theme_circles[0].rect, (Rect{107, 57, 26, 26}));
    // The clip's left edge, 120, is the circle's centre, 107 + 13. The fill below uses the same
    // circle as the outline, so only its right half shows.
    EXPECT_EQ(only<render::ops::PushClip>(theme.ops).at(0), (render::ops::PushClip{{120, 56, 15, 28}, 0, {}}));
    EXPECT_EQ(only<render::ops::FillEllipse>(theme.ops).at(0).rect, (Rect{107, 57, 26, 26}));

    const Recording play = drawn(Icon::Play, 2, {100, 50});
    // The clip starts at x = 115, the centre of the square checked below, so only the right half
    // of the turned square is left: a triangle pointing right.
    EXPECT_EQ(only<render::ops::PushClip>(play.ops).at(0), (render::ops::PushClip{{115, 59, 13, 22}, 0, {}}));
    const auto square = only<render::ops::FillRect>(play.ops).at(0);
    // The side 15.556 is about 22 / √2, so the turned square's diagonal matches the clip's height
    // of 22. Its left edge is 115 − 15.556 / 2 = 107.222.
    EXPECT_NEAR(square.rect.x, 107.222, 1e-9);
    EXPECT_NEAR(square.rect.w, 15.556, 1e-9);
    // Turned 45° about its own centre, grid (7.5, 10).
    EXPECT_EQ(square.frame.rotation, 45);
    EXPECT_EQ((Rect{square.frame.x, square.frame.y, square.frame.w, square.frame.h}), square.rect);
    EXPECT_NEAR(square.rect.x + square.rect.w / 2, 115, 1e-9);
    EXPECT_NEAR(square.rect.y + square.rect.h / 2, 70, 1e-9);
    EXPECT_EQ(square.radius, 0);

    const Recording link = drawn(Icon::Link, 2, {100, 50});
    const auto links = only<render::ops::StrokeRect>(link.ops);
    ASSERT_EQ(links.size(), 2u);
    // The rects before their turn. Their centres, (111.6, 78.4) and (128.4, 61.6), are grid (5.8,
    // 14.2) and (14.2, 5.8), which lie opposite each other about the grid's centre (10, 10).
    const Rect expected[] = {{104.8, 74.2, 13.6, 8.4}, {121.6, 57.4, 13.6, 8.4}};
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_NEAR(links[i].rect.x, expected[i].x, 1e-9);
        EXPECT_NEAR(links[i].rect.y, expected[i].y, 1e-9);
        EXPECT_NEAR(links[i].rect.w, expected[i].w, 1e-9);
        EXPECT_EQ(links[i].frame.rotation, -45);
        EXPECT_EQ((Rect{links[i].frame.x, links[i].frame.y, links[i].frame.w, links[i].frame.h}), links[i].rect);
        // In pixels: 2 grid units at unit 2.
        EXPECT_EQ(links[i].radius, 4);
    }
}

TEST(Icons, TheStarStartsAtTheTopAndTurnsClockwise) {
    const auto lines = only<render::ops::Line>(drawn(Icon::Star).ops);
    ASSERT_EQ(lines.size(), 10u);
    // Tips and inner corners alternate in steps of 36° about (10, 10.5), with radii 6.5 and about
    // 2.483. The second tip, for example, is at x = 10 + 6.5 × sin 72° = 16.1819. These six points
    // bound the first five lines, the star's right half.
    const Point first[] = {{10, 4},     {11.4595, 8.4912}, {16.1819, 8.4914}, {12.3615, 11.2673}, {13.8206, 15.7586},
                           {10, 12.983}};
    // Each line must also start where the one before ended, since point i + 1 is checked as the
    // end of line i and again as the start of the next. The tolerance matches the four decimals of
    // the table.
    for (std::size_t i = 0; i + 1 < std::size(first); ++i) {
        EXPECT_NEAR(lines[i].x0, first[i].x, 1e-4) << i;
        EXPECT_NEAR(lines[i].y0, first[i].y, 1e-4) << i;
        EXPECT_NEAR(lines[i].x1, first[i + 1].x, 1e-4) << i;
        EXPECT_NEAR(lines[i].y1, first[i + 1].y, 1e-4) << i;
    }
    // Exact equality: the last line has to end on the very value the first one starts from, not
    // merely near it.
    EXPECT_EQ(lines.back().x1, lines.front().x0) << "closed";
    EXPECT_EQ(lines.back().y1, lines.front().y0);
}

TEST(Icons, RedoIsTheExactMirrorOfUndo) {
    const auto undo = only<render::ops::Line>(drawn(Icon::Undo).ops);
    const auto redo = only<render::ops::Line>(drawn(Icon::Redo).ops);
    // Has to stop the test on failure, because the loop indexes redo by undo's size.
    ASSERT_EQ(undo.size(), redo.size());
    for (std::size_t i = 0; i < undo.size(); ++i) {
        // The mirror axis is x = 10, the middle of the 20-unit grid, so x becomes 20 − x. The
        // subtraction may round, hence the comparison within a few units in the last place; y is
        // not changed and must match exactly.
        EXPECT_DOUBLE_EQ(redo[i].x0, 20 - undo[i].x0) << i;
        EXPECT_DOUBLE_EQ(redo[i].x1, 20 - undo[i].x1) << i;
        EXPECT_EQ(redo[i].y0, undo[i].y0) << i;
        EXPECT_EQ(redo[i].y1, undo[i].y1) << i;
    }
    // The arc runs from the top (11, 6.7) round the right side to (11, 13.3).
    EXPECT_NEAR(undo[0].x0, 11, 1e-12);
    EXPECT_NEAR(undo[0].y0, 6.7, 1e-12);
    EXPECT_NEAR(undo[4].x1, 14.3, 1e-12);
    EXPECT_NEAR(undo[9].y1, 13.3, 1e-12);
}

TEST(Icons, PaintFitsTheGridSquareCentredWithStrokesOfOneAndAHalfUnits) {
    struct Case {
        const char* name;
        Rect rect;
        render::ops::Line minus;  // the line (5, 10)–(15, 10)
    };
    // The unit is the shorter side / 20. For the wide rect it is 40 / 20 = 2, the square starts at
    // x = (200 − 40) / 2 = 80, and the line runs from 80 + 5 × 2 = 90 to 80 + 15 × 2 = 110 with
    // width 1.5 × 2 = 3. For the 13-pixel square the unit is 0.65, giving a width of 0.975 and a
    // start at 5 + 3.25 = 8.25.
    const Case cases[] = {
        {"wide: as tall as the rect, centred across", {0, 0, 200, 40}, {{3, 7}, 90, 20, 110, 20}},
        {"tall: as wide as the rect, centred down", {10, 0, 40, 200}, {{3, 7}, 20, 100, 40, 100}},
        {"square, another size", {5, 5, 13, 13}, {{0.975, 7}, 8.25, 11.5, 14.75, 11.5}},
    };
    for (const Case& c : cases) {
        Recording r;
        // The 7 is just a recognisable colour word; it has to arrive in the stroke unchanged.
        icon::paint(r, Icon::Minus, c.rect, 7);
        ASSERT_EQ(r.ops.size(), 1u) << c.name;
        const auto& line = std::get<render::ops::Line>(r.ops[0]);
        EXPECT_NEAR(line.stroke.width, c.minus.stroke.width, 1e-12) << c.name;
        EXPECT_EQ(line.stroke.color, 7u) << c.name;
        EXPECT_NEAR(line.x0, c.minus.x0, 1e-12) << c.name;
        EXPECT_NEAR(line.y0, c.minus.y0, 1e-12) << c.name;
        EXPECT_NEAR(line.x1, c.minus.x1, 1e-12) << c.name;
        EXPECT_NEAR(line.y1, c.minus.y1, 1e-12) << c.name;
    }
}

TEST(Icons, APolylineIsOneLinePerPairAndNothingBelowTwoPoints) {
    for (std::size_t n : {0u, 1u, 2u, 5u}) {
        Recording r;
        // All points coincide, so this also shows that lines of zero length are still emitted.
        const std::vector<Point> points(n, Point{1, 2});
        Grid{r, 3, {10, 10}, grid_stroke, grid_fill}.polyline(points);
        // The n < 2 case is needed because n is unsigned: for n = 0, n − 1 would wrap to a huge
        // number.
        EXPECT_EQ(r.ops.size(), n < 2 ? 0 : n - 1) << n;
        for (const auto& line : only<render::ops::Line>(r.ops)) {
            // Grid (1, 2) at unit 3 from (10, 10) is (10 + 3, 10 + 6) = (13, 16), for both ends.
            EXPECT_EQ(line, (render::ops::Line{grid_stroke, 13, 16, 13, 16}));
        }
    }
}

}  // namespace
}  // namespace brivane::ui
