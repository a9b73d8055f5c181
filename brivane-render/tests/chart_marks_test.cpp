/*
 * Checks the marks of pies, bars, lines and scatter charts against positions worked out by hand.
 * Most tests go through marks_of, which calls paint_marks on a chosen plot and chosen scales,
 * records the painting operations and then paints the value labels it returned. Helpers pull
 * rectangles, slices or label corners out of that recording for comparison with a small tolerance.
 * Further tests cover marks finer than a pixel, disc coverage and dash cutting, and the last ones
 * paint whole charts and read the rendered pixels.
 */
#include "brivane-render/src/chart/chart_marks.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-render/src/chart/chart_colors.hpp"
#include "brivane-render/src/chart/chart_shape.hpp"
#include "brivane-render/src/chart/chart_labels.hpp"
#include "brivane-render/src/chart/dash_segments.hpp"
#include "brivane-render/src/chart/disc_coverage.hpp"
#include "brivane-render/src/chart/legend.hpp"
#include "brivane-render/src/chart/paint_chart.hpp"
#include "brivane-render/src/chart/plot_area.hpp"
#include "brivane-render/src/painter/gpu_painter.hpp"
#include "brivane-render/src/painter/recording.hpp"
#include "brivane-render/tests/support/chart_fixtures.hpp"
#include "brivane-render/tests/support/op_filter.hpp"
#include "brivane-render/tests/support/painted.hpp"
#include "brivane-render/tests/support/render_pixels.hpp"

namespace brivane::render {
namespace {

using chart::ChartElement;
using chart::ChartKind;
using test_support::only;

using std::numbers::pi;
using test_support::blue_word;  // palette 0
using test_support::chart_cx;
using test_support::chart_label;
using test_support::chart_of;
using test_support::fs;
using test_support::inf;
using test_support::nan;
using test_support::serie;
using test_support::text_grey;

// The frame starts away from the origin while most plots below have corners of their own;
// positions expected in the tests follow the plot, and the frame is merely carried along in each
// operation.
const model::Transform marks_frame{10, 20, 500, 300, 0};
// A colour word holds alpha in its top byte, then blue, green and red: red 0x10, green 0x20 and
// blue 0x30 at alpha 0x20 read 0x20302010.
constexpr ColorWord teal = 0xFF8A9211;  // palette 1
constexpr ColorWord pink = 0xFF7127D1;  // palette 2

// The ticks are just the two ends, since the marks are placed by the minimum and maximum.
Scale scale(double min, double max) { return {min, max, {min, max}}; }

// The marks alone, in a plot and on scales of the test's choosing, then
// their value labels, as the chart paints them.
std::vector<Op> marks_of(const ChartElement& chart, Rect plot, std::optional<Scale> ys,
                         std::optional<Scale> xs = std::nullopt, float opacity = 1) {
    Recording painter;
    const ChartPaint paint{painter, marks_frame, opacity, chart_cx(), fs};
    // paint_marks hands its value labels back instead of painting them, so this loop puts them
    // after all the marks. Tests that look at the order of operations count on that.
    for (const ValueLabel& label : paint_marks(ChartMarks{chart, plot, std::move(ys), std::move(xs)}, paint)) {
        paint.paint_label(label.layout, label.x, label.y);
    }
    return painter.ops;
}

std::vector<Rect> bar_rects(const std::vector<Op>& ops) {
    std::vector<Rect> rects;
    for (const ops::FillRect& fill : only<ops::FillRect>(ops)) rects.push_back(fill.rect);
    return rects;
}

void expect_rect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-9) << what;
    EXPECT_NEAR(actual.w, expected.w, 1e-9) << what;
    EXPECT_NEAR(actual.h, expected.h, 1e-9) << what;
}

void expect_rects(const std::vector<Rect>& actual, const std::vector<Rect>& expected) {
    // A size mismatch ends this helper alone and the calling test goes on, but the indexing below
    // is never reached with lists of different lengths.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) expect_rect(actual[i], expected[i], "rect " + std::to_string(i));
}

// Where each label's layout corner landed, in painting order.
std::vector<std::pair<std::string, Point>> label_corners(const std::vector<Op>& ops) {
    std::vector<std::pair<std::string, Point>> corners;
    for (const GlyphRun& run : only<GlyphRun>(ops)) {
        // Laying the text out again tells how far its first glyph sits from the layout's corner;
        // taking that from the painted position leaves the corner itself, whatever the shape of
        // the first letter.
        const TextLayout expected = chart_label(run.text);
        const Glyph first = expected.runs.at(0).glyphs.glyphs.at(0);
        corners.push_back({run.text, {run.frame.x + run.glyphs.at(0).x - first.x,
                                      run.frame.y + run.glyphs.at(0).y - first.y}});
    }
    return corners;
}

void expect_labels(const std::vector<Op>& ops, const std::vector<std::pair<std::string, Point>>& expected) {
    const auto corners = label_corners(ops);
    ASSERT_EQ(corners.size(), expected.size());
    for (std::size_t i = 0; i < corners.size(); ++i) {
        EXPECT_EQ(corners[i].first, expected[i].first);
        EXPECT_NEAR(corners[i].second.x, expected[i].second.x, 1e-3) << expected[i].first;
        EXPECT_NEAR(corners[i].second.y, expected[i].second.y, 1e-3) << expected[i].first;
    }
}

// ---- Pie ----

// A plot 200 × 100: centre (110, 70), radius 50.
const Rect pie_plot{10, 20, 200, 100};

// Angles are in radians and grow clockwise, because y grows downwards: 0 points to three o'clock
// and -pi/2 to twelve.
Sector slice(double start, double sweep, ColorWord color, double inner_ratio = 0) {
    return {110, 70, 50, inner_ratio, start, sweep, marks_frame, color};
}

void expect_slices(const std::vector<Op>& ops, const std::vector<Sector>& expected) {
    const std::vector<Sector> sectors = only<Sector>(ops);
    ASSERT_EQ(sectors.size(), ops.size()) << "nothing but slices";
    ASSERT_EQ(sectors.size(), expected.size());
    for (std::size_t i = 0; i < sectors.size(); ++i) {
        Sector s = sectors[i];
        EXPECT_NEAR(s.start, expected[i].start, 1e-12) << i;
        EXPECT_NEAR(s.sweep, expected[i].sweep, 1e-12) << i;
        // Once the angles have passed with their tolerance they are overwritten with the expected
        // ones, so that the comparison below is exact for the remaining fields: centre, radius,
        // inner ratio, frame and colour.
        s.start = expected[i].start;
        s.sweep = expected[i].sweep;
        EXPECT_EQ(s, expected[i]) << i;
    }
}

