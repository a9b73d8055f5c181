/*
 * Records what a chart paints and compares it with positions the tests work out themselves. Tests
 * start mostly from sales(), change its settings and run it through chart_ops(), which returns the
 * recorded operations. The expected side comes from Plot, which maps values to coordinates, and
 * from chart_label(), which measures text, so it follows the font in use. Some tests compare the
 * whole list, order and clips included; others pick out lines or labels with lines_of() and
 * label_origin(). The last ones cover data that is not finite, paint_layout_at() and the label
 * layout.
 */
#include "brivane-render/src/chart/paint_chart.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-render/src/chart/chart_labels.hpp"
#include "brivane-render/src/chart/chart_paint.hpp"
#include "brivane-render/src/painter/recording.hpp"
#include "brivane-render/tests/support/chart_fixtures.hpp"
#include "brivane-render/tests/support/painted.hpp"

namespace brivane::render {
namespace {

using chart::ChartElement;
using chart::ChartKind;

// Label widths and heights come from the system's sans-serif: every expected
// position is computed from the layouts, never written down.
const model::Transform chart_frame{100, 50, 800, 400, 0};
// The height of one band of text, used for the category labels and for each axis title. With fs at
// 18, a label placed (b − fs) / 2 down starts 4.5 below the band's top.
constexpr double b = 27;  // 1.5 × fs
// The frame inset by 12.
constexpr double inset_x = 112;
// From the frame of 800 × 400 at (100, 50): 50 + 12 = 62 here, then 800 − 24 = 776 and 400 − 24 =
// 376, as both sides lose 12.
constexpr double inset_y = 62;
constexpr double inset_w = 776;
constexpr double inset_h = 376;

using test_support::chart_cx;
using test_support::chart_label;
using test_support::fs;
using test_support::inf;
using test_support::nan;
using test_support::serie;
using test_support::text_grey;

// sales() sets no line colours, so these two are what the grid and the axis lines take by default.
const Color grid_grey{0xE2, 0xE1, 0xDD, 0xFF};
const Color axis_grey{0xB9, 0xB8, 0xB4, 0xFF};

double width(std::string_view text) { return chart_label(text).width; }
double height(std::string_view text) { return chart_label(text).height; }

// Gives 0 for an empty list. The tests add 12 to it for the gutter left of the plot, so the
// longest label decides where the plot begins.
double widest(const std::vector<std::string>& texts) {
    double w = 0;
    for (const std::string& t : texts) w = std::max(w, width(t));
    return w;
}

// One series, so no legend; three months; values 3, 7, 12 (scale 0 to 14 by 2:
// the plot has room for ten intervals, and 12 reaches the last tick).
ChartElement sales() {
    ChartElement chart;
    chart.categories = {"Jan", "Feb", "Mar"};
    chart.series = {serie("Sales", {3, 7, 12})};
    return chart;
}

std::vector<Op> chart_ops(const ChartElement& chart, const model::Transform& transform = chart_frame,
                          float opacity = 1) {
    return test_support::recorded_chart(chart, transform, opacity);
}

// What the chart records for one label with its corner at (x, y).
std::vector<Op> label_ops(std::string_view text, double x, double y, float opacity = 1) {
    // Paints through paint_layout_at() with chart_frame as the frame, so the result matches a
    // chart's label op for op only when that chart is painted in chart_frame too.
    Recording painter;
    paint_layout_at(chart_label(text), chart_frame, text_grey.with_opacity(opacity), painter, x, y);
    return painter.ops;
}

// A grid or axis line is a polyline of two points, one unit wide. The points are in the order the
// chart gives them, since the comparison would tell a reversed line apart.
Op rule(Color color, Point from, Point to) { return ops::Polyline{{from, to}, chart_frame, {1, color.to_word()}}; }

// The chart keeps everything to its frame, and its marks to their plot.
Op clip(const Rect& rect) { return ops::PushClip{rect, 0, chart_frame}; }
// The outer clip takes the full frame, not the frame inset by 12 in which the plot and the legend
// are laid out.
const Op frame_clip = clip({chart_frame.x, chart_frame.y, chart_frame.w, chart_frame.h});
const Op pop = ops::PopClip{};

// The ops that paint something, without the clips around them.
std::vector<Op> drawn(const std::vector<Op>& ops) {
    std::vector<Op> painting;
    for (const Op& op : ops) {
        if (!std::holds_alternative<ops::PushClip>(op) && !std::holds_alternative<ops::PopClip>(op)) {
            painting.push_back(op);
        }
    }
    return painting;
}

void append(std::vector<Op>& ops, const std::vector<Op>& more) { ops.insert(ops.end(), more.begin(), more.end()); }

// Where the first glyph run of the text was painted, as its layout's corner.
std::optional<Point> label_origin(const std::vector<Op>& ops, std::string_view text) {
    const TextLayout expected = chart_label(text);
    // at() throws on a text that lays out to no run or no glyph, so an empty text cannot be looked
    // up.
    const Glyph first = expected.runs.at(0).glyphs.glyphs.at(0);
    for (const Op& op : ops) {
        const auto* run = std::get_if<GlyphRun>(&op);
        if (run == nullptr || run->text != expected.runs[0].glyphs.text) continue;
        // Glyph positions are relative to the frame's corner and include the glyph's own offset
        // within the layout. Adding the one and taking away the other leaves the corner of the
        // layout. The first run with this text wins, so a text painted twice is found at its
        // earlier place.
        return Point{run->frame.x + run->glyphs.at(0).x - first.x, run->frame.y + run->glyphs.at(0).y - first.y};
    }
    return std::nullopt;
}

void expect_label_at(const std::vector<Op>& ops, std::string_view text, double x, double y) {
    const std::optional<Point> origin = label_origin(ops, text);
    // A failed ASSERT leaves this helper, not the test that called it; it is here to keep the
    // lines below from reading an empty optional.
    ASSERT_TRUE(origin) << text;
    EXPECT_NEAR(origin->x, x, 1e-3) << text;
    EXPECT_NEAR(origin->y, y, 1e-3) << text;
}

std::vector<ops::Polyline> lines_of(const std::vector<Op>& ops, Color color) {
    std::vector<ops::Polyline> lines;
    for (const Op& op : ops) {
        const auto* line = std::get_if<ops::Polyline>(&op);
        // Compares the whole colour word, alpha included: lines of a faded chart are found only by
        // the faded colour.
        if (line != nullptr && line->stroke.color == color.to_word()) lines.push_back(*line);
    }
    return lines;
}

// The plot within the axes: left x, top, W and H.
struct Plot {
    double x;
    double top;
    double w;
    double h;

