/*
 * Checks how a chart's axis follows from its data: the rounded bounds and ticks, how many
 * intervals an axis length holds, and how many decimals the labels need. Most cases run through
 * tables, starting either from a whole chart, where the kind, stacking and set bounds decide the
 * range, or from a bare range given to finish_scale. The steps expected in the tables are 1, 2 or
 * 5 times a power of ten. The tests share helpers but no state, so they can run in any order.
 */
#include "brivane-render/src/chart/scale.hpp"

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-render/src/chart/chart_scales.hpp"
#include "brivane-render/src/chart/number_format.hpp"
#include "brivane-render/src/chart/plot_area.hpp"
#include "brivane-render/tests/support/chart_fixtures.hpp"
#include "brivane-render/tests/support/painted.hpp"

namespace brivane::render {
namespace {

using chart::ChartElement;
using chart::ChartKind;

using test_support::inf;
using test_support::nan;

// Each inner vector becomes one series. The loop takes its elements by non-const reference so that
// std::move can hand over their storage; a const reference would silently copy.
ChartElement chart_with(ChartKind kind, std::vector<std::vector<double>> series) {
    ChartElement chart;
    chart.kind = kind;
    for (std::vector<double>& values : series) chart.series.push_back(test_support::serie(std::move(values)));
    return chart;
}

// A nullopt leaves that end to the data, while a number sets it. No check is made here, so a test
// can also pass NaN, infinities or a min above its max.
chart::Axis axis(std::optional<double> min, std::optional<double> max) {
    chart::Axis a;
    a.min = min;
    a.max = max;
    return a;
}

// The tolerance absorbs binary rounding, as in ticks at multiples of 0.1. The size is asserted
// before the loop because a shorter tick list would be read past its end; that assertion leaves
// only this helper, and the calling test goes on.
void expect_scale(const Scale& scale, double min, double max, const std::vector<double>& ticks) {
    EXPECT_NEAR(scale.min, min, 1e-12);
    EXPECT_NEAR(scale.max, max, 1e-12);
    ASSERT_EQ(scale.ticks.size(), ticks.size());
    for (std::size_t i = 0; i < ticks.size(); ++i) EXPECT_NEAR(scale.ticks[i], ticks[i], 1e-12) << "tick " << i;
}

TEST(ValueScale, RoundsTheDataOutToNiceTicks) {
    struct Case {
        std::string name;
        ChartElement chart;
        double min;
        double max;
        std::vector<double> ticks;
    };
    // The table below copies these charts, so each must be fully set up before it. Here the first
    // category sums to 1 + 3 = 4 and the second to -2 - 1 = -3, which gives the range -3 to 4.
    ChartElement stacked = chart_with(ChartKind::Bars, {{1, -2}, {3, -1}});
    stacked.stacking = chart::Stacking::Stacked;
    ChartElement overridden = chart_with(ChartKind::Lines, {{3, 40}});
    overridden.axis_y = axis(0, 100);
    ChartElement nan_bounds = chart_with(ChartKind::Bars, {{3, 7, 12}});
    nan_bounds.axis_y = axis(nan, inf);
    ChartElement minus_inf = chart_with(ChartKind::Bars, {{3, 7, 12}});
    minus_inf.axis_y = axis(-inf, std::nullopt);
    // With max below min, the min of 10 is kept and the top becomes 15. Five steps of 1 then fill
    // the axis, with no extra step beyond the set minimum.
    ChartElement reversed = chart_with(ChartKind::Lines, {{3}});
    reversed.axis_y = axis(10, 5);
    // The series value 1000 and the x of -50 must leave no trace in the y scale. The 9 still
    // counts although its x is NaN, so the range is 2 to 9; step 2 would start right at the 2, and
    // the room below it moves the start to 0.
    ChartElement scatter = chart_with(ChartKind::Scatter, {{1000}});
    scatter.series[0].points = {{-50, 2}, {nan, 9}, {3, nan}};
    // Positive and negative numbers are summed apart: the first category gives 2 and -1, not 1,
    // and the second gives 3. Over -1 to 3, step 1 with room at both ends would need six
    // intervals, from -2 to 4, so step 2 is taken.
    ChartElement stacked_lines = chart_with(ChartKind::Lines, {{2, nan}, {inf, 3}, {-1}});
    stacked_lines.stacking = chart::Stacking::Stacked;

    // For the bars 3, 7, 12 the range starts at 0, and 12 / 5 = 2.4 rounds up to step 5. With no
    // values, 0 to 1 at step 0.2 would need a sixth interval for the room above 1, so the step
    // grows to 0.5 and the axis ends at 1.5.
    const Case cases[] = {
        {"bars 3, 7, 12: step 5 from 0", chart_with(ChartKind::Bars, {{3, 7, 12}}), 0, 15, {0, 5, 10, 15}},
        {"lines 0.12, 0.47: raw step 0.07 gives 0.1", chart_with(ChartKind::Lines, {{0.12, 0.47}}), 0.1, 0.5,
         {0.1, 0.2, 0.3, 0.4, 0.5}},
        {"lines all 5: widened to 7.5, a step below the data", chart_with(ChartKind::Lines, {{5, 5}, {5}}), 4, 8,
         {4, 5, 6, 7, 8}},
        {"axis 0 to 100 over 3 to 40", overridden, 0, 100, {0, 20, 40, 60, 80, 100}},
        {"negative bars include 0 and their minimum", chart_with(ChartKind::Bars, {{-3, 8}}), -5, 10,
         {-5, 0, 5, 10}},
        {"lines do not include 0", chart_with(ChartKind::Lines, {{13, 19}}), 12, 20, {12, 14, 16, 18, 20}},
        {"stacked [1, -2] and [3, -1]: -3 to 4, a step above the top sum", stacked, -4, 6,
         {-4, -2, 0, 2, 4, 6}},
        {"stacked sums skip numbers that are not finite", stacked_lines, -2, 4, {-2, 0, 2, 4}},
        {"NaN and +inf bounds count as unset", nan_bounds, 0, 15, {0, 5, 10, 15}},
        {"a -inf bound counts as unset", minus_inf, 0, 15, {0, 5, 10, 15}},
        {"numbers that are not finite are left out", chart_with(ChartKind::Bars, {{3, nan, 12, inf}, {-inf, 7}}), 0,
         15, {0, 5, 10, 15}},
        {"only NaN: 0 to 1 and a step", chart_with(ChartKind::Lines, {{nan}, {nan}}), 0, 1.5, {0, 0.5, 1, 1.5}},
        {"no values: 0 to 1 and a step", chart_with(ChartKind::Bars, {{}}), 0, 1.5, {0, 0.5, 1, 1.5}},
        {"min above max, both set: max widened from min", reversed, 10, 15, {10, 11, 12, 13, 14, 15}},
        {"scatter: the points' finite y, not the values", scatter, 0, 10, {0, 2, 4, 6, 8, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expect_scale(value_scale(c.chart, 5), c.min, c.max, c.ticks);
    }
}

// The format's readers step an axis so that it has at most as many intervals
// as its labels fit, ten at most and two at least, and leave a step of room
// above data that reach its last tick.
TEST(FinishScale, TakesTheSmallestStepWithinTheIntervalsAndRoomAtTheBorder) {
    struct Case {
        const char* name;
        double lo;
        double hi;
        int intervals;
        double min;
        double max;
        double step;
    };
    // An end at 0 gets no extra step, but another end that lands on a tick does. For -20 to 0,
    // step 2 gives ten intervals and the room below an eleventh, so step 5 runs from -25 to 0.
    const Case cases[] = {
        {"0 to 19 in ten: step 2", 0, 19, 10, 0, 20, 2},
        {"0 to 19 in five: step 5", 0, 19, 5, 0, 20, 5},
        {"0 to 19 in three: step 10", 0, 19, 3, 0, 20, 10},
        {"0 to 5 in ten: 5.5 would make eleven, so step 1 to 6", 0, 5, 10, 0, 6, 1},
        {"0 to 12.3 in eight: step 2, no room added", 0, 12.3, 8, 0, 14, 2},
        {"0 to 40 in twenty stays within ten", 0, 40, 20, 0, 45, 5},
        {"0 to 40 in one is held at two", 0, 40, 1, 0, 50, 50},
        {"-20 to 0 in ten: room below, so step 5", -20, 0, 10, -25, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Scale scale = finish_scale(chart::Axis{}, c.lo, c.hi, c.intervals);
        EXPECT_NEAR(scale.min, c.min, 1e-12);
        EXPECT_NEAR(scale.max, c.max, 1e-12);
        // Stops the test before ticks[1] is read from a list that is too short.
        ASSERT_GE(scale.ticks.size(), 2u);
        EXPECT_NEAR(scale.ticks[1] - scale.ticks[0], c.step, 1e-12);
    }
}

TEST(IntervalsFitting, CountsTheLabelsTheAxisHolds) {
    // The count is the length over the label size, rounded down and capped: 200 / 18 is about 11.1
    // and meets the cap, 170 / 18 is about 9.4 and gives 9. A label size of zero or NaN, or an
    // infinite length, also gives the cap.
    EXPECT_EQ(intervals_fitting(200, 18), most_intervals);
    EXPECT_EQ(intervals_fitting(170, 18), 9);
    EXPECT_EQ(intervals_fitting(100, 18), 5);
    EXPECT_EQ(intervals_fitting(10, 18), 0) << "finish_scale keeps at least two";
    EXPECT_EQ(intervals_fitting(100, 0), most_intervals);
    EXPECT_EQ(intervals_fitting(100, nan), most_intervals);
    EXPECT_EQ(intervals_fitting(inf, 18), most_intervals);
}

TEST(ScatterXScale, TakesThePointsXOverAxisX) {
    ChartElement scatter = chart_with(ChartKind::Scatter, {{}, {}});
    expect_scale(scatter_x_scale(scatter, 5), 0, 1.5, {0, 0.5, 1, 1.5});
    // The infinite x is dropped and the y values play no part, leaving 3 to 12. In five intervals,
    // step 2 from 2 to 14 would need six, so step 5 is used; in ten, step 1 with room would need
    // eleven, so step 2 fits.
    scatter.series[0].points = {{3, 100}, {inf, 0}};
    scatter.series[1].points = {{12, -100}};
    expect_scale(scatter_x_scale(scatter, 5), 0, 15, {0, 5, 10, 15});
    expect_scale(scatter_x_scale(scatter, 10), 2, 14, {2, 4, 6, 8, 10, 12, 14});
    scatter.axis_x = axis(0, std::nullopt);
    expect_scale(scatter_x_scale(scatter, 5), 0, 15, {0, 5, 10, 15});
}

TEST(FinishScale, HugeAndTinyRangesKeepFiniteBoundsAndFewTicks) {
    // The smallest positive double: nothing lies between it and 0, so dividing a range of a few of
    // these into steps can round to zero.
    const double tiny = std::numeric_limits<double>::denorm_min();
    struct Case {
        const char* name;
        chart::Axis axis;
        double lo;
        double hi;
    };
    // At 1e16 neighbouring doubles are 2 apart, so adding a smaller step may not move a tick at
    // all. At the other extreme, 1e308 minus -1e308 overflows to infinity.
    const Case cases[] = {
        {"bounds beyond 1e300", axis(-1e308, 1e308), 0, 1},
        {"data beyond 1e300", axis(std::nullopt, std::nullopt), -1e308, 1e308},
        {"one huge value", axis(std::nullopt, std::nullopt), 1e300, 1e300},
        {"a range whose step underflows", axis(std::nullopt, std::nullopt), 0, 5 * tiny},
        {"a range of one unit in the last place", axis(std::nullopt, std::nullopt), 1e16, 1e16 + 2},
        {"subnormal bounds", axis(tiny, 1e-320), 0, 1},
        {"a huge minimum over a tiny maximum", axis(1e300, tiny), 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Scale scale = finish_scale(c.axis, c.lo, c.hi, most_intervals);
        EXPECT_TRUE(std::isfinite(scale.min));
        EXPECT_TRUE(std::isfinite(scale.max));
        EXPECT_LT(scale.min, scale.max);
        EXPECT_GE(scale.ticks.size(), 1u);
        // A loose limit that catches a step far too small for its range without fixing the exact
        // count.
        EXPECT_LE(scale.ticks.size(), 1000u);
        for (double t : scale.ticks) EXPECT_TRUE(std::isfinite(t));
    }
    // Bounds are held to 1e300 either way, which keeps their difference finite. The span of 2e300
    // over five intervals is 4e299, rounded up to 5e299, hence five ticks.
    const Scale widest = finish_scale(axis(-1e308, 1e308), 0, 1, 5);
    EXPECT_EQ(widest.min, -1e300);
    EXPECT_EQ(widest.max, 1e300);
    EXPECT_EQ(widest.ticks.size(), 5u);
    // Compared exactly, since a tolerance of 1e-12 would take any two subnormal numbers as equal.
    const Scale underflow = finish_scale(axis(std::nullopt, std::nullopt), 0, 5 * tiny, most_intervals);
    EXPECT_EQ(underflow.ticks, (std::vector<double>{0, 5 * tiny})) << "its two ends";
}

// Up to 6 decimals now, where 3 were the most: an axis from 0.0001 to 0.0005
// read "0.000, 0.000, 0.000, 0.000, 0.001".
TEST(TickDecimals, CountsTheDigitsTheStepNeeds) {
    EXPECT_EQ(tick_decimals({0, 5, 10}), 0);
    // The rounding error in the third tick must not count as digits the step needs.
    EXPECT_EQ(tick_decimals({0.1, 0.2, 0.30000000000000004}), 1);
    EXPECT_EQ(tick_decimals({0, 0.25}), 2);
    EXPECT_EQ(tick_decimals({0, 0.125}), 3);
    EXPECT_EQ(tick_decimals({0, 0.0001}), 4);
    EXPECT_EQ(tick_decimals({0, 0.00025}), 5);
    EXPECT_EQ(tick_decimals({0, 1e-7, 2e-7}), 6) << "never more than 6";
    // One tick has no step to measure, so even 7.5 asks for no decimals.
    EXPECT_EQ(tick_decimals({7.5}), 0);
    EXPECT_EQ(tick_decimals({}), 0);
}

TEST(TickDecimals, NeighbouringTicksNeverReadTheSame) {
    // The span 0.0004 over five is 0.00008, which rounds up to step 0.0001 and so needs four
    // decimals.
    const Scale tiny = finish_scale(axis(0.0001, 0.0005), 0.0001, 0.0005, 5);
    EXPECT_EQ(tick_labels(tiny), (std::vector<std::string>{"0.0001", "0.0002", "0.0003", "0.0004", "0.0005"}));
    // A step of 1 alone asks for no decimals, but 1.5 and 2.5 would both read 2.
    EXPECT_EQ(tick_decimals({0.5, 1.5, 2.5}), 1);
    EXPECT_EQ(tick_decimals({1e16, 1e16 + 2}), 0);
}

}  // namespace
}  // namespace brivane::render