TEST(PieMarks, SlicesFollowEachOtherClockwiseFromTwelveOClock) {
    // A pie takes the first value of each series, so 50 and -7 play no part. The shares 1, 1 and 2
    // of 4 become a quarter, a quarter and half a turn.
    const ChartElement pie = chart_of(ChartKind::Pie, {serie({1, 50}), serie({1}), serie({2, -7})});
    expect_slices(marks_of(pie, pie_plot, std::nullopt),
                  {slice(-pi / 2, pi / 2, blue_word), slice(0, pi / 2, teal), slice(pi / 2, pi, pink)});
}

// An empty slice paints nothing: the next one starts where it would have.
TEST(PieMarks, FirstValuesBelowZeroMissingOrNotFiniteGiveEmptySlices) {
    for (double odd : {-3.0, nan, inf, -inf}) {
        // The two usable values are equal and split the turn in halves. The second half belongs to
        // the fourth series and keeps the colour of its own index, so an empty slice uses up a
        // palette colour although it paints nothing.
        const ChartElement pie = chart_of(ChartKind::Pie, {serie({1}), serie({odd}), serie({}), serie({1})});
        const std::vector<Op> ops = marks_of(pie, pie_plot, std::nullopt);
        expect_slices(ops, {slice(-pi / 2, pi, blue_word), slice(pi / 2, pi, 0xFF018FF1)});
    }
}

TEST(PieMarks, SlicesAddingUpPastTheLargestDoubleStillShareTheTurn) {
    constexpr double max = std::numeric_limits<double>::max();
    // The plain sum is twice the largest double and overflows to infinity, and dividing by it
    // would give every slice a sweep of 0. The shares must still come out as 1/4, 1/2 and 1/4.
    const ChartElement pie = chart_of(ChartKind::Pie, {serie({max / 2}), serie({max}), serie({max / 2})});
    expect_slices(marks_of(pie, pie_plot, std::nullopt),
                  {slice(-pi / 2, pi / 2, blue_word), slice(0, pi, teal), slice(pi, pi / 2, pink)});
}

TEST(PieMarks, NothingAddsUpToNoSliceAtAll) {
    EXPECT_TRUE(marks_of(chart_of(ChartKind::Pie, {serie({0}), serie({-1}), serie({})}), pie_plot, std::nullopt)
                    .empty());
}

TEST(PieMarks, OneSeriesIsAWholeDiscAndTheInnerRatioIsKeptWithinBounds) {
    // The ratio is kept between 0 and 0.95: 0.99 and infinity end at 0.95, while -1 and a value
    // that is not a number end at 0. The upper bound always leaves a ring to see.
    const std::vector<std::pair<double, double>> ratios{{0.5, 0.5}, {0.99, 0.95}, {-1, 0}, {nan, 0}, {inf, 0.95}};
    for (const auto& [given, used] : ratios) {
        ChartElement pie = chart_of(ChartKind::Pie, {serie({4})});
        pie.inner_ratio = given;
        expect_slices(marks_of(pie, pie_plot, std::nullopt), {slice(-pi / 2, 2 * pi, blue_word, used)});
    }
}

TEST(PieMarks, ARightLegendShrinksTheRadius) {
    ChartElement pie = chart_of(ChartKind::Pie, {serie({1}), serie({1})});
    pie.series[0].label = "North";
    pie.series[1].label = "South";
    const model::Transform square{0, 0, 400, 400, 0};
    model::Element element;
    element.transform = square;
    Recording painter;
    paint_chart(element, pie, chart_cx(), painter);

    Rect plot = inset_plot(square);
    // Repeats the chart's own steps in the same order, first the inset and then the legend's share
    // taken off the plot, so that the results can be compared for exact equality.
    split_legend_zone(plot, legend_entries(pie), pie, chart_cx());
    // The frame is square, so the legend on the right makes the width the shorter side, and half
    // of it must be the radius.
    ASSERT_LT(plot.w, plot.h);
    const std::vector<Sector> sectors = only<Sector>(painter.ops);
    ASSERT_EQ(sectors.size(), 2u);
    EXPECT_EQ(sectors[0].radius, plot.w / 2);
    EXPECT_EQ(sectors[0].cx, plot.x + plot.w / 2);
    EXPECT_EQ(sectors[0].cy, plot.y + plot.h / 2);
    // The chart's clips come first now: the slices are still the first thing painted.
    const auto first_paint = std::find_if(painter.ops.begin(), painter.ops.end(),
                                          [](const Op& op) { return !std::holds_alternative<ops::PushClip>(op); });
    ASSERT_NE(first_paint, painter.ops.end());
    EXPECT_TRUE(std::holds_alternative<Sector>(*first_paint)) << "slices before the legend";
}

// ---- Bars ----

// Three bands of 100 across, values 0 to 10 up 200.
const Rect bar_plot{0, 0, 300, 200};

// Each group takes 0.7 of its band of 100 and starts 15 into it, and three series share those 70.
// The value 6, second series in the third category, lands at x 200 + 15 + 23.33 = 238.33 with its
// top at 200 - 120 = 80.
TEST(BarMarks, GroupsAreCentredInTheirBandsAndSplitBetweenTheSeries) {
    const ChartElement bars = chart_of(ChartKind::Bars, {serie({1, 2, 3}), serie({4, 5, 6}), serie({7, 8, 9})});
    const std::vector<Op> ops = marks_of(bars, bar_plot, scale(0, 10));
    std::vector<Rect> expected;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // Fills come series by series and not category by category, which is why the index of
            // the series runs in the outer loop and fills[3] is the first bar of the second
            // series.
            const double v = 3 * i + j + 1;
            expected.push_back({100.0 * j + 15 + 70.0 / 3 * i, 200 - 20 * v, 70.0 / 3, 20 * v});
        }
    }
    expect_rects(bar_rects(ops), expected);
    const std::vector<ops::FillRect> fills = only<ops::FillRect>(ops);
    EXPECT_EQ(fills[0].color, blue_word);
    EXPECT_EQ(fills[3].color, teal);
    EXPECT_EQ(fills[8].color, pink);
    EXPECT_EQ(fills[0].frame, marks_frame);
    EXPECT_EQ(ops.size(), 9u) << "no labels unless asked";
}

