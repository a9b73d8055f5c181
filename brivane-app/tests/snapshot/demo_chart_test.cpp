// The chart the snapshot mode inserts, for each kind it offers.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-app/src/snapshot/demo_chart.hpp"

namespace brivane::app::snapshot {
namespace {

using chart::Point;

// Two enums share the name ChartKind: `kind` is the one asked of demo_chart, `drawn` the one the
// resulting element holds. The other fields default to a plain chart, so a case names only what
// sets it apart.
struct Expected {
    ChartKind kind;
    chart::ChartKind drawn;
    bool area = false;
    double inner_ratio = 0;
    chart::Stacking stacking = chart::Stacking::None;
};

TEST(DemoChart, CategoricalKinds) {
    // Six kinds come down to three drawn ones: Area is Lines with the area filled, Donut is Pie
    // with an inner ratio of 0.5, and Stacked is Bars with stacking.
    const Expected cases[] = {
        {ChartKind::Bars, chart::ChartKind::Bars},
        {ChartKind::Lines, chart::ChartKind::Lines},
        {ChartKind::Pie, chart::ChartKind::Pie},
        {ChartKind::Area, chart::ChartKind::Lines, true},
        {ChartKind::Donut, chart::ChartKind::Pie, false, 0.5},
        {ChartKind::Stacked, chart::ChartKind::Bars, false, 0, chart::Stacking::Stacked},
    };
    for (const Expected& c : cases) {
        SCOPED_TRACE(int(c.kind));
        const chart::ChartElement four = demo_chart(c.kind, 4);
        EXPECT_EQ(four.kind, c.drawn);
        EXPECT_EQ(four.area, c.area);
        EXPECT_EQ(four.inner_ratio, c.inner_ratio);
        EXPECT_EQ(four.stacking, c.stacking);
        EXPECT_EQ(four.categories, (std::vector<std::string>{"T1", "T2", "T3", "T4"}));
        // Fatal on failure, because the lines below index both series.
        ASSERT_EQ(four.series.size(), 2u);
        EXPECT_EQ(four.series[0].label, "CA");
        // Each value is 10 + 3k for k from 0; the second series is 3 + 1.5k. Both are exact in
        // binary, so comparing doubles with == is sound.
        EXPECT_EQ(four.series[0].values, (std::vector<double>{10, 13, 16, 19}));
        EXPECT_EQ(four.series[1].label, "Marge");
        EXPECT_EQ(four.series[1].values, (std::vector<double>{3, 4.5, 6, 7.5}));
        for (const chart::Serie& serie : four.series) EXPECT_TRUE(serie.points.empty());
        // Everything else is a chart's default.
        chart::ChartElement defaults;
        // The fields copied here are those checked above. Any other field that demo_chart changed
        // would make the comparison of the whole elements fail.
        defaults.kind = four.kind;
        defaults.area = four.area;
        defaults.inner_ratio = four.inner_ratio;
        defaults.stacking = four.stacking;
        defaults.categories = four.categories;
        defaults.series = four.series;
        EXPECT_EQ(four, defaults);

        // A count of 1 still gives both series, each cut to its first value.
        const chart::ChartElement one = demo_chart(c.kind, 1);
        EXPECT_EQ(one.kind, c.drawn);
        EXPECT_EQ(one.categories, std::vector<std::string>{"T1"});
        ASSERT_EQ(one.series.size(), 2u);
        EXPECT_EQ(one.series[0].values, std::vector<double>{10});
        EXPECT_EQ(one.series[1].values, std::vector<double>{3});
    }
}

TEST(DemoChart, ScatterPoints) {
    const chart::ChartElement four = demo_chart(ChartKind::Scatter, 4);
    EXPECT_EQ(four.kind, chart::ChartKind::Scatter);
    // A scatter chart carries its data in the points of its series; categories and values stay
    // empty, the reverse of the other kinds.
    EXPECT_TRUE(four.categories.empty());
    ASSERT_EQ(four.series.size(), 2u);
    EXPECT_EQ(four.series[0].label, "Groupe A");
    // Point k is (k, 3k) here and (k + 0.5, 2k + 0.5) in the second group, so the two never share
    // an x.
    EXPECT_EQ(four.series[0].points, (std::vector<Point>{{0, 0}, {1, 3}, {2, 6}, {3, 9}}));
    EXPECT_EQ(four.series[1].label, "Groupe B");
    EXPECT_EQ(four.series[1].points, (std::vector<Point>{{0.5, 0.5}, {1.5, 2.5}, {2.5, 4.5}, {3.5, 6.5}}));
    for (const chart::Serie& serie : four.series) {
        EXPECT_TRUE(serie.points_visible);
        EXPECT_TRUE(serie.values.empty());
    }
    const chart::ChartElement one = demo_chart(ChartKind::Scatter, 1);
    EXPECT_EQ(one.series[0].points, (std::vector<Point>{{0, 0}}));
    EXPECT_EQ(one.series[1].points, (std::vector<Point>{{0.5, 0.5}}));
}

TEST(DemoChart, ValuesWrapAroundPastTheirPeriod) {
    // Twelve is long enough to pass every period. Index 7 is the first to wrap in both series: at
    // index 6 the terms are still 18 under 20 and 9 under 10.
    const chart::ChartElement twelve = demo_chart(ChartKind::Bars, 12);
    EXPECT_EQ(twelve.categories.back(), "T12");
    EXPECT_EQ(twelve.series[0].values[7], 11);   // 10 + (21 mod 20)
    EXPECT_EQ(twelve.series[1].values[7], 3.5);  // 3 + (10.5 mod 10)
    // The scatter periods are shorter: the first group wraps from index 4, where 3 x 4 = 12 passes
    // 10, and the second reaches its period of 8 at that same index.
    const chart::ChartElement scatter = demo_chart(ChartKind::Scatter, 12);
    EXPECT_EQ(scatter.series[0].points[4], (Point{4, 2}));    // 12 mod 10
    EXPECT_EQ(scatter.series[1].points[5], (Point{5.5, 2.5}));  // (10 mod 8) + 0.5
}

}  // namespace
}  // namespace brivane::app::snapshot