    // Coordinates grow downwards, so min lies on the bottom edge and max on the top: 7 on a scale
    // of 0 to 14 falls at top + h / 2. max must differ from min, as their difference divides.
    double y_of(double v, double min, double max) const { return top + h - h * (v - min) / (max - min); }
    double x_of(double v, double min, double max) const { return x + w * (v - min) / (max - min); }
};

// The ticks of sales() and their labels.
constexpr double sales_max = 14;
constexpr double sales_step = 2;
const std::vector<std::string> sales_ticks{"0", "2", "4", "6", "8", "10", "12", "14"};

// The bars of sales(), on the scale 0 to 14, upright or on their side.
std::vector<Op> sales_bars(const Plot& plot, bool horizontal) {
    const double band = (horizontal ? plot.h : plot.w) / 3;
    // A bar takes 70 % of its band and is centred in it: a band of 300 gives a bar of 210 with 45
    // free on either side.
    const double bar = band * 0.7;
    const std::vector<double> values{3, 7, 12};
    std::vector<Op> bars;
    for (std::size_t j = 0; j < values.size(); ++j) {
        const double across = (horizontal ? plot.top : plot.x) + band * double(j) + (band - bar) / 2;
        Rect rect;
        if (horizontal) {
            const double left = plot.x_of(0, 0, sales_max);
            // A bar on its side starts at the value 0 and its length runs right; an upright one
            // starts at its value and its height runs down to 0. Both give positive sizes for the
            // positive values used here.
            rect = {left, across, plot.x_of(values[j], 0, sales_max) - left, bar};
        } else {
            const double top = plot.y_of(values[j], 0, sales_max);
            rect = {across, top, bar, plot.y_of(0, 0, sales_max) - top};
        }
        // The word holds alpha, blue, green and red from the top byte down, so 0xFFFE620F is the
        // opaque colour with red 0F, green 62 and blue FE. The radius of 0 tells bars from legend
        // swatches, which have 3.
        bars.push_back(ops::FillRect{rect, chart_frame, 0xFFFE620Fu, 0});
    }
    return bars;
}

TEST(PaintChart, AVerticalBarChartKeepsRoomForItsTickAndCategoryLabels) {
    const std::vector<std::string>& ticks = sales_ticks;
    const double gutter = widest(ticks) + 12;
    // Only the category labels take height here: 376 − 27 = 349 is left for the plot, and the
    // gutter is taken from the width.
    const Plot plot{inset_x + gutter, inset_y, inset_w - gutter, inset_h - b};
    std::vector<Op> expected{frame_clip};
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        const double y = plot.y_of(sales_step * double(i), 0, sales_max);
        expected.push_back(rule(grid_grey, {plot.x, y}, {plot.x + plot.w, y}));
        // Tick labels end 12 left of the plot and are centred on their grid line. Each follows its
        // own line in the list, before the next line.
        append(expected, label_ops(ticks[i], plot.x - 12 - width(ticks[i]), y - height(ticks[i]) / 2));
    }
    // The zero line comes after the whole grid, so it covers the grid line of 0 that lies in the
    // same place.
    expected.push_back(rule(axis_grey, {plot.x, plot.top + plot.h}, {plot.x + plot.w, plot.top + plot.h}));
    expected.push_back(clip({plot.x, plot.top, plot.w, plot.h}));
    append(expected, sales_bars(plot, false));
    expected.push_back(pop);
    const std::vector<std::string> months{"Jan", "Feb", "Mar"};
    for (std::size_t j = 0; j < months.size(); ++j) {
        // Band j is centred at (j + 0.5) / 3 of the plot's width: Jan at a sixth, Feb at the
        // middle, Mar at five sixths.
        append(expected, label_ops(months[j], plot.x + plot.w / 3 * (double(j) + 0.5) - width(months[j]) / 2,
                                   plot.top + plot.h + (b - fs) / 2));
    }
    expected.push_back(pop);
    // The clips are new: the frame's around everything, the plot's around the bars.
    EXPECT_EQ(chart_ops(sales()), expected) << "one series: no legend, the full width; bars before category labels";
}

TEST(PaintChart, WithAxisXHiddenVerticalBarsHaveNoBandNoZeroLineAndNoCategoryLabels) {
    ChartElement chart = sales();
    chart.axis_x.visible = false;
    const std::vector<Op> ops = chart_ops(chart);
    EXPECT_TRUE(lines_of(ops, axis_grey).empty());
    EXPECT_FALSE(label_origin(ops, "Jan"));
    const std::vector<ops::Polyline> grid = lines_of(ops, grid_grey);
    ASSERT_EQ(grid.size(), sales_ticks.size());
    // Without the band of 27 the plot reaches the bottom of the inset frame, 62 + 376 = 438.
    // grid[0] is the line of the lowest tick, as lines are recorded from 0 upwards.
    EXPECT_EQ(grid[0].points[0].y, inset_y + inset_h) << "0 sits on the plot's bottom";

    // The axis is shown again, so what removes the band this time is the empty list of categories
    // alone.
    chart.axis_x.visible = true;
    chart.categories.clear();
    EXPECT_EQ(lines_of(chart_ops(chart), grid_grey)[0].points[0].y, inset_y + inset_h)
        << "no categories, no band";
}

TEST(PaintChart, GridLinesFollowAxisYGridEvenWhenAxisYIsHidden) {
    ChartElement chart = sales();
    chart.axis_y.visible = false;
    const std::vector<Op> ops = chart_ops(chart);
    EXPECT_EQ(lines_of(ops, grid_grey).size(), sales_ticks.size());
    EXPECT_FALSE(label_origin(ops, "14"));
    // With the tick labels gone the plot starts at the inset's left edge, 112, though its grid is
    // still drawn.
    EXPECT_EQ(lines_of(ops, grid_grey)[0].points[0].x, inset_x) << "no gutter";

    chart.axis_y.visible = true;
    chart.axis_y.grid = false;
    EXPECT_TRUE(lines_of(chart_ops(chart), grid_grey).empty());
}

TEST(PaintChart, GridLinesTakeTheirAxisColour) {
    ChartElement chart = sales();
    const Color grey88{0x88, 0x88, 0x88, 0xFF};
    chart.axis_y.grid_color = grey88;
    const std::vector<Op> ops = chart_ops(chart);
    EXPECT_EQ(lines_of(ops, grey88).size(), sales_ticks.size());
    EXPECT_TRUE(lines_of(ops, grid_grey).empty());
    chart.axis_y.grid = false;
    EXPECT_TRUE(lines_of(chart_ops(chart), grey88).empty()) << "a colour without a grid draws nothing";
}

// Areas side by side hide each other: the first series is painted last, in front.
TEST(PaintChart, AreasSideBySideHaveTheFirstSeriesInFront) {
    ChartElement chart = sales();
    chart.kind = ChartKind::Lines;
    chart.area = true;
    chart.series.push_back(serie("Costs", {5, 5, 5}));
    chart.series[0].color = Color{0xFF, 0, 0, 0xFF};
    chart.series[1].color = Color{0, 0, 0xFF, 0xFF};
    // Collects the area fills in the order they were painted, where a later one covers an earlier
    // one.
    const auto area_colors = [](const std::vector<Op>& ops) {
        std::vector<ColorWord> colors;
        for (const Op& op : ops) {
            if (const auto* area = std::get_if<ops::FillPolygon>(&op)) colors.push_back(area->color);
        }
        return colors;
    };
    // The areas are filled with a quarter of their series' opacity, so the expected words carry
    // that alpha too.
    const ColorWord red = Color{0xFF, 0, 0, 0xFF}.with_opacity(0.25f).to_word();
    const ColorWord blue = Color{0, 0, 0xFF, 0xFF}.with_opacity(0.25f).to_word();
    EXPECT_EQ(area_colors(chart_ops(chart)), (std::vector<ColorWord>{blue, red}));
    chart.stacking = chart::Stacking::Stacked;
    EXPECT_EQ(area_colors(chart_ops(chart)), (std::vector<ColorWord>{red, blue})) << "stacked areas do not overlap";
}

TEST(PaintChart, HorizontalBarsMixTheAxes) {
    ChartElement chart = sales();
    chart.orientation = chart::Orientation::Horizontal;
    const std::vector<std::string> months{"Jan", "Feb", "Mar"};
    // The month names now set the gutter, and the value ticks take the band below. The settings
    // keep their meaning: axis_x still governs the categories and axis_y the values, wherever they
    // are drawn.
    const double gutter = widest(months) + 12;
    const Plot plot{inset_x + gutter, inset_y, inset_w - gutter, inset_h - b};
    const std::vector<std::string>& ticks = sales_ticks;
    std::vector<Op> expected{frame_clip};
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        const double x = plot.x_of(sales_step * double(i), 0, sales_max);
        expected.push_back(rule(grid_grey, {x, plot.top}, {x, plot.top + plot.h}));
        // Tick labels are centred on their vertical grid line and start 6 below the plot, unlike
        // category labels in upright charts, which start (b − fs) / 2 = 4.5 below it.
        append(expected, label_ops(ticks[i], x - width(ticks[i]) / 2, plot.top + plot.h + 6));
    }
    expected.push_back(rule(axis_grey, {plot.x, plot.top}, {plot.x, plot.top + plot.h}));
    expected.push_back(clip({plot.x, plot.top, plot.w, plot.h}));
    append(expected, sales_bars(plot, true));
    expected.push_back(pop);
    for (std::size_t j = 0; j < months.size(); ++j) {
        // The first category is the topmost: Jan is centred at a sixth of the plot's height from
        // the top.
        append(expected, label_ops(months[j], plot.x - 12 - width(months[j]),
                                   plot.top + plot.h / 3 * (double(j) + 0.5) - height(months[j]) / 2));
    }
    expected.push_back(pop);
    EXPECT_EQ(chart_ops(chart), expected);