// The ratio is held between 0.05 and 1, and a value that is not a number takes the lower bound. On
// a band of 100, a ratio of 0 still gives a bar 5 wide, and a ratio of 2 fills the band without
// running into the next.
TEST(BarMarks, TheWidthRatioIsKeptWithinBounds) {
    const std::vector<std::pair<double, double>> ratios{
        {0.7, 70}, {0, 5}, {2, 100}, {nan, 5}, {-inf, 5}, {inf, 100}};
    for (const auto& [ratio, width] : ratios) {
        ChartElement bars = chart_of(ChartKind::Bars, {serie({5, 5, 5})});
        bars.bar_width_ratio = ratio;
        const std::vector<Rect> rects = bar_rects(marks_of(bars, bar_plot, scale(0, 10)));
        ASSERT_EQ(rects.size(), 3u) << ratio;
        EXPECT_NEAR(rects[1].w, width, 1e-9) << ratio;
        EXPECT_NEAR(rects[1].x, 100 + (100 - width) / 2, 1e-9) << ratio;
    }
}

TEST(BarMarks, ValuesAreClampedToTheScale) {
    // With 5 to 10 over a height of 200, a unit is 40 high. Bars start from zero clamped to the
    // minimum of 5, so 7 is 80 high, 40 stops at the full 200, and 2 collapses to a height of 0
    // but is still painted.
    const ChartElement bars = chart_of(ChartKind::Bars, {serie({2, 7, 40})});
    // An axis minimum of 5 puts 2 below the plot, and 40 is beyond its top.
    expect_rects(bar_rects(marks_of(bars, bar_plot, scale(5, 10))),
                 {{15, 200, 70, 0}, {115, 120, 70, 80}, {215, 0, 70, 200}});
}

TEST(BarMarks, StackedValuesPileUpFromZeroAndNegativeOnesDownFromIt) {
    // Positive and negative values pile up apart from each other. In the first category 4 stands
    // on the 2 and runs from 2 to 6, unaffected by the -1 between them. Stacked pieces share one
    // place, so each is the full 0.7 × 150 = 105 wide.
    ChartElement bars = chart_of(ChartKind::Bars, {serie({2, 1}), serie({-1, 3}), serie({4, -2})});
    bars.stacking = chart::Stacking::Stacked;
    // Two bands of 150 across; Y(v) = 100 − 10v.
    const Rect plot{0, 0, 300, 200};
    expect_rects(bar_rects(marks_of(bars, plot, scale(-10, 10))), {
                                                                      {22.5, 80, 105, 20},    // 0 to 2
                                                                      {172.5, 90, 105, 10},   // 0 to 1
                                                                      {22.5, 100, 105, 10},   // −1 to 0
                                                                      {172.5, 60, 105, 30},   // 1 to 4
                                                                      {22.5, 40, 105, 40},    // 2 to 6
                                                                      {172.5, 100, 105, 20},  // −2 to 0
                                                                  });
}

TEST(BarMarks, HorizontalBarsMirrorUprightOnes) {
    // Zero lies at x 20 + 30 × 5 = 170, so 2 runs right to 230 and -1 left to 140. Down the plot,
    // the group starts 15 into its band, at y 25, with 35 for each series. The second series has
    // one value and so no bar in the second band.
    ChartElement bars = chart_of(ChartKind::Bars, {serie({2, -1}), serie({4})});
    bars.orientation = chart::Orientation::Horizontal;
    // Two bands of 100 down from y 10; X(v) = 20 + 30(v + 5).
    const Rect plot{20, 10, 300, 200};
    expect_rects(bar_rects(marks_of(bars, plot, scale(-5, 5))),
                 {{170, 25, 60, 35}, {140, 125, 30, 35}, {170, 60, 120, 35}});

    // Stacked, the second series runs from 2 to 6, clamped to 5.
    bars.stacking = chart::Stacking::Stacked;
    expect_rects(bar_rects(marks_of(bars, plot, scale(-5, 5))),
                 {{170, 25, 60, 70}, {140, 125, 30, 70}, {230, 25, 90, 70}});
}

TEST(BarMarks, ASeriesShorterThanTheCategoriesHasNoBarWhereItHasNoValue) {
    ChartElement bars = chart_of(ChartKind::Bars, {serie({1})});
    // The three category names set the number of bands, so the single bar is 70 wide in the first
    // band of 100 instead of filling a band of 300.
    bars.categories = {"a", "b", "c"};
    expect_rects(bar_rects(marks_of(bars, bar_plot, scale(0, 10))), {{15, 180, 70, 20}});
    // With neither names nor values the category count is 0, and the marks must cope with a plot
    // that has no band to divide.
    bars.categories.clear();
    bars.series[0].values.clear();
    EXPECT_TRUE(marks_of(bars, bar_plot, scale(0, 10)).empty()) << "no band at all";
}

TEST(BarMarks, EveryPieceGetsTheCornerRadiusWhenItIsFinite) {
    // A radius that is not finite falls back to 0, so that it cannot reach the painter; a usable
    // one is applied to each piece of a pile, inner and negative ones included.
    for (const auto& [given, used] : std::vector<std::pair<double, double>>{{6, 6}, {nan, 0}, {inf, 0}, {-inf, 0}}) {
        ChartElement bars = chart_of(ChartKind::Bars, {serie({1, -2}), serie({3, 4})});
        bars.stacking = chart::Stacking::Stacked;
        bars.corner_radius = given;
        const std::vector<ops::FillRect> fills = only<ops::FillRect>(marks_of(bars, bar_plot, scale(-5, 10)));
        ASSERT_EQ(fills.size(), 4u);
        for (const ops::FillRect& fill : fills) EXPECT_EQ(fill.radius, used) << given;
    }
}

TEST(BarMarks, ValueLabelsShowTheStoredValueAboveOrAfterTheBar) {
    ChartElement bars = chart_of(ChartKind::Bars, {serie({12.34}), serie({2})});
    bars.stacking = chart::Stacking::Stacked;
    // In order: visible, one decimal, prefix and suffix. The second label reads 2.0, the series'
    // own value, although its piece ends at 14.34 on the axis.
    bars.value_labels = {true, 1, "~", "%"};
    const std::vector<Op> ops = marks_of(bars, bar_plot, scale(0, 20));
    const std::vector<Rect> rects = bar_rects(ops);
    ASSERT_EQ(rects.size(), 2u);
    const TextLayout first = chart_label("~12.3%");
    const TextLayout second = chart_label("~2.0%");
    // A label is centred over its piece and ends 4 above it. For horizontal bars the same gap of 4
    // lies to the right of the piece, and the label is centred on its height.
    expect_labels(ops, {{"~12.3%", {rects[0].x + rects[0].w / 2 - first.width / 2, rects[0].y - first.height - 4}},
                        {"~2.0%", {rects[1].x + rects[1].w / 2 - second.width / 2, rects[1].y - second.height - 4}}});
    EXPECT_EQ(only<GlyphRun>(ops)[0].color, text_grey.to_word());

    bars.orientation = chart::Orientation::Horizontal;
    const std::vector<Op> turned = marks_of(bars, bar_plot, scale(0, 20));
    const std::vector<Rect> sideways = bar_rects(turned);
    expect_labels(turned,
                  {{"~12.3%", {sideways[0].x + sideways[0].w + 4, sideways[0].y + sideways[0].h / 2 - first.height / 2}},
                   {"~2.0%",
                    {sideways[1].x + sideways[1].w + 4, sideways[1].y + sideways[1].h / 2 - second.height / 2}}});
}

