// Charts a person can read: no mark covers a label, labels keep clear of one
// another and of the frame, marks stay in their plot.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-render/src/chart/chart_labels.hpp"
#include "brivane-render/src/chart/chart_marks.hpp"
#include "brivane-render/src/chart/label_spread.hpp"
#include "brivane-render/src/chart/number_format.hpp"
#include "brivane-render/src/chart/paint_chart.hpp"
#include "brivane-render/src/painter/gpu_painter.hpp"
#include "brivane-render/src/painter/recording.hpp"
#include "brivane-render/tests/support/chart_fixtures.hpp"
#include "brivane-render/tests/support/op_filter.hpp"
#include "brivane-render/tests/support/render_pixels.hpp"

namespace brivane::render {
namespace {

using chart::ChartElement;
using chart::ChartKind;
using test_support::Pixels;
using test_support::only;

using test_support::chart_cx;
using test_support::fs;
using test_support::serie;
using test_support::text_grey;

// Leaves the kind at its default, which the tests below rely on being bars; those that want lines
// set the kind afterwards.
ChartElement bars_of(std::vector<chart::Serie> series) {
    ChartElement chart;
    chart.series = std::move(series);
    return chart;
}

// The ops drawn on a transparent canvas at scale 1.
Pixels pixels_of(const std::vector<Op>& ops, std::uint32_t width, std::uint32_t height) {
    Scene scene;
    const RenderAssets assets;
    GpuPainter painter(scene, assets);
    for (const Op& op : ops) render::apply(op, painter);
    return test_support::render_pixels(scene, width, height);
}

// A label as painted: its text and the box of its layout.
struct Box {
    std::string text;
    Rect rect;
};

// Recovers where each label was placed from the recorded glyphs. The text is laid out again, and
// the first glyph's offset inside that layout is taken away from its painted position, which gives
// the layout's corner: a first glyph painted at x 57 that sits 2 into its layout puts the box at
// 55. A run without glyphs makes at(0) throw, which fails the test.
std::vector<Box> label_boxes(const std::vector<Op>& ops) {
    std::vector<Box> boxes;
    for (const GlyphRun& run : only<GlyphRun>(ops)) {
        const TextLayout layout = label_layout(chart_cx(), run.text, fs);
        const Glyph first = layout.runs.at(0).glyphs.glyphs.at(0);
        const double x = run.frame.x + run.glyphs.at(0).x - first.x;
        const double y = run.frame.y + run.glyphs.at(0).y - first.y;
        boxes.push_back({run.text, {x, y, layout.width, layout.height}});
    }
    return boxes;
}

bool inside(const Rect& r, const model::Transform& frame) {
    // Sums of doubles may miss an edge by a rounding error, so a box that ends exactly on the
    // frame still counts as inside.
    constexpr double slack = 1e-6;
    return r.x >= frame.x - slack && r.y >= frame.y - slack && r.x + r.w <= frame.x + frame.w + slack &&
           r.y + r.h <= frame.y + frame.h + slack;
}

bool overlap(const Rect& a, const Rect& b) {
    // The comparisons are strict, so boxes that share just an edge do not overlap: one from 0 to
    // 10 and one from 10 to 20 fail at 10 < 10.
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Pixels wholly in the text colour: the ink of a label.
std::vector<std::pair<std::uint32_t, std::uint32_t>> ink(const Pixels& px, const Rect& area) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> found;
    // The start is rounded down and the end is exclusive, so rows partly inside the area are
    // included: y 3.7 with height 10.2 visits rows 3 to 13. Clamping to 0 comes before the cast
    // because converting a negative double to an unsigned integer is undefined.
    for (std::uint32_t y = std::uint32_t(std::max(area.y, 0.0)); y < std::min(area.y + area.h, double(px.height)); ++y) {
        for (std::uint32_t x = std::uint32_t(std::max(area.x, 0.0)); x < std::min(area.x + area.w, double(px.width));
             ++x) {
            // Antialiased edge pixels blend with what lies under them and fail this exact
            // comparison, so they are not counted as ink.
            if (px.at(x, y) == text_grey) found.push_back({x, y});
        }
    }
    return found;
}

TEST(ChartLabelPixels, TheLabelOfAStackedBarsLowerPieceStaysVisible) {
    ChartElement chart = bars_of({serie("Bas", {10}), serie("Haut", {8})});
    chart.stacking = chart::Stacking::Stacked;
    chart.value_labels.visible = true;
    // With the legend and both axes hidden, the two value labels are the only text left, which the
    // count of two boxes below depends on.
    chart.legend.visible = false;
    chart.axis_x.visible = false;
    chart.axis_y.visible = false;
    chart.axis_y.grid = false;
    const std::vector<Op> ops = test_support::recorded_chart(chart, {0, 0, 200, 300, 0});
    const std::vector<Box> boxes = label_boxes(ops);
    ASSERT_EQ(boxes.size(), 2u);
    ASSERT_EQ(boxes[0].text, "10");
    // The upper piece spans the lower piece's label.
    const Rect upper = only<ops::FillRect>(ops).at(1).rect;
    // Guards the point of the test: if the upper piece did not reach the label, the label would be
    // visible whatever the painting order.
    ASSERT_TRUE(overlap(upper, boxes[0].rect));
    EXPECT_FALSE(ink(pixels_of(ops, 200, 300), boxes[0].rect).empty()) << "painted over by the upper piece";
}

TEST(ChartLabelPixels, ANegativeBarsLabelLiesBeyondZeroOnItsOwnSide) {
    for (const bool horizontal : {false, true}) {
        SCOPED_TRACE(horizontal ? "horizontal" : "vertical");
        ChartElement chart = bars_of({serie("Résultat", {6, -6})});
        chart.categories = {"A", "B"};
        chart.value_labels.visible = true;
        // Pixels in the text colour are taken for label ink below, so whatever else might be drawn
        // across the negative bar's band is switched off first.
        chart.axis_y.grid = false;
        // No category labels and no tick labels in the negative bar's band.
        if (horizontal) {
            chart.orientation = chart::Orientation::Horizontal;
            chart.axis_y.visible = false;
        } else {
            chart.axis_x.visible = false;
        }
        const std::vector<Op> ops = test_support::recorded_chart(chart, {0, 0, 300, 300, 0});
        // One series with two values gives two fills in category order, so the second is the bar
        // for -6.
        const Rect negative = only<ops::FillRect>(ops).at(1).rect;
        const Pixels px = pixels_of(ops, 300, 300);
        // The band of the negative bar, across the whole canvas.
        const Rect band = horizontal ? Rect{0, negative.y, 300, negative.h} : Rect{negative.x, 0, negative.w, 300};
        const auto found = ink(px, band);
        // Without any ink the loop below would run no checks and the test would pass on an
        // unpainted label.
        ASSERT_FALSE(found.empty());
        for (const auto& [x, y] : found) {
            if (horizontal) {
                // A negative horizontal bar grows leftwards from zero, so its right edge is the
                // zero line.
                EXPECT_LT(x, negative.x + negative.w) << "left of the zero line";
            } else {
                // Since y grows downwards, a negative upright bar has its top edge on the zero
                // line, and a larger y lies on the negative side.
                EXPECT_GT(y, negative.y) << "below the zero line";
            }
        }
    }
}

TEST(ChartMarkPixels, AScatterPointBeyondForcedBoundsLeavesItsNeighbourUntouched) {
    ChartElement chart;
    chart.kind = ChartKind::Scatter;
    chart.series = {serie("Points", {})};
    // On axes forced to 0 to 4, the first point lies inside, the second falls beyond the right
    // edge and the third below the bottom.
    chart.series[0].points = {{2, 2}, {9, 2}, {2, -7}};
    chart.axis_x.min = 0;
    chart.axis_x.max = 4;
    chart.axis_y.min = 0;
    chart.axis_y.max = 4;
    chart.series[0].point_size = 20;
    // The chart's element is the canvas's left half: its right half is the
    // neighbour that points beyond the bounds fell on.
    const Pixels px = pixels_of(test_support::recorded_chart(chart, {0, 0, 200, 200, 0}), 400, 400);
    std::uint32_t touched = 0;
    for (std::uint32_t y = 0; y < 400; ++y) {
        for (std::uint32_t x = 0; x < 400; ++x) {
            // The element covers 200 by 200 of the 400 by 400 canvas, so a pixel to its right or
            // below it must stay fully transparent.
            if ((x >= 200 || y >= 200) && px.at(x, y).a != 0) ++touched;
        }
    }
    EXPECT_EQ(touched, 0u);
    const ops::FillEllipse inner =
        only<ops::FillEllipse>(test_support::recorded_chart(chart, {0, 0, 200, 200, 0})).at(0);
    // The marker is 20 across, so 10 in from the corner of its box is its centre. The check shows
    // that clipping the outer points did not take the inner one away.
    EXPECT_EQ(px.at(std::uint32_t(inner.rect.x + 10), std::uint32_t(inner.rect.y + 10)), palette_color(0));
}

TEST(CategoryLabels, ThirtyLongNamesNeitherTouchNorLeaveTheFrame) {
    ChartElement chart = bars_of({serie("Ventes", {})});
    for (int i = 1; i <= 30; ++i) {
        chart.categories.push_back("Catégorie numéro " + std::to_string(i));
        chart.series[0].values.push_back(10 + i % 7);
    }
    const model::Transform frame{100, 50, 800, 400, 0};
    std::vector<Box> names;
    std::optional<Rect> zero;
    for (const Box& box : label_boxes(test_support::recorded_chart(chart, frame))) {
        // Category names are told apart from tick labels by their first three letters, which are
        // plain ASCII and survive a cut further on.
        if (box.text.starts_with("Cat")) names.push_back(box);
        if (box.text == "0") zero = box.rect;
    }
    // The step is read from the first two names, so fewer than two would make numbers[1] below
    // invalid.
    ASSERT_GE(names.size(), 2u);
    ASSERT_TRUE(zero);
    EXPECT_EQ(names[0].text, "Catégorie numéro 1") << "the first always shows";
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_TRUE(inside(names[i].rect, frame)) << names[i].text;
        EXPECT_FALSE(overlap(names[i].rect, *zero)) << names[i].text << " covers the tick label 0";
        if (i > 0) {
            // Neighbours keep at least half the font size between them, with 1e-9 allowed for
            // rounding.
            EXPECT_GE(names[i].rect.x - (names[i - 1].rect.x + names[i - 1].rect.w), fs / 2 - 1e-9)
                << names[i - 1].text << " and " << names[i].text;
        }
    }
    // Names of about one length are taken at one step.
    std::vector<int> numbers;
    // The number follows the last space of the name. A name shortened with an ellipsis would have
    // lost it, and stoi would throw, so this also demands that the names shown are whole.
    for (const Box& name : names) numbers.push_back(std::stoi(name.text.substr(name.text.rfind(' ') + 1)));
    const int step = numbers[1] - numbers[0];
    // Thirty such names cannot stand side by side in a frame 800 wide, so a step of 1 would mean
    // that nothing was left out.
    EXPECT_GT(step, 1);
    for (std::size_t i = 1; i < numbers.size(); ++i) EXPECT_EQ(numbers[i] - numbers[i - 1], step);
}

TEST(ChartLabels, NoTextLeavesTheFrame) {
    struct Case {
        const char* name;
        ChartElement chart;
        model::Transform frame;
        bool cut;  // some label is expected to end with "…"
    };
    std::vector<Case> cases;
    {
        ChartElement c = bars_of({serie("S", {123456, 80000})});
        // The value axis now runs across, so its wide tick labels are the ones that could hang
        // over the left and right edges.
        c.orientation = chart::Orientation::Horizontal;
        c.categories = {"Un", "Deux"};
        cases.push_back({"tick labels at both ends of the axis under horizontal bars", c, {10, 10, 300, 200, 0}, false});
    }
    {
        ChartElement c = bars_of({serie("S", {3, 7})});
        c.categories = {"a", "b"};
        c.axis_y.title = "Un titre d'axe vertical bien plus long que le graphique n'est large";
        c.axis_x.title = "Un titre d'axe horizontal lui aussi bien plus long que le graphique";
        cases.push_back({"axis titles longer than the frame", c, {10, 10, 300, 200, 0}, true});
    }
    {
        ChartElement c = bars_of({serie("S", {3, 7})});
        c.label_size = 40;
        cases.push_back({"tick labels taller than the inset", c, {10, 10, 300, 300, 0}, false});
    }
    {
        ChartElement c = bars_of({serie("S", {3, 7, 15})});
        c.value_labels.visible = true;
        c.value_labels.suffix = " M€";
        cases.push_back({"a value label over the scale's top", c, {10, 10, 300, 200, 0}, false});
    }
    {
        ChartElement c = bars_of({serie("S", {3, 7, 15})});
        c.kind = ChartKind::Lines;
        c.value_labels.visible = true;
        cases.push_back({"line labels over the top point", c, {10, 10, 300, 200, 0}, false});
    }
    {
        ChartElement c;
        for (const char* name : {"Europe de l'Ouest et du Nord", "Amériques du Nord et du Sud", "Asie", "Océanie",
                                 "Afrique", "Moyen-Orient"}) {
            c.series.push_back(serie(name, {4, 2}));
        }
        cases.push_back({"a right legend too long and too tall", c, {10, 10, 400, 100, 0}, true});
        // The case above holds its own copy of the chart, so moving the legend and dropping three
        // series here changes just the next case.
        c.legend.position = chart::LegendPosition::Bottom;
        c.series.resize(3);
        cases.push_back({"a bottom legend too long", c, {10, 10, 300, 300, 0}, true});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Box> boxes = label_boxes(test_support::recorded_chart(c.chart, c.frame));
        ASSERT_FALSE(boxes.empty());
        bool cut = false;
        for (const Box& box : boxes) {
            EXPECT_TRUE(inside(box.rect, c.frame)) << box.text;
            cut = cut || box.text.ends_with("\u2026");
        }
        // Compared both ways: a case whose labels should fit fails if one is shortened, just as a
        // case that needs a cut fails without one.
        EXPECT_EQ(cut, c.cut);
    }
}

// Ticks of an axis reaching 1e300 are 301 digits long, and a category name
// may be as long: cut to the room left of the plot, they leave the marks at
// least two thirds of it.
TEST(ChartLabels, LabelsLeftOfThePlotLeaveTheMarksRoom) {
    const model::Transform frame{10, 10, 600, 300, 0};
    ChartElement huge = bars_of({serie("S", {1e300, -1e300})});
    huge.categories = {"a", "b"};
    ChartElement named = bars_of({serie("S", {3, 7})});
    named.orientation = chart::Orientation::Horizontal;
    named.categories = {std::string(300, 'x'), "b"};
    for (ChartElement* chart : {&huge, &named}) {
        chart->legend.visible = false;
        const std::vector<Op> ops = test_support::recorded_chart(*chart, frame);
        // Both start at the opposite edge so that the first bar sets them. With no bars at all the
        // difference stays at -600 and the check below fails.
        double left = frame.x + frame.w, right = frame.x;
        for (const ops::FillRect& bar : only<ops::FillRect>(ops)) {
            left = std::min(left, bar.rect.x);
            right = std::max(right, bar.rect.x + bar.rect.w);
        }
        // Bars 0.7 of a band wide leave 0.15 of a band free at each end, so two upright bars span
        // 85% of the plot. Two thirds of 600 would give 340 that way, and 300 leaves some room for
        // the space around the plot.
        EXPECT_GT(right - left, 300) << "the bars are squeezed";
        bool cut = false;
        for (const Box& box : label_boxes(ops)) {
            EXPECT_TRUE(inside(box.rect, frame)) << box.text;
            cut = cut || box.text.ends_with("\u2026");
        }
        EXPECT_TRUE(cut);
    }
}

TEST(ValueLabels, ComeAfterEveryMarkOfEverySeries) {
    std::vector<ChartElement> charts;
    ChartElement grouped = bars_of({serie("A", {3, 5}), serie("B", {4, 2})});
    grouped.value_labels.visible = true;
    grouped.legend.visible = false;
    charts.push_back(grouped);
    // Stacked and line charts start as copies of the grouped one, so visible value labels and the
    // hidden legend carry over to them.
    ChartElement stacked = grouped;
    stacked.stacking = chart::Stacking::Stacked;
    charts.push_back(stacked);
    ChartElement lines = grouped;
    lines.kind = ChartKind::Lines;
    lines.area = true;
    lines.series[0].points_visible = true;
    charts.push_back(lines);
    for (const ChartElement& chart : charts) {
        const std::vector<Op> ops = test_support::recorded_chart(chart, {0, 0, 400, 300, 0});
        // The marks lie inside the second clip; the labels follow it, series by series
        // in the order they were painted.
        const auto marks_end = std::find_if(ops.begin(), ops.end(),
                                            [](const Op& op) { return std::holds_alternative<ops::PopClip>(op); });
        // Nested clips close from the inside out, so the first pop found is the end of the marks'
        // own clip.
        ASSERT_NE(marks_end, ops.end());
        std::vector<std::string> after;
        for (auto it = marks_end; it != ops.end(); ++it) {
            if (const auto* run = std::get_if<GlyphRun>(&*it)) after.push_back(run->text);
            EXPECT_FALSE(std::holds_alternative<ops::FillRect>(*it) && chart.kind == ChartKind::Bars);
        }
        // Areas side by side are painted last series first, the first in front.
        const bool back_to_front = chart.area && chart.stacking == chart::Stacking::None;
        const std::vector<std::string> expected =
            back_to_front ? std::vector<std::string>{"4", "2", "3", "5"} : std::vector<std::string>{"3", "5", "4", "2"};
        // The comparison is exact, so a legend entry or tick label painted after the marks would
        // fail it as well as a value label out of order.
        EXPECT_EQ(after, expected);
    }
}

// The larger of stroke and marker size counts, halved and capped: a stroke of 3 with markers of 8
// gives 4, and a scatter marker of 100 gives 12 instead of 50. Lines ignore the marker size while
// their points are hidden, but scatter uses it even with points_visible false. Bars and pies have
// no overhang, and sizes that are not numbers count as 0.
TEST(MarkOverhang, IsHalfTheWidestLineOrMarkerAtMostTwelve) {
    struct Case {
        ChartKind kind;
        double stroke;
        bool points;
        double point_size;
        double reach;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {ChartKind::Bars, 3, true, 8, 0},      {ChartKind::Pie, 3, true, 8, 0},
        {ChartKind::Lines, 3, false, 8, 1.5},  {ChartKind::Lines, 3, true, 8, 4},
        {ChartKind::Scatter, 3, false, 10, 5}, {ChartKind::Scatter, 3, false, 100, 12},
        {ChartKind::Lines, nan, true, nan, 0},
    };
    for (const Case& c : cases) {
        ChartElement chart = bars_of({serie("S", {1, 2})});
        chart.kind = c.kind;
        chart.series[0].stroke_width = c.stroke;
        chart.series[0].points_visible = c.points;
        chart.series[0].point_size = c.point_size;
        EXPECT_EQ(mark_overhang(chart), c.reach) << int(c.kind) << " " << c.stroke << " " << c.point_size;
    }
}

TEST(FitLabel, CutsAtACharacterAndEndsWithAnEllipsis) {
    TextContext& cx = chart_cx();
    const std::string text = "Électricité et énergies";
    EXPECT_EQ(fit_label(cx, text, fs, layout_width(cx, text, fs)), text) << "exactly as wide";
    for (double room : {150.0, 80.0, 30.0}) {
        const std::string cut = fit_label(cx, text, fs, room);
        SCOPED_TRACE(cut);
        ASSERT_TRUE(cut.ends_with("\u2026"));
        EXPECT_LE(layout_width(cx, cut, fs), room);
        // The ellipsis takes three bytes in UTF-8, so dropping three leaves the part kept from the
        // text.
        const std::string kept = cut.substr(0, cut.size() - 3);
        EXPECT_FALSE(kept.empty());
        EXPECT_TRUE(text.starts_with(kept)) << "a start of the text, whole characters";
    }
    EXPECT_GT(fit_label(cx, text, fs, 150).size(), fit_label(cx, text, fs, 80).size()) << "as long as the room allows";
    // One unit beyond the ellipsis is too little for the first letter, so the ellipsis stands
    // alone; with less room than the ellipsis itself needs, the result is empty.
    EXPECT_EQ(fit_label(cx, "Électricité", fs, layout_width(cx, "\u2026", fs) + 1), "\u2026");
    EXPECT_EQ(fit_label(cx, "Électricité", fs, 1), "") << "not even the ellipsis fits";
    EXPECT_EQ(fit_label(cx, "Europe de l'Ouest", fs, layout_width(cx, "Europe de\u2026", fs)), "Europe de\u2026")
        << "no space before the ellipsis";
}

// Labels sit on the centres of their bands, pushed inwards at the ends of the axis, and a step
// fits when each label shown keeps a gap of 9 to the next. Where cutting is allowed, a label
// counts as at most step × band long. With extents of 45 on bands of 50, step 1 leaves a gap of 5,
// while step 2 leaves 55 and never meets the 170 at index 3.
TEST(SpreadLabels, TakesTheSmallestStepThatKeepsTheGap) {
    struct Case {
        const char* name;
        std::vector<double> extents;
        double band;
        bool cut;
        std::size_t step;
        double longest;
    };
    const double whole = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"short names show every one", {20, 30, 20, 30}, 50, true, 1, 50},
        {"names a band long need a second band", {50, 50, 50, 50, 50, 50}, 50, true, 2, 100},
        {"a long name between close ones is passed over", {45, 45, 45, 170, 45, 45}, 50, true, 2, 100},
        {"a long first name is cut to its band", {500, 20, 20, 20}, 50, true, 1, 50},
        {"names all longer than the axis: the first alone, cut to it", {500, 500, 500, 500}, 50, true, 4, 200},
        {"heights are never cut", {30, 30, 30, 30}, 20, false, 3, whole},
        {"no name at all", {}, 50, true, 1, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The axis is exactly as long as its bands; with no labels it still gets one band, so that
        // it does not shrink to nothing.
        const double hi = c.band * double(std::max<std::size_t>(c.extents.size(), 1));
        const LabelSpread spread =
            spread_labels(c.extents.size(), [&](std::size_t j) { return c.extents[j]; }, 0, hi, c.band, 9, c.cut);
        EXPECT_EQ(spread.step, c.step);
        EXPECT_EQ(spread.longest, c.longest);
    }
}