    chart.axis_x.visible = false;
    chart.axis_y.visible = false;
    chart.axis_y.grid = false;
    // With both axes hidden and no grid, neither gutter nor band remains, and the plot is the
    // whole inset frame. The clips are left out of this comparison by drawn().
    std::vector<Op> bare{rule(axis_grey, {inset_x, inset_y}, {inset_x, inset_y + inset_h})};
    append(bare, sales_bars({inset_x, inset_y, inset_w, inset_h}, true));
    EXPECT_EQ(drawn(chart_ops(chart)), bare) << "the 0 line in any case";
}

TEST(PaintChart, AxisTitlesTakeABandAboveAndBelow) {
    ChartElement chart = sales();
    chart.axis_y.title = "Revenue";
    chart.axis_x.title = "Month";
    const std::vector<Op> ops = chart_ops(chart);
    const double gutter = widest(sales_ticks) + 12;
    // Three bands of 27 leave 376 − 81 = 295: one above for the title of the values, two below for
    // the category labels and their title. The plot therefore starts at 62 + 27 = 89.
    const Plot plot{inset_x + gutter, inset_y + b, inset_w - gutter, inset_h - 3 * b};
    expect_label_at(ops, "Revenue", plot.x, plot.top - b);
    // The lower title ends at the bottom of the second band, 89 + 295 + 54 = 438, which is the
    // inset frame's bottom edge.
    expect_label_at(ops, "Month", plot.x + (plot.w - width("Month")) / 2, plot.top + plot.h + 2 * b - height("Month"));
    expect_label_at(ops, "Jan", plot.x + plot.w / 6 - width("Jan") / 2, plot.top + plot.h + (b - fs) / 2);
    const ops::Polyline axis = lines_of(ops, axis_grey).at(0);
    EXPECT_EQ(axis.points[0].y, plot.top + plot.h);
}