TEST(BarMarks, AValueThatIsNotFiniteHasNoBarNoLabelAndNoPartInThePile) {
    // In the grouped chart a missing bar keeps its place: the value 1 stays in the second half of
    // its group, at x 15 + 35 = 50, although the first half is empty.
    ChartElement bars = chart_of(ChartKind::Bars, {serie({nan, 2, -inf}), serie({1, inf, 3})});
    bars.value_labels.visible = true;
    const std::vector<Op> ops = marks_of(bars, bar_plot, scale(0, 10));
    expect_rects(bar_rects(ops), {{100 + 15, 160, 35, 40}, {50, 180, 35, 20}, {200 + 50, 140, 35, 60}});
    std::vector<std::string> texts;
    for (const auto& [text, corner] : label_corners(ops)) texts.push_back(text);
    EXPECT_EQ(texts, (std::vector<std::string>{"2", "1", "3"}));

    // Stacked, a value that is not finite adds nothing, so the 1 and the 3 start from zero. Had it
    // entered the running sum, the pieces above it would have no position at all.
    bars.stacking = chart::Stacking::Stacked;
    expect_rects(bar_rects(marks_of(bars, bar_plot, scale(0, 10))),
                 {{115, 160, 70, 40}, {15, 180, 70, 20}, {215, 140, 70, 60}});
}

// ---- Series colours ----

TEST(SeriesColor, OwnColourElsePaletteByIndexFadedByBothOpacities) {
    // Ten series reach past the eight palette colours: index 8 wraps to the first, and index 9
    // shows that a colour of its own wins over the palette.
    std::vector<chart::Serie> series(10, serie({1}));
    series[9].color = Color{0x10, 0x20, 0x30, 0x80};
    series[9].opacity = 0.5f;
    // The last argument fades the whole chart by half, on top of the series' own opacity. The own
    // colour's alpha of 128 becomes 128 × 0.5 × 0.5 = 32, which is 0x20.
    const std::vector<ops::FillRect> fills =
        only<ops::FillRect>(marks_of(chart_of(ChartKind::Bars, series), bar_plot, scale(0, 10), std::nullopt, 0.5f));
    ASSERT_EQ(fills.size(), 10u);
    for (std::size_t i = 0; i < 9; ++i) EXPECT_EQ(fills[i].color, palette_color(i % 8).with_opacity(0.5f).to_word());
    EXPECT_EQ(fills[8].color, 0x80FE620Fu) << "the palette starts again";
    EXPECT_EQ(fills[9].color, 0x20302010u) << "0x80 × 0.25";
}

// ---- Lines ----

// Four bands of 100 across; Y(v) = 200 − 20v.
const Rect line_plot{0, 0, 400, 200};

TEST(LineMarks, ASeriesOfFewerThanTwoPointsPaintsNothing) {
    // One series holds a single value and the other a single finite one among gaps. Area, markers
    // and labels are all switched on to show that none of them appears without a line.
    ChartElement lines = chart_of(ChartKind::Lines, {serie({3}), serie({nan, 4, nan})});
    lines.categories = {"a", "b", "c", "d"};
    lines.area = true;
    lines.value_labels.visible = true;
    lines.series[0].points_visible = true;
    lines.series[1].points_visible = true;
    EXPECT_TRUE(marks_of(lines, line_plot, scale(0, 10)).empty());
}

TEST(LineMarks, AreaLineMarkersAndLabelsFollowEachOtherPerSeries) {
    ChartElement lines = chart_of(ChartKind::Lines, {serie({2, 4, 6, 8})});
    lines.area = true;
    lines.value_labels.visible = true;
    lines.series[0].points_visible = true;
    lines.series[0].point_size = 10;
    lines.series[0].stroke_width = 5;
    const std::vector<Op> ops = marks_of(lines, line_plot, scale(0, 10));
    // Points sit at the centres of their bands, the first at x 50, and one unit is 20 high, so 2
    // lands at y 200 - 40 = 160.
    const std::vector<Point> points{{50, 160}, {150, 120}, {250, 80}, {350, 40}};
    ASSERT_GE(ops.size(), 6u);
    std::vector<Point> area = points;
    // The area follows the line from left to right and then returns along the zero line from right
    // to left, which closes the shape without crossing itself.
    area.push_back({350, 200});
    area.push_back({50, 200});
    EXPECT_EQ(ops[0], Op(ops::FillPolygon{area, marks_frame, 0x40FE620F}));
    EXPECT_EQ(ops[1], Op(ops::Polyline{points, marks_frame, {5, blue_word}}));
    for (std::size_t k = 0; k < 4; ++k) {
        // Markers are given by their box, so half the size of 10 comes off the centre in both
        // directions.
        EXPECT_EQ(ops[2 + k], Op(ops::FillEllipse{{points[k].x - 5, points[k].y - 5, 10, 10}, marks_frame, blue_word}));
    }
    std::vector<std::pair<std::string, Point>> labels;
    for (std::size_t k = 0; k < 4; ++k) {
        const std::string text = std::to_string(2 * (k + 1));
        const TextLayout l = chart_label(text);
        // Line labels stand 6 above their point, against 4 above a bar.
        labels.push_back({text, {points[k].x - l.width / 2, points[k].y - l.height - 6}});
    }
    // One area, one line and four markers come before the labels, hence the 6.
    expect_labels(std::vector<Op>(ops.begin() + 6, ops.end()), labels);
}

TEST(LineMarks, TheAreaClosesOnZeroClampedToTheScale) {
    // On a scale from 2 to 12 a unit is 20 high, so 4 lies at y 160 and 6 at y 120, while zero is
    // clamped to 2 at y 200.
    ChartElement lines = chart_of(ChartKind::Lines, {serie({4, 6})});
    lines.area = true;
    // Two bands of 200; 0 lies below the scale, so its bottom is the base.
    const std::vector<ops::FillPolygon> areas = only<ops::FillPolygon>(marks_of(lines, line_plot, scale(2, 12)));
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0].points, (std::vector<Point>{{100, 160}, {300, 120}, {300, 200}, {100, 200}}));
}