// A legend of ten thousand series paints only the entries that show.
TEST(Legend, OfManySeriesPaintsWhatShows) {
    for (const chart::LegendPosition position : {chart::LegendPosition::Right, chart::LegendPosition::Bottom}) {
        SCOPED_TRACE(position == chart::LegendPosition::Right ? "right" : "bottom");
        ChartElement many;
        for (int i = 0; i < 10'000; ++i) many.series.push_back(serie("Série " + std::to_string(i + 1), {double(i % 7)}));
        many.legend.position = position;
        // With both axes hidden, the texts counted below come from the legend.
        many.axis_x.visible = false;
        many.axis_y.visible = false;
        const model::Transform frame{0, 0, 400, 300, 0};
        EXPECT_LT(only<GlyphRun>(test_support::recorded_chart(many, frame)).size(), 40u);
    }
}

// A hundred thousand labels 30 long on bands of 0.1, 9 apart: the first two set
// the step (0.1 s + 0.05 − 45 ≥ 9 from s = 540), found while laying out a few
// hundred of them.
TEST(SpreadLabels, ManyLabelsAreSpreadFromTheFewThatCanShow) {
    std::size_t asked = 0;
    const auto extent = [&](std::size_t) {
        ++asked;
        return 30.0;
    };
    for (const bool cut : {false, true}) {
        SCOPED_TRACE(cut);
        // The counter is shared by both passes, so without the reset the second would be charged
        // for the calls of the first.
        asked = 0;
        const LabelSpread spread = spread_labels(100'000, extent, 0, 10'000, 0.1, 9, cut);
        EXPECT_EQ(spread.step, 540u);
        EXPECT_LT(asked, 5'000u);
    }
}

}  // namespace
}  // namespace brivane::render