// At most a third now, where half was the most: long labels took half of a
// small chart and ran out of its frame. They are cut to the zone instead.
TEST(PaintChart, ARightLegendTakesAtMostAThirdOfThePlotAndCutsWhatIsLonger) {
    ChartElement chart = sales();
    const std::string first = "A series label long enough to need more than a third of the plot";
    const std::string second = "Short";
    chart.series = {serie(first, {3, 7, 12}), serie(second, {1})};
    chart.series[1].color = Color{0x10, 0x20, 0x30, 0xFF};
    // Makes sure the label really is too long for the zone with this system's font; otherwise the
    // test would pass without any cutting.
    ASSERT_GT(width(first) + 38, inset_w / 3);

    const std::vector<Op> ops = chart_ops(chart);
    const double zone_w = inset_w / 3;
    // The zone is 776 / 3, about 258.7 wide, against the right edge of the inset frame.
    const Rect zone{inset_x + inset_w - zone_w, inset_y, zone_w, inset_h};
    const double r = 26;
    // Two rows of 26 are centred in the zone: 62 + (376 − 52) / 2 = 224.
    const double y0 = zone.y + (zone.h - 2 * r) / 2;
    // The 38 is the 30 before the text (8 of margin, a swatch of 14 and a gap of 8) plus 8 after
    // it.
    const std::string cut = fit_label(chart_cx(), first, fs, zone_w - 38);
    ASSERT_TRUE(cut.ends_with("\u2026"));
    ASSERT_LE(width(cut), zone_w - 38);
    std::vector<Op> legend;
    // A swatch of 14 is centred in its row of 26, which leaves 6 above and below.
    legend.push_back(ops::FillRect{{zone.x + 8, y0 + 6, 14, 14}, chart_frame, 0xFFFE620Fu, 3});
    append(legend, label_ops(cut, zone.x + 30, y0 + (r - height(cut)) / 2));
    legend.push_back(ops::FillRect{{zone.x + 8, y0 + r + 6, 14, 14}, chart_frame, 0xFF302010u, 3});
    append(legend, label_ops(second, zone.x + 30, y0 + r + (r - height(second)) / 2));
    // The last op closes the frame's clip, so the legend is compared as the tail of the list, that
    // pop included.
    legend.push_back(pop);
    // Without enough ops the iterator below would step back past the beginning of the list.
    ASSERT_GE(ops.size(), legend.size());
    EXPECT_EQ(std::vector<Op>(ops.end() - std::ptrdiff_t(legend.size()), ops.end()), legend) << "painted last";

    const double gutter = widest(sales_ticks) + 12;
    const ops::Polyline axis = lines_of(ops, axis_grey).at(0);
    EXPECT_EQ(axis.points[0].x, inset_x + gutter);
    // The plot ends 12 before the legend's zone; the gutter has already been taken from its left
    // side.
    EXPECT_EQ(axis.points[1].x, inset_x + gutter + (inset_w - zone_w - 12 - gutter));
}