TEST(LineMarks, AStackedAreaFillsDownToTheSeriesBelow) {
    // The second series has one point: it raises the sums above it but paints no line of its own.
    ChartElement lines =
        chart_of(ChartKind::Lines, {serie({1, 2}), serie({5}), serie({3, 1}), serie({1, 1})});
    lines.area = true;
    lines.stacking = chart::Stacking::Stacked;
    const std::vector<ops::FillPolygon> areas = only<ops::FillPolygon>(marks_of(lines, line_plot, scale(0, 10)));
    ASSERT_EQ(areas.size(), 3u) << "the one-point series paints nothing";
    // Sums: 1, 2; then 6 at 0 (the single point still adds to the sum); 9, 3; 10, 4.
    EXPECT_EQ(areas[0].points, (std::vector<Point>{{100, 180}, {300, 160}, {300, 200}, {100, 200}}));
    // The lower edge is the line of the last series that was painted, not the running sum. In the
    // first category the area runs from 9 down to 1, at y 180, rather than to the 6 left by the
    // one-point series, so no empty strip opens where that series has no area.
    EXPECT_EQ(areas[1].points, (std::vector<Point>{{100, 20}, {300, 140}, {300, 160}, {100, 180}}));
    EXPECT_EQ(areas[2].points, (std::vector<Point>{{100, 0}, {300, 120}, {300, 140}, {100, 20}}));

    lines.area = false;
    const std::vector<ops::Polyline> strokes = only<ops::Polyline>(marks_of(lines, line_plot, scale(0, 10)));
    ASSERT_EQ(strokes.size(), 3u);
    EXPECT_EQ(strokes[2].points, (std::vector<Point>{{100, 0}, {300, 120}}));
}

TEST(LineMarks, TheAreaFadesTwiceAndTheLineOnce) {
    ChartElement lines = chart_of(ChartKind::Lines, {serie({1, 2})});
    lines.area = true;
    lines.area_opacity = 0.25f;
    lines.series[0].opacity = 0.8f;
    // The line's alpha is 255 × 0.5 × 0.8 = 102. The area starts from that faded colour, takes its
    // own 0.25 and then both opacities once more: 102 × 0.25 × 0.4 = 10.2, stored as 10.
    const std::vector<Op> ops = marks_of(lines, line_plot, scale(0, 10), std::nullopt, 0.5f);
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_EQ(std::get<ops::FillPolygon>(ops[0]).color >> 24, 10u);
    EXPECT_EQ(std::get<ops::Polyline>(ops[1]).stroke.color >> 24, 102u);
}

TEST(LineMarks, DashedAndDottedLinesAreDrawnPieceByPiece) {
    ChartElement lines = chart_of(ChartKind::Lines, {serie({5, 5})});
    lines.series[0].stroke_width = 2;
    // Two bands of 50: points 50 apart.
    const Rect plot{0, 0, 100, 200};
    // The numbers are the start and end of each piece in turn. Dashes are 12 long with gaps of 8,
    // and the third is cut short at the last point, x 75. Dots at a stroke width of 2 are 2.5 long
    // with gaps of 6; the next would start at 76, beyond the end.
    const std::vector<std::pair<chart::Dash, std::vector<double>>> cases{
        {chart::Dash::Dashed, {25, 37, 45, 57, 65, 75}},
        {chart::Dash::Dotted, {25, 27.5, 33.5, 36, 42, 44.5, 50.5, 53, 59, 61.5, 67.5, 70}},
    };
    for (const auto& [dash, ends] : cases) {
        lines.series[0].dash = dash;
        const std::vector<ops::Polyline> pieces = only<ops::Polyline>(marks_of(lines, plot, scale(0, 10)));
        ASSERT_EQ(pieces.size() * 2, ends.size());
        for (std::size_t k = 0; k < pieces.size(); ++k) {
            ASSERT_EQ(pieces[k].points.size(), 2u);
            EXPECT_NEAR(pieces[k].points[0].x, ends[2 * k], 1e-9);
            EXPECT_NEAR(pieces[k].points[1].x, ends[2 * k + 1], 1e-9);
            EXPECT_EQ(pieces[k].points[0].y, 100);
            EXPECT_EQ(pieces[k].stroke, (Stroke{2, blue_word}));
        }
    }
}

TEST(LineMarks, AValueThatIsNotFiniteLeavesAGapTheLineBridges) {
    // The first series keeps its points at 1 and 3, and the line runs straight from one to the
    // other. The second series is stacked on what is finite below it, so its sums are 2, 1, 4 and
    // 1.
    ChartElement lines = chart_of(ChartKind::Lines, {serie({1, nan, 3, inf}), serie({1, 1, 1, 1})});
    lines.stacking = chart::Stacking::Stacked;
    lines.value_labels.visible = true;
    const std::vector<Op> ops = marks_of(lines, line_plot, scale(0, 10));
    const std::vector<ops::Polyline> strokes = only<ops::Polyline>(ops);
    ASSERT_EQ(strokes.size(), 2u);
    EXPECT_EQ(strokes[0].points, (std::vector<Point>{{50, 180}, {250, 140}}));
    EXPECT_EQ(strokes[1].points, (std::vector<Point>{{50, 160}, {150, 180}, {250, 120}, {350, 180}}));
    std::vector<std::string> texts;
    for (const auto& [text, corner] : label_corners(ops)) texts.push_back(text);
    EXPECT_EQ(texts, (std::vector<std::string>{"1", "3", "1", "1", "1", "1"})) << "stored values, not sums";
}

// ---- Scatter ----

TEST(ScatterMarks, EveryFinitePointGetsAMarkerWhereverItFalls) {
    // One unit is 100 across and 20 up, and a marker's box starts half its size before the point:
    // (1, 2) with size 6 gives 100 - 3 = 97 and 160 - 3 = 157. The second series keeps the default
    // size of 8. Points outside the scales are recorded too, since the clip that hides them
    // belongs to the chart and not to the marks.
    ChartElement scatter = chart_of(ChartKind::Scatter, {serie({}), serie({})});
    scatter.series[0].points = {{1, 2}, {nan, 3}, {3, 20}};
    scatter.series[0].point_size = 6;
    scatter.series[1].points = {{2, inf}, {0, 0}};
    const Rect plot{0, 0, 400, 200};
    const std::vector<Op> ops = marks_of(scatter, plot, scale(0, 10), scale(0, 4));
    EXPECT_EQ(ops, (std::vector<Op>{
                       ops::FillEllipse{{97, 157, 6, 6}, marks_frame, blue_word},
                       ops::FillEllipse{{297, -203, 6, 6}, marks_frame, blue_word},  // above the axis maximum
                       ops::FillEllipse{{-4, 196, 8, 8}, marks_frame, teal},
                   }));
}

// ---- Marks finer than a device pixel ----

