/*
 * Pins down the text a chart shows for its numbers, and the category count and legend entries it
 * derives from its series. One table of decimals, values and expected texts goes through
 * expect_numbers twice, first in the current locale and then in a French one, which holds the
 * formatter to the same output in both. The later tests build on that rounding: value labels add a
 * prefix and a suffix, and tick labels take their decimals from the spacing of the ticks.
 */
#include "brivane-render/src/chart/number_format.hpp"

#include <clocale>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-render/src/chart/chart_colors.hpp"
#include "brivane-render/src/chart/chart_shape.hpp"
#include "brivane-render/src/chart/legend.hpp"

namespace brivane::render {
namespace {

struct NumberCase {
    int decimals;
    double value;
    const char* text;
};

const NumberCase number_cases[] = {
    {2, 1.005, "1.00"},  // stored just below the half
    {0, 2.5, "2"},       // a true tie goes to even
    {0, 3.5, "4"},
    {0, -0.4, "-0"},  // the sign stays when the value rounds to zero
    {1, -0.04, "-0.0"},
    {0, 12, "12"},  // no point without decimals
    {3, 0.1, "0.100"},
    {1, 1e21, "1000000000000000000000.0"},
    {-1, 7.25, "7"},  // fewer than 0 decimals: none
};

void expect_numbers() {
    for (const NumberCase& c : number_cases) {
        EXPECT_EQ(format_number(c.decimals, c.value), c.text) << c.value << " with " << c.decimals;
    }
}

TEST(FormatNumber, FixedPointFromTheExactValue) {
    expect_numbers();
    // The value 1 prints as one digit, the point and 255 decimals: 257 characters.
    EXPECT_EQ(format_number(255, 1).size(), 257u);
    EXPECT_EQ(format_number(1000, -1.7976931348623157e308).size(), 1u + 309 + 1 + 255) << "at most 255 decimals";
}

TEST(FormatNumber, IgnoresAFrenchNumericLocale) {
    // Copied into a string, because the buffer setlocale returns may be overwritten by the next
    // call.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    if (std::setlocale(LC_NUMERIC, "fr_FR.UTF-8") == nullptr) GTEST_SKIP() << "fr_FR.UTF-8 is not installed";
    expect_numbers();
    // The locale belongs to the whole process, so tests run later would otherwise inherit the
    // French one.
    std::setlocale(LC_NUMERIC, previous.c_str());
}

TEST(FormatValue, PutsPrefixNumberAndSuffixSideBySide) {
    chart::ValueLabels labels;
    labels.decimals = 1;
    labels.prefix = std::string(1, '~');
    labels.suffix = std::string(1, '%');
    EXPECT_EQ(format_value(labels, 12.34), "~12.3%");
    // Default labels have no decimals, so 12.5 is a tie and goes to the even 12.
    EXPECT_EQ(format_value(chart::ValueLabels{}, 12.5), "12");
}

TEST(TickLabels, ShareTheDecimalsOfTheFirstStep) {
    // A step of 0.25 needs two decimals, so 0 and 1 are padded to match; the step of 5 below needs
    // none.
    EXPECT_EQ(tick_labels(Scale{0, 1, {0, 0.25, 0.5, 0.75, 1}}),
              (std::vector<std::string>{"0.00", "0.25", "0.50", "0.75", "1.00"}));
    EXPECT_EQ(tick_labels(Scale{0, 10, {0, 5, 10}}), (std::vector<std::string>{"0", "5", "10"}));
}

chart::Serie named(std::string label, std::vector<double> values = {}) {
    chart::Serie s;
    s.label = std::move(label);
    s.values = std::move(values);
    return s;
}

TEST(CategoryCount, IsTheLargerOfCategoriesAndTheLongestSeries) {
    chart::ChartElement chart;
    EXPECT_EQ(category_count(chart), 0u);
    chart.series = {named("a", {1, 2, 3}), named("b", {1})};
    EXPECT_EQ(category_count(chart), 3u);
    chart.categories = {"Q1", "Q2", "Q3", "Q4"};
    EXPECT_EQ(category_count(chart), 4u);
}

TEST(LegendEntries, NameEverySeriesOnlyWhenThereAreSeveral) {
    chart::ChartElement chart;
    const Color own{0x12, 0x34, 0x56, 0x80};
    // Nine series, one more than the eight palette colours, so that index 8 has to wrap round to
    // the first.
    for (int i = 0; i < 9; ++i) chart.series.push_back(named(std::string(1, 'S').append(std::to_string(i))));
    chart.series[1].color = own;
    const std::vector<LegendEntry> entries = legend_entries(chart);
    ASSERT_EQ(entries.size(), 9u);
    EXPECT_EQ(entries[0], (LegendEntry{"S0", Color{0x0F, 0x62, 0xFE, 0xFF}}));
    EXPECT_EQ(entries[1], (LegendEntry{"S1", own})) << "its own colour, alpha untouched";
    EXPECT_EQ(entries[7].color, (Color{0x52, 0x52, 0x52, 0xFF}));
    EXPECT_EQ(entries[8].color, entries[0].color) << "the palette starts again";

    chart.legend.visible = false;
    EXPECT_TRUE(legend_entries(chart).empty()) << "hidden";
    chart.legend.visible = true;
    chart.series.resize(1);
    EXPECT_TRUE(legend_entries(chart).empty()) << "one series";
}

}  // namespace
}  // namespace brivane::render