TEST(PaintChart, ABottomLegendLinesItsEntriesUpAlongTheBottom) {
    ChartElement chart = sales();
    chart.legend.position = chart::LegendPosition::Bottom;
    chart.series = {serie("North", {3}), serie("South", {7}), serie("East", {12})};
    const std::vector<Op> ops = chart_ops(chart);
    const double r = 26;
    // One row of 26 along the inset's bottom: 62 + 376 − 26 = 412.
    const double zone_y = inset_y + inset_h - r;
    double x = inset_x + 8;
    for (const char* name : {"North", "South", "East"}) {
        expect_label_at(ops, name, x + 22, zone_y + (r - height(name)) / 2);
        // Each entry takes 22 for its swatch of 14 and a gap of 8, then its text, then 20 before
        // the next entry.
        x += 22 + width(name) + 20;
    }
    std::vector<Rect> swatches;  // rounded by 3, unlike the bars
    for (const Op& op : ops) {
        const auto* fill = std::get_if<ops::FillRect>(&op);
        if (fill != nullptr && fill->radius == 3) swatches.push_back(fill->rect);
    }
    ASSERT_EQ(swatches.size(), 3u);
    EXPECT_EQ(swatches[0], (Rect{inset_x + 8, zone_y + 6, 14, 14}));
    EXPECT_EQ(swatches[1].x, inset_x + 8 + 22 + width("North") + 20);
    EXPECT_EQ(swatches[1].y, zone_y + 6);

    const double plot_h = inset_h - r - 12;
    // The plot gives up the legend's row and a gap of 12, then the band of the category labels: 62
    // + (376 − 26 − 12) − 27 = 373.
    EXPECT_EQ(lines_of(ops, axis_grey).at(0).points[0].y, inset_y + plot_h - b);
}