// `n` values rising and falling, none alike in a row.
chart::Serie zigzag(std::size_t n) {
    chart::Serie s;
    // The lowest value is 0.5, at index 0, and the highest is 6 + 3 = 9, first at index 13. The
    // tests below rely on both as the extremes the merged marks must still reach.
    for (std::size_t i = 0; i < n; ++i) s.values.push_back(double(i % 7) + (i % 2 == 0 ? 0.5 : 3));
    return s;
}

// A hundred thousand bars in a plot 100 wide paint as one bar per pixel, over
// the same stretch of the axis and reaching the same heights; a few bars paint
// one by one, with their labels.
TEST(FineMarks, BarsThinnerThanAPixelAreMergedPixelByPixel) {
    struct Case {
        const char* label;
        std::size_t categories;
        std::size_t rects;
        std::size_t labels;
    };
    const Case cases[] = {
        {"100 000 bars", 100'000, std::size_t(100 / finest_pixel), 0},
        {"50 bars", 50, 50, 50},
    };
    const Rect plot{0, 0, 100, 100};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ChartElement bars = chart_of(ChartKind::Bars, {zigzag(c.categories)});
        // Bars that fill their bands leave no gaps, so the merged ones must run from 0 to 100
        // without a margin at either end.
        bars.bar_width_ratio = 1;
        bars.value_labels.visible = true;
        const std::vector<Op> ops = marks_of(bars, plot, scale(0, 10));
        const std::vector<Rect> rects = bar_rects(ops);
        ASSERT_EQ(rects.size(), c.rects);
        EXPECT_EQ(only<GlyphRun>(ops).size(), c.labels);
        // The smallest y is the highest top on the page: the value 9 on a plot of 100 for 10 units
        // reaches y 10. Merging by average instead of by extreme would miss it.
        double lowest_top = inf;
        for (const Rect& r : rects) lowest_top = std::min(lowest_top, r.y);
        EXPECT_NEAR(rects.front().x, 0, 1e-9);
        EXPECT_NEAR(rects.back().x + rects.back().w, 100, 1e-6);
        EXPECT_NEAR(lowest_top, 100 - 9 * 10, 1e-9) << "the tallest bar, 9, still reaches its height";
    }
}

// A line through more points than its plot has pixels is, in each pixel column,
// the span of its points there, grown by half its width: one shape, and one more
// for its markers, grown by half their size.
TEST(FineMarks, LinesThroughMorePointsThanPixelsAreTheSpanOfEachColumn) {
    ChartElement lines = chart_of(ChartKind::Lines, {zigzag(100'000)});
    lines.value_labels.visible = true;
    lines.series[0].points_visible = true;
    const std::vector<Op> ops = marks_of(lines, {0, 0, 100, 100}, scale(0, 10));
    const std::vector<ops::FillPolygon> bands = only<ops::FillPolygon>(ops);
    ASSERT_EQ(bands.size(), 2u) << "the line, then its markers";
    EXPECT_TRUE(only<ops::Polyline>(ops).empty());
    EXPECT_TRUE(only<ops::FillEllipse>(ops).empty());
    EXPECT_TRUE(only<GlyphRun>(ops).empty()) << "no value labels on bands finer than a pixel";
    // In painting order: the line's shape grows by half the stroke width, the markers' shape by
    // half the marker size.
    const double halves[] = {lines.series[0].stroke_width / 2, lines.series[0].point_size / 2};
    for (std::size_t k = 0; k < bands.size(); ++k) {
        SCOPED_TRACE(k);
        const std::vector<Point>& outline = bands[k].points;
        // Bounds the outline by the width of the plot in pixels, so its size does not grow with
        // the hundred thousand points behind it.
        EXPECT_LE(outline.size(), std::size_t(4 * 100 / finest_pixel));
        double left = inf, right = -inf, top = inf, bottom = -inf;
        for (const Point& p : outline) {
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
        EXPECT_NEAR(top, 100 - 9 * 10 - halves[k], 1e-9) << "the highest value, 9";
        EXPECT_NEAR(bottom, 100 - 0.5 * 10 + halves[k], 1e-9) << "the lowest, 0.5";
        // A band is 0.001 wide, so the first point lies at its centre, 0.0005, and the last at
        // 99.9995, before the shape is grown.
        EXPECT_NEAR(left, 0.0005 - halves[k], 1e-9);
        EXPECT_NEAR(right, 99.9995 + halves[k], 1e-6);
    }
}

// Slices thinner than a pixel at the rim (radius 50: 0.0025 radians) are
// painted in turn as wedges at least that wide, in their colours averaged by
// sweep; wider slices keep their own.
TEST(FineMarks, PieSlicesThinnerThanAPixelAreMergedIntoWedges) {
    const double finest_sweep = finest_pixel / 50;
    // Two wide slices of a million each enclose a hundred thousand slices of 1, so the whole is
    // 2.1 million and the wide ones must come out untouched at either end of the merged run.
    std::vector<chart::Serie> series = {serie({1e6})};
    for (int i = 0; i < 100'000; ++i) series.push_back(serie({1}));
    series.push_back(serie({1e6}));
    const ChartElement pie = chart_of(ChartKind::Pie, std::move(series));
    const std::vector<Sector> sectors = only<Sector>(marks_of(pie, pie_plot, std::nullopt));
    const double wide = 1e6 / 2.1e6 * 2 * pi;
    ASSERT_GE(sectors.size(), 3u);
    // Wedges of at least the finest sweep can fit into the turn only so many times, and the two
    // wide slices come on top.
    ASSERT_LE(sectors.size(), std::size_t(2 * pi / finest_sweep) + 2);
    EXPECT_NEAR(sectors.front().sweep, wide, 1e-12);
    EXPECT_EQ(sectors.front().color, blue_word);
    EXPECT_NEAR(sectors.back().sweep, wide, 1e-12);
    EXPECT_EQ(sectors.back().color, palette_color(100'001).to_word());
    double start = -pi / 2;
    for (std::size_t k = 0; k < sectors.size(); ++k) {
        EXPECT_NEAR(sectors[k].start, start, 1e-9) << k;
        start += sectors[k].sweep;
        // Skips the two wide slices and the wedge before the last one, which takes whatever thin
        // slices remain and may be narrower than the others.
        if (k == 0 || k + 2 >= sectors.size()) continue;
        EXPECT_GE(sectors[k].sweep, finest_sweep) << k;
        // A wedge closes as soon as it is wide enough, and the slice that closes it is itself
        // thinner than the minimum, so the sum stays under twice that.
        EXPECT_LT(sectors[k].sweep, 2 * finest_sweep) << k;
    }
    // Each wedge starts where the one before it ended, and the turn from -pi/2 closes at 3pi/2, so
    // merging neither lost nor repeated any sweep.
    EXPECT_NEAR(start, 3 * pi / 2, 1e-9) << "the whole turn";
    // A wedge of the eight palette colours in turn: close to their mean.
    int red = 0, green = 0, blue = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        red += palette_color(i).r, green += palette_color(i).g, blue += palette_color(i).b;
    }
    // The middle wedge lies well away from the wide slices, so its colour is a mix of thin ones
    // alone. It need not hold a whole number of palette rounds, hence the tolerance of 3.
    const Color mean = Color::from_word(sectors[sectors.size() / 2].color);
    EXPECT_NEAR(mean.r, red / 8.0, 3);
    EXPECT_NEAR(mean.g, green / 8.0, 3);
    EXPECT_NEAR(mean.b, blue / 8.0, 3);
    EXPECT_EQ(mean.a, 255);
}

// Markers falling in the same pixel are painted once.
TEST(FineMarks, MarkersArePaintedOncePerPixel) {
    ChartElement scatter = chart_of(ChartKind::Scatter, {serie({})});
    // At 100 pixels a unit the two positions are 0.0001 of a pixel apart, so the ten thousand
    // points share one marker and the point at 3 adds the second.
    for (int i = 0; i < 10'000; ++i) scatter.series[0].points.push_back({1 + (i % 2) * 1e-6, 2});
    scatter.series[0].points.push_back({3, 2});
    const std::vector<Op> ops = marks_of(scatter, {0, 0, 400, 200}, scale(0, 10), scale(0, 4));
    EXPECT_EQ(only<ops::FillEllipse>(ops).size(), 2u);
}

// A dense cloud of markers paints those that add to what shows: the others lie
// on parts the markers before them cover wholly. Drawn, it is the cloud of
// every marker, but where antialiased edges overlap.
TEST(FineMarks, MarkersCoveredByThoseBeforeAreLeftOut) {
    ChartElement scatter = chart_of(ChartKind::Scatter, {serie({})});
    std::vector<chart::Point>& points = scatter.series[0].points;
    // No two of these points coincide: x repeats after 400 steps and y after 97, so a pair would
    // first return after 38,800. What is left out is therefore covered by other markers and not a
    // plain duplicate.
    for (int i = 0; i < 20'000; ++i) points.push_back({double(i % 400) * 0.5, double(i * 7 % 97)});
    const Rect plot{0, 0, 200, 100};
    // One unit is one pixel on both axes, which lets the full cloud below be placed by hand at x
    // and 100 - y.
    const std::vector<Op> ops = marks_of(scatter, plot, scale(0, 100), scale(0, 200));
    const std::vector<ops::FillEllipse> drawn = only<ops::FillEllipse>(ops);
    EXPECT_LT(drawn.size(), points.size() / 4);

    Scene left_out;
    Scene every;
    const RenderAssets no_assets;
    GpuPainter left_out_painter(left_out, no_assets);
    for (const Op& op : ops) render::apply(op, left_out_painter);
    // The reference cloud goes straight to the painter, bypassing paint_marks, so nothing is left
    // out of it.
    GpuPainter every_painter(every, no_assets);
    const double size = scatter.series[0].point_size;
    for (const chart::Point& p : points) {
        every_painter.fill_ellipse({p.x - size / 2, 100 - p.y - size / 2, size, size}, marks_frame, blue_word);
    }
    const test_support::Pixels a = test_support::render_pixels(left_out, 230, 140);
    const test_support::Pixels b = test_support::render_pixels(every, 230, 140);
    int inked = 0, differing = 0, far = 0;
    for (std::uint32_t y = 0; y < a.height; ++y) {
        for (std::uint32_t x = 0; x < a.width; ++x) {
            // Both clouds have a single colour on a transparent canvas, so comparing alpha is
            // enough to find a difference.
            const int da = std::abs(int(a.at(x, y).a) - int(b.at(x, y).a));
            inked += b.at(x, y).a > 0;
            differing += da > 0;
            far += da > 64;
        }
    }
    EXPECT_GT(inked, 20'000);
    // Antialiased edges laid over one another add up, so leaving a marker out may lighten an edge
    // pixel. That is accepted for under 2% of the inked pixels and by no more than 64 of 255.
    EXPECT_LT(differing, inked / 50);
    EXPECT_EQ(far, 0);
}

// A disc is covered once the discs added before it cover every cell it falls
// on, and always when it falls off the area; a coverage without a finite
// radius covers nothing.
TEST(FineMarks, DiscCoverageFollowsWholeCells) {
    const Rect area{0, 0, 100, 100};
    const Point centre{50, 50};
    DiscCoverage coverage(area, 4);
    EXPECT_FALSE(coverage.covers(centre));
    EXPECT_TRUE(coverage.covers({-10, 50})) << "off the area";
    coverage.add(centre);
    EXPECT_FALSE(coverage.covers(centre)) << "a disc alone covers none of its edge cells";
    // Centres 2 apart and up to 8 away on both sides surround the first disc of radius 4, so the
    // cells on its rim, which it covers just in part, are filled by its neighbours.
    for (int i = -4; i <= 4; ++i) {
        for (int j = -4; j <= 4; ++j) {
            if (i != 0 || j != 0) coverage.add({centre.x + 2 * i, centre.y + 2 * j});
        }
    }
    EXPECT_TRUE(coverage.covers(centre));
    EXPECT_TRUE(coverage.covers({centre.x + 1.5, centre.y - 1}));
    // This disc reaches from x 58 to 66, while the outermost discs are centred at 58 and end at
    // 62.
    EXPECT_FALSE(coverage.covers({centre.x + 12, centre.y})) << "beyond the discs added";

    // Without a usable radius the answer is no even off the area, where a valid coverage says yes.
    // A marker is then painted rather than dropped by mistake.
    DiscCoverage without_radius(area, nan);
    without_radius.add(centre);
    EXPECT_FALSE(without_radius.covers(centre));
    EXPECT_FALSE(without_radius.covers({-10, 50}));
}

// ---- dash_segments ----

TEST(DashSegments, CutsEachStretchAndStartsAgainAtEveryPoint) {
    // The repeated point is a stretch of length 0 and gives no piece. The dash that begins at 20
    // is cut at the corner at 30, and the next stretch starts with a full dash again instead of
    // carrying the remainder round.
    const std::vector<Point> corner{{0, 0}, {30, 0}, {30, 0}, {30, 30}};
    EXPECT_EQ(dash_segments(corner, 12, 8),
              (std::vector<Segment>{{0, 0, 12, 0}, {20, 0, 30, 0}, {30, 0, 30, 12}, {30, 20, 30, 30}}));
    // Pieces start every 8.5, at 0, 8.5 and 17; the next would begin at 25.5, past the end at 20.
    const std::vector<Point> short_line{{0, 0}, {0, 20}};
    EXPECT_EQ(dash_segments(short_line, 2.5, 6),
              (std::vector<Segment>{{0, 0, 0, 2.5}, {0, 8.5, 0, 11}, {0, 17, 0, 19.5}}));
    const std::vector<Point> one{{5, 5}};
    EXPECT_TRUE(dash_segments(one, 12, 8).empty());
    const std::vector<Point> not_finite{{0, 0}, {nan, 0}};
    EXPECT_TRUE(dash_segments(not_finite, 12, 8).empty());
}

// A stretch may hold up to 100,000 pieces. At 20 a piece, 2,000,000 is exactly that many, while
// 2,000,001 would need one more and is returned whole. The limit applies to each stretch by itself
// and keeps a huge line from filling memory.
TEST(DashSegments, AStretchNeedingTooManyPiecesIsOnePiece) {
    const std::vector<Point> long_line{{0, 0}, {0, 2000001}, {2000001, 2000001}};
    EXPECT_EQ(dash_segments(long_line, 12, 8),
              (std::vector<Segment>{{0, 0, 0, 2000001}, {0, 2000001, 2000001, 2000001}}));
    const std::vector<Point> at_the_limit{{0, 0}, {2000000, 0}};
    EXPECT_EQ(dash_segments(at_the_limit, 12, 8).size(), 100000u);
    const std::vector<Point> line{{0, 0}, {10, 0}};
    EXPECT_EQ(dash_segments(line, 0, 0), (std::vector<Segment>{{0, 0, 10, 0}})) << "a pattern that never advances";
    // Dash and gap add up to 4 here, so the pattern would advance, but a negative gap makes the
    // pieces overlap and the stretch is returned whole.
    EXPECT_EQ(dash_segments(line, 5, -1), (std::vector<Segment>{{0, 0, 10, 0}}));
}

TEST(DashSegments, AHugeFrameWithADashedLinePaintsPromptly) {
    for (chart::Dash dash : {chart::Dash::Dashed, chart::Dash::Dotted}) {
        ChartElement lines = chart_of(ChartKind::Lines, {serie({1, 5, 2})});
        lines.series[0].dash = dash;
        lines.axis_y.grid = false;
        model::Element element;
        // Three bands of about 333 million put each stretch far beyond the limit on pieces, so
        // both dash patterns fall back to one piece per stretch. The grid is off so that its lines
        // are not counted.
        element.transform = {0, 0, 1e9, 1e9, 0};
        Recording painter;
        paint_chart(element, lines, chart_cx(), painter);
        EXPECT_EQ(only<ops::Polyline>(painter.ops).size(), 1 + 2u) << "the axis line and a piece per stretch";
    }
}

// ---- Pixels ----

Scene painted_scene(const ChartElement& chart, const model::Transform& transform) {
    // Unlike marks_of, this runs the whole chart, so the plot, its clips and its scales follow
    // from the frame given here and from the chart's own settings.
    model::Element element;
    element.transform = transform;
    Scene scene;
    const RenderAssets assets;
    GpuPainter painter(scene, assets);
    paint_chart(element, chart, chart_cx(), painter);
    return scene;
}

TEST(ChartMarkPixels, BarsShowTheirSeriesColours) {
    ChartElement bars = chart_of(ChartKind::Bars, {serie({4, 10}), serie({8, 4})});
    bars.legend.visible = false;
    bars.axis_x.visible = false;
    bars.axis_y.visible = false;
    bars.axis_y.grid = false;
    // The plot is (12, 12, 400, 200): bands of 200, bars 70 wide from 30 into
    // the band, values 0 to 10 up from y 212, so a bar's middle is 10v above it.
    const test_support::Pixels px = test_support::render_pixels(painted_scene(bars, {0, 0, 424, 224, 0}), 424, 224);
    // The first bar spans x 42 to 112 and its neighbour 112 to 182, so 77 and 147 are their
    // middles; the second band adds 200 to both.
    EXPECT_EQ(px.at(77, 212 - 40), palette_color(0));
    EXPECT_EQ(px.at(147, 212 - 80), palette_color(1));
    EXPECT_EQ(px.at(277, 212 - 100), palette_color(0));
    EXPECT_EQ(px.at(347, 212 - 40), palette_color(1));
    // The first bar's value of 4 ends 80 above the base, at y 132, so y 100 must show the empty
    // canvas.
    EXPECT_EQ(px.at(77, 100).a, 0) << "above the first bar";
}

TEST(ChartMarkPixels, PieSlicesSitAtTheirAngles) {
    ChartElement pie = chart_of(ChartKind::Pie, {serie({1}), serie({1}), serie({2})});
    pie.legend.visible = false;
    // Centre (112, 112), radius 100.
    const test_support::Pixels px = test_support::render_pixels(painted_scene(pie, {0, 0, 224, 224, 0}), 224, 224);
    // A point 50 off the centre in both directions is about 71 away, well inside the radius of
    // 100; 80 in both directions is about 113 and falls outside.
    EXPECT_EQ(px.at(112 + 50, 112 - 50), palette_color(0)) << "12 to 3 o'clock";
    EXPECT_EQ(px.at(112 + 50, 112 + 50), palette_color(1)) << "3 to 6 o'clock";
    EXPECT_EQ(px.at(112 - 60, 112), palette_color(2)) << "the left half";
    EXPECT_EQ(px.at(112 - 80, 112 - 80).a, 0) << "outside the circle";

    // The legend is not switched off here, but a single series has no legend entries, so the disc
    // keeps the full radius of 100.
    ChartElement disc = chart_of(ChartKind::Pie, {serie({3})});
    const test_support::Pixels whole = test_support::render_pixels(painted_scene(disc, {0, 0, 224, 224, 0}), 224, 224);
    // The centre and four points 96 away from it, just inside the rim, show that the full turn
    // closes without a seam at these angles.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{112, 112}, {112, 16}, {208, 112}, {112, 208}, {16, 112}}) {
        EXPECT_EQ(whole.at(std::uint32_t(x), std::uint32_t(y)), palette_color(0)) << x << ", " << y;
    }

    // Half the radius is cut out, so 40 from the centre lies in the hole and 75 lies midway
    // through the ring.
    disc.inner_ratio = 0.5;
    const test_support::Pixels ring = test_support::render_pixels(painted_scene(disc, {0, 0, 224, 224, 0}), 224, 224);
    EXPECT_EQ(ring.at(112, 112).a, 0) << "the hole";
    EXPECT_EQ(ring.at(112 + 40, 112).a, 0);
    EXPECT_EQ(ring.at(112 + 75, 112), palette_color(0));
    EXPECT_EQ(ring.at(112, 112 - 75), palette_color(0));
}

}  // namespace
}  // namespace brivane::render