TEST(PaintChart, ScatterChartsTickTheirXAxisAndHaveNoCategoryLabels) {
    ChartElement chart;
    chart.kind = ChartKind::Scatter;
    chart.categories = {"Jan"};
    chart.series = {serie("Points", {})};
    chart.series[0].points = {{2, 30}, {12, 10}};
    chart.axis_x.grid = true;
    const std::vector<Op> ops = chart_ops(chart);
    EXPECT_FALSE(label_origin(ops, "Jan"));

    // y: 5 to 35 by 5, x: 0 to 14 by 2, a step of room beyond the points at
    // either end of each.
    const double gutter = widest({"5", "10", "15", "20", "25", "30", "35"}) + 12;
    const Plot plot{inset_x + gutter, inset_y, inset_w - gutter, inset_h - b};
    const std::vector<ops::Polyline> grid = lines_of(ops, grid_grey);
    // Seven horizontal lines for the values come first, then eight vertical ones for x, which is
    // why the loop reads from index 7.
    ASSERT_EQ(grid.size(), 7u + 8u);
    for (int k = 0; k < 8; ++k) {
        const double x = plot.x_of(2.0 * k, 0, 14);
        EXPECT_EQ(grid[7 + std::size_t(k)].points, (std::vector<Point>{{x, plot.top}, {x, plot.top + plot.h}}));
    }
    // 8 is a tick of x but not of y, so the label found cannot be one from the gutter.
    expect_label_at(ops, "8", plot.x_of(8, 0, 14) - width("8") / 2, plot.top + plot.h + 6);
}

TEST(PaintChart, APieShowsItsSlicesThenItsLegendAndNoAxes) {
    ChartElement pie = sales();
    pie.kind = ChartKind::Pie;
    pie.axis_x.title = "Month";
    pie.value_labels.visible = true;
    const std::vector<Op> alone = drawn(chart_ops(pie));
    // The three values of sales() give a single slice: a slice stands for a series, not for a
    // category.
    ASSERT_EQ(alone.size(), 1u) << "one series: no legend, no axes, no labels";
    EXPECT_TRUE(std::holds_alternative<Sector>(alone[0]));
    pie.series.push_back(serie("Costs", {4}));
    const std::vector<Op> ops = drawn(chart_ops(pie));
    // Two slices, two swatches and the glyph runs of two names; the number of runs is taken from
    // the layouts.
    ASSERT_EQ(ops.size(), 2 + 2 + label_ops("Sales", 0, 0).size() + label_ops("Costs", 0, 0).size());
    EXPECT_TRUE(std::holds_alternative<Sector>(ops[0]));
    EXPECT_TRUE(std::holds_alternative<Sector>(ops[1]));
    EXPECT_TRUE(std::holds_alternative<ops::FillRect>(ops[2]));
}

TEST(PaintChart, AChartWithoutSeriesPaintsNothing) {
    ChartElement chart = sales();
    chart.series.clear();
    chart.axis_y.title = "Revenue";
    // Looks at the list with its clips: not even the frame's clip is recorded.
    EXPECT_TRUE(chart_ops(chart).empty());
}

TEST(PaintChart, EveryOpTurnsWithTheElementAndFadesWithIt) {
    ChartElement chart = sales();
    chart.series.push_back(serie("Costs", {4}));
    chart.axis_x.title = "Month";
    // Turned by 30 degrees. The rotation travels in each op's frame, which must therefore be this
    // one, for clips as well as for marks and labels.
    const model::Transform turned{100, 50, 800, 400, 30};
    const std::vector<Op> ops = chart_ops(chart, turned, 0.5f);
    ASSERT_FALSE(ops.empty());
    std::size_t glyph_runs = 0;
    for (const Op& op : ops) {
        if (const auto* line = std::get_if<ops::Polyline>(&op)) {
            EXPECT_EQ(line->frame, turned);
            // The top byte is the alpha: half of 255 is 127.5, rounded to 128.
            EXPECT_EQ(line->stroke.color >> 24, 128u);
        } else if (const auto* fill = std::get_if<ops::FillRect>(&op)) {
            EXPECT_EQ(fill->frame, turned);
            EXPECT_EQ(fill->color >> 24, 128u);
        } else if (const auto* run = std::get_if<GlyphRun>(&op)) {
            EXPECT_EQ(run->frame, turned);
            EXPECT_EQ(run->color, text_grey.with_opacity(0.5f).to_word());
            ++glyph_runs;
        } else if (const auto* clip = std::get_if<ops::PushClip>(&op)) {
            EXPECT_EQ(clip->frame, turned);
        } else if (!std::holds_alternative<ops::PopClip>(op)) {
            ADD_FAILURE() << "unexpected op " << op.index();
        }
    }
    // Guards against a chart without labels, for which the checks on glyph runs would pass unseen.
    EXPECT_GT(glyph_runs, 0u);
    EXPECT_EQ(lines_of(ops, grid_grey.with_opacity(0.5f)).size(), sales_ticks.size()) << "grid alpha 128";
}

bool finite(const Rect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.w) && std::isfinite(r.h);
}

bool finite(const std::vector<Point>& points) {
    return std::all_of(points.begin(), points.end(),
                       [](const Point& p) { return std::isfinite(p.x) && std::isfinite(p.y); });
}

// Every number an op of the chart carries.
bool finite(const Op& op) {
    if (const auto* line = std::get_if<ops::Polyline>(&op)) return finite(line->points);
    if (const auto* polygon = std::get_if<ops::FillPolygon>(&op)) return finite(polygon->points);
    if (const auto* fill = std::get_if<ops::FillRect>(&op)) return finite(fill->rect) && std::isfinite(fill->radius);
    if (const auto* ellipse = std::get_if<ops::FillEllipse>(&op)) return finite(ellipse->rect);
    if (const auto* s = std::get_if<Sector>(&op)) {
        // The Rect is just a carrier that tests four numbers at once; they do not form a
        // rectangle.
        return finite(Rect{s->cx, s->cy, s->radius, s->inner_ratio}) && std::isfinite(s->start) &&
               std::isfinite(s->sweep);
    }
    if (const auto* run = std::get_if<GlyphRun>(&op)) {
        return std::all_of(run->glyphs.begin(), run->glyphs.end(),
                           [](const Glyph& g) { return std::isfinite(g.x) && std::isfinite(g.y); });
    }
    if (const auto* clip = std::get_if<ops::PushClip>(&op)) return finite(clip->rect);
    if (std::holds_alternative<ops::PopClip>(op)) return true;
    // An op without a branch here fails the test, so a chart that starts using another operation
    // needs one added.
    ADD_FAILURE() << "unexpected op " << op.index();
    return false;
}

TEST(PaintChart, OddDataAndSettingsGiveOnlyFiniteCoordinates) {
    struct Case {
        const char* name;
        ChartElement chart;
        model::Transform transform;
    };
    std::vector<Case> cases;
    // Each case starts from a chart with two series and both titles, so legend, titles, axes and
    // marks are all in play before the change is applied.
    const auto add = [&](const char* name, auto change, model::Transform transform = chart_frame) {
        ChartElement chart = sales();
        chart.series.push_back(serie("Costs", {1}));
        chart.axis_x.title = "Month";
        chart.axis_y.title = "Revenue";
        change(chart);
        cases.push_back({name, std::move(chart), transform});
    };
    add("label size NaN", [](ChartElement& c) { c.label_size = std::numeric_limits<float>::quiet_NaN(); });
    add("label size infinite", [](ChartElement& c) { c.label_size = std::numeric_limits<float>::infinity(); });
    add("label size the largest float", [](ChartElement& c) { c.label_size = std::numeric_limits<float>::max(); });
    add("label size negative", [](ChartElement& c) { c.label_size = -40; });
    add("NaN axis bounds", [](ChartElement& c) { c.axis_y.min = nan; c.axis_y.max = nan; });
    add("infinite axis bounds", [](ChartElement& c) { c.axis_y.min = -inf; c.axis_y.max = inf; });
    add("values that are not finite", [](ChartElement& c) { c.series[0].values = {nan, inf, -inf}; });
    // Each value is finite but their range is not: 1e308 − (−1e308) = 2e308 exceeds the largest
    // double, about 1.8e308.
    add("values beyond 1e300",
        [](ChartElement& c) { c.series[0].values = {1e308, -1e308}; c.orientation = chart::Orientation::Horizontal; });
    // 1.7e308 + 1.7e308 overflows to infinity in the first category, although both values are
    // finite.
    add("stacked sums that overflow", [](ChartElement& c) {
        c.stacking = chart::Stacking::Stacked;
        c.series[0].values = {1.7e308, 1.7e308};
        c.series[1].values = {1.7e308};
    });
    // 1e-322 is below the smallest normal double, about 2.2e-308, so dividing by the range or by a
    // step taken from it can overflow or meet 0.
    add("subnormal range", [](ChartElement& c) { c.series[0].values = {0, 1e-322}; c.kind = ChartKind::Lines; });
    for (ChartKind kind : {ChartKind::Bars, ChartKind::Lines, ChartKind::Pie}) {
        add("data, ratios and radius that are not finite", [kind](ChartElement& c) {
            c.kind = kind;
            // Four values for three categories, with a second series of three: the lists differ in
            // length as well as in content.
            c.series[0].values = {nan, inf, -inf, 2};
            c.series[1].values = {inf, 1, nan};
            c.series[1].dash = chart::Dash::Dashed;
            c.series[1].points_visible = true;
            c.bar_width_ratio = nan;
            c.inner_ratio = nan;
            c.corner_radius = inf;
            c.area = true;
            c.value_labels.visible = true;
        });
        add("stacked, with sums that overflow", [kind](ChartElement& c) {
            c.kind = kind;
            c.stacking = chart::Stacking::Stacked;
            // The first category's sum overflows upwards, the second's downwards, and the third
            // adds NaN to 1.
            c.series[0].values = {1.7e308, -1.7e308, nan};
            c.series[1].values = {1.7e308, -1.7e308, 1};
            c.area = true;
        });
    }
    add("marker sizes and values beyond range", [](ChartElement& c) {
        c.kind = ChartKind::Lines;
        c.series[0].values = {1e308, -1e308};
        c.series[0].points_visible = true;
        c.series[0].point_size = nan;
        c.series[1].values = {1, 2};
        c.series[1].points_visible = true;
        c.series[1].point_size = inf;
    });
    add("scatter with wild points", [](ChartElement& c) {
        c.kind = ChartKind::Scatter;
        c.series[0].points = {{nan, inf}, {1e308, -1e308}, {5e-324, 0}, {1, nan}};
        c.series[1].points = {{1, 1}};
        c.series[1].point_size = nan;
    });
    // Taking 12 from each side of a size of 0 would give −24, so this exercises a frame smaller
    // than its own margins.
    add("an element of size 0", [](ChartElement&) {}, model::Transform{10, 10, 0, 0, 0});
    add("a bottom legend in an element of size 0",
        [](ChartElement& c) { c.legend.position = chart::LegendPosition::Bottom; }, model::Transform{10, 10, 0, 0, 0});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Op> ops = chart_ops(c.chart, c.transform);
        // Bounds the number of ticks and marks too: a wild range must not turn into an endless row
        // of grid lines.
        EXPECT_LT(ops.size(), 1000u);
        for (const Op& op : ops) EXPECT_TRUE(finite(op)) << "op " << op.index();
    }
}

TEST(PaintChart, LabelsAtASizeThatIsNotAboveZeroLayOutNothing) {
    // NaN belongs here because every ordered comparison with it is false: it is not above 0
    // either. Other ops may still be painted; just the glyph runs must be absent.
    for (float size : {0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN()}) {
        ChartElement chart = sales();
        chart.label_size = size;
        for (const Op& op : chart_ops(chart)) EXPECT_FALSE(std::holds_alternative<GlyphRun>(op)) << size;
    }
}

TEST(PaintLayoutAt, PutsTheLayoutsCornerOnThePointWhateverTheFrame) {
    const TextLayout text = chart_label("Jan");
    const model::Transform turned{300, 200, 50, 20, 45};
    Recording painter;
    paint_layout_at(text, turned, text_grey, painter, 310, 190);
    ASSERT_EQ(painter.ops.size(), text.runs.size());
    const auto& run = std::get<GlyphRun>(painter.ops[0]);
    EXPECT_EQ(run.frame, turned);
    EXPECT_EQ(run.color, text_grey.to_word());
    ASSERT_EQ(run.glyphs.size(), text.runs[0].glyphs.glyphs.size());
    for (std::size_t i = 0; i < run.glyphs.size(); ++i) {
        // The point (310, 190) lies 10 right of and 10 above the frame's corner at (300, 200), so
        // glyphs move by +10 and −10. The turn of 45 degrees stays in the frame and does not enter
        // these numbers.
        EXPECT_FLOAT_EQ(run.glyphs[i].x, text.runs[0].glyphs.glyphs[i].x + 10.0f);
        EXPECT_FLOAT_EQ(run.glyphs[i].y, text.runs[0].glyphs.glyphs[i].y - 10.0f);
    }
}

TEST(LabelLayout, IsOneUnwrappedLineInSansSerif) {
    // Long enough that any usual wrapping width would break it into several lines.
    const std::string long_text(200, 'x');
    const TextLayout text = chart_label(long_text);
    EXPECT_EQ(text.lines.size(), 1u);
    EXPECT_EQ(text.lines[0].x, 0);
    EXPECT_EQ(layout_width(chart_cx(), long_text, fs), text.width);
    LayoutStyle sans;
    sans.families = {"sans-serif"};
    sans.size = fs;
    // Building the same text with the family and size spelled out must give an identical glyph
    // run, font and positions included.
    EXPECT_EQ(text.runs[0].glyphs, build_layout(chart_cx(), long_text, sans).runs[0].glyphs);
}

}  // namespace
}  // namespace brivane::render
