// Chart parts read into chart elements: a table of small chart spaces, each against
// the element it must give or the reason it is refused, then the cached cell lists
// and the cell budget on their own.

#include <cstdint>
#include <expected>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-core/tests/peak_memory.hpp"
#include "brivane-interop/src/pptx/chart/chart_space.hpp"
#include "brivane-interop/src/pptx/chart/series.hpp"
#include "brivane-interop/src/pptx/xml/parse.hpp"
#include "brivane-interop/tests/chart_test_support.hpp"

namespace brivane::interop::read {
namespace {

using chart::ChartElement;
using chart::ChartKind;
using chart::Serie;
using namespace test::chart_xml;

// Fifty lists at the cap of 100 000 cells would use this up, so the small tables below never come
// near it. Tests about the budget itself pass their own figure.
constexpr std::uint64_t default_budget = 5'000'000;

// Parses test XML and reports a text that does not parse as a failure of the running test. It does
// not stop the test: the caller goes on with an empty document, so one broken text can bring a
// second failure further down.
xml::Document parsed(std::string_view text) {
    auto document = xml::parse("chart.xml", text, std::size_t(64) << 20);
    // The message after the macro is evaluated only when the check fails, so error() is not
    // reached on a document that parsed.
    EXPECT_TRUE(document.has_value()) << document.error().display();
    return document ? std::move(*document) : xml::Document{};
}

// Runs the whole import on one text and keeps the losses beside the chart. A refusal is reduced to
// its reason, so that the tables can compare it with a plain string. The parsed document dies on
// return, so the ImportedChart handed back must own its texts.
std::expected<ImportedChart, std::string> read_imported(std::string_view text, std::uint64_t cells = default_budget) {
    const xml::Document document = parsed(text);
    // A new budget for each call keeps the cases of a table independent: what one chart spends is
    // not missing for the next.
    CellBudget budget{cells};
    auto imported = from_chart_space(document.document_element(), budget);
    if (!imported) return std::unexpected(std::move(imported.error().reason));
    return std::move(*imported);
}

// The chart's data alone: its look (colours, lines, markers, axes, legend, labels,
// text size, bar width) as a chart element without formatting has it, which
// chart_look_test.cpp tests.
ChartElement data_only(ChartElement chart) {
    // A default element supplies the neutral look, so the expected charts need not spell it out.
    // Kind, categories, orientation, stacking, inner ratio and the area fields are left alone and
    // still take part in the comparison.
    const ChartElement plain;
    chart.bar_width_ratio = plain.bar_width_ratio;
    chart.value_labels = plain.value_labels;
    chart.label_size = plain.label_size;
    chart.legend = plain.legend;
    chart.axis_x = plain.axis_x;
    chart.axis_y = plain.axis_y;
    for (Serie& serie : chart.series) {
        // Each series is rebuilt from its label, values and points rather than cleared field by
        // field, so a formatting field added to Serie is neutral here without a change. A look
        // field added to ChartElement has no such cover and must join the assignments above.
        Serie fresh;
        fresh.label = std::move(serie.label);
        fresh.values = std::move(serie.values);
        fresh.points = std::move(serie.points);
        serie = std::move(fresh);
    }
    return chart;
}

// The chart's data alone, whatever it lost.
std::expected<ChartElement, std::string> read_chart(std::string_view text, std::uint64_t cells = default_budget) {
    // Goes through read_imported and then data_only, so a chart that lost something compares equal
    // to one that did not. A test about losses has to call read_imported itself.
    auto imported = read_imported(text, cells);
    if (!imported) return std::unexpected(std::move(imported.error()));
    return data_only(std::move(imported->chart));
}

// One cached point. The index is text and not a number so that tests can write indexes such as
// "+1", "0x1" or an empty one. Both arguments go into the XML unescaped, so they must not hold
// markup characters.
std::string pt(std::string_view idx, std::string_view value) {
    return R"(<c:pt idx=")" + std::string(idx) + R"("><c:v>)" + std::string(value) + "</c:v></c:pt>";
}

// An expected series of a category chart. Its points keep their default, so a reader that filled
// both lists would not compare equal.
Serie serie(std::string label, std::vector<double> values) {
    Serie out;
    out.label = std::move(label);
    out.values = std::move(values);
    return out;
}

// The scatter counterpart of serie: the numbers go into points as x and y pairs, and values keeps
// its default.
Serie scatter_serie(std::string label, std::vector<chart::Point> points) {
    Serie out;
    out.label = std::move(label);
    out.points = std::move(points);
    return out;
}

// An expected element with its data set and the rest at the defaults of ChartElement. Orientation,
// stacking and inner ratio are therefore the default ones unless the result goes through with().
ChartElement chart_of(ChartKind kind, std::vector<std::string> categories, std::vector<Serie> series) {
    ChartElement out;
    out.kind = kind;
    out.categories = std::move(categories);
    out.series = std::move(series);
    return out;
}

// Sets all three fields each time. Leaving out the last argument puts inner_ratio back to 0 rather
// than keeping what the chart had.
ChartElement with(ChartElement chart, chart::Orientation orientation, chart::Stacking stacking,
                  double inner_ratio = 0) {
    chart.orientation = orientation;
    chart.stacking = stacking;
    chart.inner_ratio = inner_ratio;
    return chart;
}

// The same three categories twice: as the XML put into a part, and below as the list the reader
// must give. The two must be changed together.
const std::string abc = str_ref({"A", "B", "C"});
const std::vector<std::string> abc_list = {"A", "B", "C"};

// A pie's one series of three points as the deck draws it: a series per slice.
ChartElement slices_of_part(double inner_ratio = 0) {
    // The roles are swapped against the other families: the series name becomes the single
    // category, and each category becomes the label of a series with one value. "Part" with A=1,
    // B=2, C=3 gives the category "Part" and the series A {1}, B {2} and C {3}.
    return with(chart_of(ChartKind::Pie, {"Part"}, {serie("A", {1}), serie("B", {2}), serie("C", {3})}),
                chart::Orientation::Vertical, chart::Stacking::None, inner_ratio);
}

ChartElement doughnut(double inner_ratio) { return slices_of_part(inner_ratio); }

// A doughnut with the same data as slices_of_part. The argument is a complete holeSize element, or
// empty text for a part that has none.
std::string doughnut_xml(std::string_view hole) {
    return chart_space_xml(family_xml("doughnutChart", "", ser_xml("Part", abc, num_ref({"1", "2", "3"})), hole));
}

TEST(ChartSpace, ReadsTheDataOfEachFamily) {
    using chart::Orientation;
    using chart::Stacking;
    // Shared by most of the category cases. The six values all differ, so a swapped series or a
    // wrong order shows in the comparison.
    const std::string two_series =
        ser_xml("Nord", abc, num_ref({"1", "2", "3"})) + ser_xml("Sud", abc, num_ref({"4", "5", "6"}));
    const std::string bar_head = R"(<c:barDir val="col"/><c:grouping val="clustered"/>)";
    struct Case {
        const char* label;
        std::string xml;
        // Either the element the part must give or the French reason for its refusal. Comparing
        // two expected objects also checks which of the two each one holds, so a chart that should
        // be refused cannot pass by accident.
        std::expected<ChartElement, std::string> expected;
    };
    // Hole sizes are percentages turned into ratios: 75 gives 0.75, 99 is held at 0.95, -10 is
    // raised to 0, and a missing or unreadable size, 1e400 included, gives 0.5. Missing or empty
    // series names take their position counted from one, hence "Série 2" and "Série 3". Missing
    // points and values that do not read become 0, so points 0, 1 and 3 of a count of 4 give 1, 2,
    // 0, 4. Scatter pairs stop at the shorter list: 5 x and 4 y make 4 points.
    const Case cases[] = {
        {"clustered columns, 3 categories and 2 series", chart_space_xml(family_xml("barChart", bar_head, two_series)),
         chart_of(ChartKind::Bars, abc_list, {serie("Nord", {1, 2, 3}), serie("Sud", {4, 5, 6})})},
        {"horizontal bars, percentage stacking, categories as the axis shows them from the top",
         chart_space_xml(
             family_xml("barChart", R"(<c:barDir val="bar"/><c:grouping val="percentStacked"/>)", two_series)),
         with(chart_of(ChartKind::Bars, {"C", "B", "A"}, {serie("Nord", {3, 2, 1}), serie("Sud", {6, 5, 4})}),
              Orientation::Horizontal, Stacking::Stacked)},
        {"stacked columns", chart_space_xml(family_xml("barChart", R"(<c:grouping val="stacked"/>)", two_series)),
         with(chart_of(ChartKind::Bars, abc_list, {serie("Nord", {1, 2, 3}), serie("Sud", {4, 5, 6})}),
              Orientation::Vertical, Stacking::Stacked)},
        {"stacked lines", chart_space_xml(family_xml("lineChart", R"(<c:grouping val="stacked"/>)", two_series)),
         with(chart_of(ChartKind::Lines, abc_list, {serie("Nord", {1, 2, 3}), serie("Sud", {4, 5, 6})}),
              Orientation::Vertical, Stacking::Stacked)},
        {"standard lines", chart_space_xml(family_xml("lineChart", R"(<c:grouping val="standard"/>)", two_series)),
         chart_of(ChartKind::Lines, abc_list, {serie("Nord", {1, 2, 3}), serie("Sud", {4, 5, 6})})},
        {"a pie is never stacked, never a ring",
         chart_space_xml(
             family_xml("pieChart", R"(<c:grouping val="stacked"/>)", ser_xml("Part", abc, num_ref({"1", "2", "3"})))),
         slices_of_part()},
        {"doughnut, hole 75", doughnut_xml(R"(<c:holeSize val="75"/>)"), doughnut(0.75)},
        {"doughnut, hole 99 kept below 0.95", doughnut_xml(R"(<c:holeSize val="99"/>)"), doughnut(0.95)},
        {"doughnut, negative hole", doughnut_xml(R"(<c:holeSize val="-10"/>)"), doughnut(0)},
        {"doughnut, hole trimmed", doughnut_xml(R"(<c:holeSize val=" 40 "/>)"), doughnut(0.4)},
        {"doughnut without hole size", doughnut_xml(""), doughnut(0.5)},
        {"doughnut, hole unreadable", doughnut_xml(R"(<c:holeSize val="abc"/>)"), doughnut(0.5)},
        {"doughnut, hole past the double range", doughnut_xml(R"(<c:holeSize val="1e400"/>)"), doughnut(0.5)},
        {"second series without tx",
         chart_space_xml(family_xml("barChart", "",
                                    ser_xml("Nord", abc, num_ref({"1"})) + ser_xml(std::nullopt, abc, num_ref({"2"})) +
                                        ser_xml("", abc, num_ref({"3"})))),
         chart_of(ChartKind::Bars, abc_list, {serie("Nord", {1}), serie("Série 2", {2}), serie("Série 3", {3})})},
        {"label from a literal tx",
         chart_space_xml(family_xml("barChart", "", "<c:ser><c:tx><c:v>Lit</c:v></c:tx><c:val>" + num_ref({"7"}) +
                                                        "</c:val></c:ser>")),
         chart_of(ChartKind::Bars, {}, {serie("Lit", {7})})},
        {"categories from the second series when the first has no cat",
         chart_space_xml(family_xml("lineChart", "",
                                    ser_xml("Nord", std::nullopt, num_ref({"1"})) +
                                        ser_xml("Sud", str_ref({"X", "Y"}), num_ref({"2"})) +
                                        ser_xml("Est", abc, num_ref({"3"})))),
         chart_of(ChartKind::Lines, {"X", "Y"}, {serie("Nord", {1}), serie("Sud", {2}), serie("Est", {3})})},
        {"categories: a numCache when there is no strCache",
         chart_space_xml(family_xml("barChart", "", ser_xml("N", num_ref({"2019", "2020"}), num_ref({"1", "2"})))),
         chart_of(ChartKind::Bars, {"2019", "2020"}, {serie("N", {1, 2})})},
        {"categories: a strCache first, whatever the order",
         chart_space_xml(family_xml("barChart", "",
                                    ser_xml("N",
                                            "<c:multiLvlStrRef>" + cache_xml("c:numCache", 1, {"9"}) +
                                                cache_xml("c:strCache", 1, {"s"}) + "</c:multiLvlStrRef>",
                                            num_ref({"1"})))),
         chart_of(ChartKind::Bars, {"s"}, {serie("N", {1})})},
        {"categories: a string literal",
         chart_space_xml(
             family_xml("barChart", "", ser_xml("N", cache_xml("c:strLit", 2, {"p", "q"}), num_ref({"1", "2"})))),
         chart_of(ChartKind::Bars, {"p", "q"}, {serie("N", {1, 2})})},
        {"categories: a multi-level reference without cache leaves them empty",
         chart_space_xml(family_xml(
             "barChart", "",
             ser_xml("N", "<c:multiLvlStrRef><c:f>S!$A$2:$B$3</c:f></c:multiLvlStrRef>", num_ref({"1", "2"})))),
         chart_of(ChartKind::Bars, {}, {serie("N", {1, 2})})},
        {"values: a numeric literal",
         chart_space_xml(family_xml("barChart", "", ser_xml("N", abc, cache_xml("c:numLit", 3, {"1", "2", "3"})))),
         chart_of(ChartKind::Bars, abc_list, {serie("N", {1, 2, 3})})},
        {"values: ptCount 4 with points 0, 1 and 3",
         chart_space_xml(family_xml("barChart", "",
                                    ser_xml("N", "",
                                            R"(<c:numRef><c:numCache><c:ptCount val="4"/>)"
                                            R"(<c:pt idx="0"><c:v>1</c:v></c:pt><c:pt idx="1"><c:v>2</c:v></c:pt>)"
                                            R"(<c:pt idx="3"><c:v>4</c:v></c:pt></c:numCache></c:numRef>)"))),
         chart_of(ChartKind::Bars, {}, {serie("N", {1, 2, 0, 4})})},
        {"values that do not read are 0",
         chart_space_xml(family_xml("barChart", "",
                                    ser_xml("N", "", num_ref({"1,5", " 2 ", "NaN", "INF", "1e400", "-3.5e1", ""})))),
         chart_of(ChartKind::Bars, {}, {serie("N", {0, 2, 0, 0, 0, -35, 0})})},
        {"series of zeros have data",
         chart_space_xml(family_xml("lineChart", "", ser_xml("N", "", num_ref({"0", "0"})))),
         chart_of(ChartKind::Lines, {}, {serie("N", {0, 0})})},
        {"scatter: 5 x and 4 y make 4 points",
         chart_space_xml(family_xml(
             "scatterChart", R"(<c:scatterStyle val="marker"/>)",
             scatter_ser_xml("Mesures", num_ref({"1", "2", "3", "4", "5"}), num_ref({"10", "20", "30", "40"})) +
                 scatter_ser_xml(std::nullopt, num_ref({"7"}), num_ref({"8"})))),
         chart_of(
             ChartKind::Scatter, {},
             {scatter_serie("Mesures", {{1, 10}, {2, 20}, {3, 30}, {4, 40}}), scatter_serie("Série 2", {{7, 8}})})},
        {"scatter: a numeric literal for y",
         chart_space_xml(family_xml("scatterChart", "",
                                    scatter_ser_xml("S", num_ref({"1", "2"}), cache_xml("c:numLit", 2, {"3", "4"})))),
         chart_of(ChartKind::Scatter, {}, {scatter_serie("S", {{1, 3}, {2, 4}})})},
        {"scatter whose x values are strings",
         chart_space_xml(
             family_xml("scatterChart", "", scatter_ser_xml("S", str_ref({"a", "b"}), num_ref({"1", "2"})))),
         std::unexpected("graphique sans données en cache")},
        {"lines without cached values",
         chart_space_xml(family_xml("lineChart", "", ser_xml("N", abc, "<c:numRef><c:f>S!$B$2</c:f></c:numRef>"))),
         std::unexpected("graphique sans données en cache")},
        {"a family without series", chart_space_xml(family_xml("pieChart", "", "")),
         std::unexpected("graphique sans données en cache")},
        {"bars and lines: the first family wins, the other is a loss",
         chart_space_xml(family_xml("barChart", bar_head, two_series) +
                         family_xml("lineChart", "", ser_xml("L", abc, num_ref({"9", "9", "9"})))),
         chart_of(ChartKind::Bars, abc_list, {serie("Nord", {1, 2, 3}), serie("Sud", {4, 5, 6})})},
        {"families not drawn are passed over",
         chart_space_xml(family_xml("surfaceChart", "", two_series) + family_xml("radarChart", "", two_series) +
                         family_xml("lineChart", "", ser_xml("L", abc, num_ref({"9", "9", "9"})))),
         chart_of(ChartKind::Lines, abc_list, {serie("L", {9, 9, 9})})},
        {"an area chart: lines with opaque areas", chart_space_xml(family_xml("areaChart", R"(<c:grouping val="stacked"/>)", two_series)),
         [&] {
             // An area chart has no kind of its own here: it is a Lines element with the area
             // fields set. The helpers do not cover those fields, so a lambda called on the spot
             // builds the expected element.
             ChartElement area = with(chart_of(ChartKind::Lines, abc_list, {serie("Nord", {1, 2, 3}), serie("Sud", {4, 5, 6})}),
                                      Orientation::Vertical, Stacking::Stacked);
             // data_only leaves both area fields in place, so this case does check them, opacity
             // included.
             area.area = true;
             area.area_opacity = 1.0f;
             return area;
         }()},
        {"radar and bubble",
         chart_space_xml(family_xml("radarChart", "", two_series) + family_xml("bubbleChart", "", two_series)),
         std::unexpected("famille de graphique non prise en charge")},
        {"a family nested below the plot area's children",
         chart_space_xml("<c:extLst>" + family_xml("barChart", "", two_series) + "</c:extLst>"),
         std::unexpected("famille de graphique non prise en charge")},
        {"no plot area", std::string(R"(<c:chartSpace xmlns:c="urn:c"><c:chart><c:legend/></c:chart></c:chartSpace>)"),
         std::unexpected("graphique sans zone de tracé")},
        {"the chart space itself is no plot area", std::string(R"(<c:plotArea xmlns:c="urn:c"/>)"),
         std::unexpected("graphique sans zone de tracé")},
    };
    for (const Case& c : cases) {
        // Names the case in a failure message. The check in this loop does not end the test, so
        // one run reports each case that is wrong.
        SCOPED_TRACE(c.label);
        EXPECT_EQ(read_chart(c.xml), c.expected);
    }
}

// A plot area whose category axis runs `orientation` ("minMax", "maxMin").
std::string oriented_plot(std::string_view family, std::string_view orientation) {
    // Written out by hand because the category axis has to sit in the plot area beside the family.
    // The prefix c is declared on the root, which the family's own elements rely on.
    return R"(<c:chartSpace xmlns:c="urn:c"><c:chart><c:plotArea>)" + std::string(family) +
           R"(<c:catAx><c:scaling><c:orientation val=")" + std::string(orientation) +
           R"("/></c:scaling></c:catAx></c:plotArea></c:chart></c:chartSpace>)";
}

// Two things can turn the list round: horizontal bars, whose axis is read from the top, and an
// axis running maxMin. One of them alone gives C, B, A; both together cancel out and give A, B, C.
// Values turn with their categories, so A keeps 1 and C keeps 3 in all cases.
TEST(ChartSpace, CategoriesComeInTheOrderTheAxisShowsThem) {
    const std::string series = ser_xml("N", abc, num_ref({"1", "2", "3"}));
    const std::string columns = family_xml("barChart", R"(<c:barDir val="col"/>)", series);
    const std::string bars = family_xml("barChart", R"(<c:barDir val="bar"/>)", series);
    const ChartElement forward = chart_of(ChartKind::Bars, abc_list, {serie("N", {1, 2, 3})});
    // The values are reversed along with the categories. Reversing only one of the lists would
    // attach each number to the wrong name.
    const ChartElement backward = chart_of(ChartKind::Bars, {"C", "B", "A"}, {serie("N", {3, 2, 1})});
    using chart::Orientation;
    using chart::Stacking;
    EXPECT_EQ(read_chart(oriented_plot(columns, "minMax")), forward);
    EXPECT_EQ(read_chart(oriented_plot(columns, "maxMin")), backward);
    // An ordinary horizontal chart is the reversed one: A is at the bottom of the axis, so reading
    // from the top gives C first.
    EXPECT_EQ(read_chart(oriented_plot(bars, "minMax")), with(backward, Orientation::Horizontal, Stacking::None));
    EXPECT_EQ(read_chart(oriented_plot(bars, "maxMin")), with(forward, Orientation::Horizontal, Stacking::None));
    // The direction of the axis counts for lines as well as for bars.
    EXPECT_EQ(read_chart(oriented_plot(family_xml("lineChart", "", series), "maxMin")),
              chart_of(ChartKind::Lines, {"C", "B", "A"}, {serie("N", {3, 2, 1})}));
}

TEST(ChartSpace, PiesBecomeOneSeriesPerSlice) {
    // 59 / 23 / 10 / 9 %, as the corpus's pie of four slices.
    const std::string four = ser_xml("Ventes", str_ref({"T1", "T2", "T3", ""}), num_ref({"59", "23", "10", "9"}));
    // read_imported and not read_chart, since the losses are checked too.
    const auto pie = read_imported(chart_space_xml(family_xml("pieChart", "", four)));
    // An assertion that ends the test, because the lines below look into the result and may not do
    // so on a refusal.
    ASSERT_TRUE(pie.has_value()) << pie.error();
    // The fourth category is empty, so its slice is labelled "4", its position counted from one.
    EXPECT_EQ(data_only(pie->chart), chart_of(ChartKind::Pie, {"Ventes"},
                                   {serie("T1", {59}), serie("T2", {23}), serie("T3", {10}), serie("4", {9})}));
    EXPECT_TRUE(pie->losses.empty());

    // The second series has a single slice. If it were read too, the chart would have five series
    // instead of four, and the loss message tells the user that it was left out.
    const auto rings = read_imported(chart_space_xml(
        family_xml("doughnutChart", "", four + ser_xml("Coûts", str_ref({"T1"}), num_ref({"1"})))));
    ASSERT_TRUE(rings.has_value()) << rings.error();
    EXPECT_EQ(rings->chart.series.size(), 4u);
    // This doughnut has no holeSize, so it takes the ratio of one half. The value is exact in
    // binary, which makes a plain comparison of doubles sound.
    EXPECT_EQ(rings->chart.inner_ratio, 0.5);
    EXPECT_EQ(rings->losses, std::vector<std::string>{"secteurs ou anneau : seule la première série est importée"});
}

// A loss is a message on a chart that is still imported, unlike a refusal, which gives no chart.
// The whole list is compared, so an extra message fails a case just as a missing one does.
TEST(ChartSpace, WhatTheDeckCannotHoldIsALoss) {
    const std::string two = ser_xml("Nord", abc, num_ref({"1", "2", "3"})) + ser_xml("Sud", abc, num_ref({"4", "5", "6"}));
    struct Case {
        const char* label;
        std::string xml;
        std::vector<std::string> losses;
    };
    // The radar and area case shows that a family counts towards a combination even when it cannot
    // be drawn: the area chart is imported and the message is still given. The last case is read
    // again after the loop by its index, so a new case belongs after it, or that index must
    // change.
    const Case cases[] = {
        {"a plain chart loses nothing", chart_space_xml(family_xml("barChart", "", two)), {}},
        {"a combination", chart_space_xml(family_xml("barChart", "", two) + family_xml("lineChart", "", two)),
         {"graphique combiné : seule la première famille est importée"}},
        {"a combination with a family not drawn",
         chart_space_xml(family_xml("radarChart", "", two) + family_xml("areaChart", "", two)),
         {"graphique combiné : seule la première famille est importée"}},
        {"100 % stacking", chart_space_xml(family_xml("lineChart", R"(<c:grouping val="percentStacked"/>)", two)),
         {"empilement à 100 % importé comme empilement simple"}},
        {"outer category levels",
         chart_space_xml(family_xml("barChart", "",
                                    ser_xml("N",
                                            R"(<c:multiLvlStrRef><c:multiLvlStrCache><c:ptCount val="2"/>)"
                                            R"(<c:lvl>)" + pt("0", "Jan") + pt("1", "Fév") +
                                                R"(</c:lvl><c:lvl>)" + pt("0", "T1") +
                                                R"(</c:lvl></c:multiLvlStrCache></c:multiLvlStrRef>)",
                                            num_ref({"1", "2"}))),
                         false),
         {"catégories à plusieurs niveaux : seul le dernier niveau est importé"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const auto imported = read_imported(c.xml);
        // A refused chart ends the whole test here, so the cases after it are not run.
        ASSERT_TRUE(imported.has_value()) << imported.error();
        EXPECT_EQ(imported->losses, c.losses);
    }
    const auto levels = read_chart(cases[4].xml);
    ASSERT_TRUE(levels.has_value());
    // The first lvl in the XML, with Jan and Fév, is the one kept. T1 stands in the second lvl,
    // the outer one, and is dropped.
    EXPECT_EQ(levels->categories, (std::vector<std::string>{"Jan", "Fév"}));
}

TEST(ChartSpace, DateCategoriesAreWrittenByTheirNumberFormat) {
    // Gives the categories read from a numeric cache that carries a number format. root_extra is
    // placed in the chart space just before the chart element, which is where the date1904 case
    // puts its flag.
    const auto dates = [](std::string_view format, std::vector<std::string> serials, std::string_view root_extra = "") {
        std::string cache = R"(<c:numRef><c:numCache><c:formatCode>)" + std::string(format) +
                            R"(</c:formatCode><c:ptCount val=")" + std::to_string(serials.size()) + R"("/>)";
        for (std::size_t i = 0; i < serials.size(); ++i) cache += pt(std::to_string(i), serials[i]);
        cache += "</c:numCache></c:numRef>";
        std::string xml = chart_space_xml(family_xml("lineChart", "", ser_xml("N", cache, num_ref({"1"}))));
        // 9 is the length of "<c:chart>", so the tag is replaced by the extra text followed by the
        // same tag. If the tag were not found, replace would throw out_of_range and the test would
        // fail.
        xml.replace(xml.find("<c:chart>"), 9, std::string(root_extra) + "<c:chart>");
        // A refused chart gives an empty list, which matches none of the expectations below. The
        // series holds one value however many dates there are, so the two lists may differ in
        // length.
        return read_chart(xml).value_or(ChartElement{}).categories;
    };
    using List = std::vector<std::string>;
    // Serial 43831 is 1 January 2020, and 43862 is 31 days later, 1 February. The month comes
    // first and neither part is padded.
    EXPECT_EQ(dates("m/d/yyyy", {"43831", "43862"}), (List{"1/1/2020", "2/1/2020"}));
    // The backslash makes the hyphen a literal character and does not appear in the result.
    EXPECT_EQ(dates("mmm\\-yy", {"43831"}), (List{"Jan-20"}));
    // 44000 is 169 days after 43831, which is 18 June in the leap year 2020. The fraction, a time
    // of day, is dropped, and so is the locale prefix in brackets.
    EXPECT_EQ(dates("[$-409]mmmm d, yyyy", {"44000.75"}), (List{"June 18, 2020"}));
    EXPECT_EQ(dates("dddd dd/mm", {"43831"}), (List{"Wednesday 01/01"}));
    // The quoted T is a literal even though letters otherwise stand for date parts. Serial 60 is
    // the 29 February 1900 that spreadsheets count although it never existed: it must still read
    // as month 2, with 59 before it in February and 61 in March.
    EXPECT_EQ(dates("\"T\"m yyyy", {"61", "59", "60", "1"}), (List{"T3 1900", "T2 1900", "T2 1900", "T1 1900"}));
    // With the 1904 date system serial 0 is a real day, 1 January 1904.
    EXPECT_EQ(dates("d mmm yyyy", {"0"}, R"(<c:date1904 val="1"/>)"), (List{"1 Jan 1904"}));
    EXPECT_EQ(dates("General", {"43831"}), (List{"43831"})) << "numbers stay numbers";
    EXPECT_EQ(dates("0.0", {"43831"}), (List{"43831"}));
    // A text, a negative number and a number far past any calendar year each keep their cached
    // text, so one bad cell does not cost the chart its categories.
    EXPECT_EQ(dates("yyyy", {"x", "-1", "1e9"}), (List{"x", "-1", "1e9"})) << "cells that are no date stay";
}

// Calls grouping_stacking directly on a family element, without a chart around it. The value is
// matched with its exact case, so "Stacked" gives None, as do a grouping without val and a family
// without grouping.
TEST(ChartSpace, GroupingGivesStacking) {
    struct Case {
        const char* grouping;
        chart::Stacking expected;
    };
    const Case cases[] = {
        {R"(<c:grouping val="stacked"/>)", chart::Stacking::Stacked},
        {R"(<c:grouping val="percentStacked"/>)", chart::Stacking::Stacked},
        {R"(<c:grouping val="clustered"/>)", chart::Stacking::None},
        {R"(<c:grouping val="Stacked"/>)", chart::Stacking::None},
        {R"(<c:grouping/>)", chart::Stacking::None},
        {"", chart::Stacking::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grouping);
        const xml::Document document =
            parsed(R"(<c:barChart xmlns:c="urn:c">)" + std::string(c.grouping) + "</c:barChart>");
        EXPECT_EQ(grouping_stacking(document.document_element()), c.expected);
    }
}

// The cells of one cache element written in full.
std::expected<std::vector<std::string>, BudgetSpent> cells_of(std::string_view cache,
                                                              std::uint64_t cells = default_budget) {
    // The cache element is the root of its own small document, so indexed_cells gets it directly.
    // The error stays BudgetSpent here and is not turned into a refusal text as it is for a whole
    // chart.
    const xml::Document document = parsed(cache);
    CellBudget budget{cells};
    return indexed_cells(document.document_element(), budget);
}

// Declares the prefix c on the cache element, since no chart space surrounds it to do so.
std::string cache_of(std::string_view inner) {
    return R"(<c:strCache xmlns:c="urn:c">)" + std::string(inner) + "</c:strCache>";
}

TEST(ChartSpace, IndexedCells) {
    struct Case {
        const char* label;
        std::string cache;
        std::vector<std::string> expected;
    };
    // The length is the larger of the count and the highest index plus one: a count of 3 with a
    // point at 1 gives three cells, a count of 1 with a point at 2 also gives three. In the index
    // case, "+1" is accepted and lands in cell 1, while the other five points are dropped. Cell 0
    // must stay empty there: a reader that trimmed blanks or stopped at the x of "0x1" would fill
    // it.
    const Case cases[] = {
        {"points in order", cache_of(R"(<c:ptCount val="2"/>)" + pt("0", "a") + pt("1", "b")), {"a", "b"}},
        {"a count larger than the points", cache_of(R"(<c:ptCount val="3"/>)" + pt("1", "b")), {"", "b", ""}},
        {"a point past the count lengthens the list",
         cache_of(R"(<c:ptCount val="1"/>)" + pt("2", "c")),
         {"", "", "c"}},
        {"no count", cache_of(pt("1", "b")), {"", "b"}},
        {"an unreadable count", cache_of(R"(<c:ptCount val="-2"/>)" + pt("0", "a")), {"a"}},
        {"a later point replaces an earlier one", cache_of(pt("0", "a") + pt("0", "z")), {"z"}},
        {"indexes: an optional plus, then digits",
         cache_of(R"(<c:ptCount val="2"/>)" + pt("+1", "plus") + pt("-1", "minus") + pt("1.0", "point") +
                  pt(" 0", "space") + pt("", "empty") + pt("0x1", "hex")),
         {"", "plus"}},
        {"a point without v is empty", cache_of(R"(<c:ptCount val="1"/><c:pt idx="0"/>)"), {""}},
        {"texts kept as written", cache_of(pt("0", "  Nord  ")), {"  Nord  "}},
        {"only pt children count", cache_of(R"(<c:extLst><c:pt idx="3"><c:v>x</c:v></c:pt></c:extLst>)"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(cells_of(c.cache), c.expected);
    }
}

TEST(ChartSpace, CachedListsStopAtOneHundredThousandCells) {
    // This is 2^64 - 1. Adding one to it to get a list length would wrap to 0 in 64 bits, and the
    // list would then look short instead of too long.
    const std::string huge_index = "18446744073709551615";
    const std::string past_64_bits = "99999999999999999999999";
    struct Case {
        const char* label;
        std::string cache;
        std::size_t set_index;  // where the one point lands
    };
    // A point past the cap still stretches the list to its full length, but its text is not
    // stored: "+2" with the huge index gives 100 000 cells with "x" in cell 2. The last case takes
    // both sides of the limit, index 99999 kept and 100000 dropped.
    const Case cases[] = {
        {"a count of a million", cache_of(R"(<c:ptCount val="1000000"/>)" + pt("5", "x")), 5},
        {"a count past 64 bits", cache_of(R"(<c:ptCount val=")" + past_64_bits + R"("/>)" + pt("5", "x")), 5},
        {"the largest 64-bit index does not wrap", cache_of(pt("+2", "x") + pt(huge_index, "dropped")), 2},
        {"an index past 64 bits", cache_of(pt("2", "x") + pt(past_64_bits, "dropped")), 2},
        {"the last index kept", cache_of(pt("99999", "x") + pt("100000", "dropped")), 99'999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const auto cells = cells_of(c.cache);
        ASSERT_TRUE(cells.has_value());
        // Ends the test on a wrong size, so that the lookup by set_index below stays within the
        // vector.
        ASSERT_EQ(cells->size(), max_cached_cells);
        // All cells but one are empty, which also shows that "dropped" was not written into some
        // other cell.
        EXPECT_EQ(std::ranges::count(*cells, ""), std::ptrdiff_t(max_cached_cells - 1));
        EXPECT_EQ((*cells)[c.set_index], "x");
    }

    // The same cap seen through a whole chart: a count of a million gives a series of 100 000
    // values.
    const auto values = read_chart(chart_space_xml(family_xml(
        "barChart", "",
        ser_xml("N", "",
                R"(<c:numRef><c:numCache><c:ptCount val="1000000"/>)" + pt("0", "1") + "</c:numCache></c:numRef>"))));
    ASSERT_TRUE(values.has_value()) << values.error();
    EXPECT_EQ(values->series[0].values.size(), max_cached_cells);
}

TEST(ChartSpace, TheBudgetIsChargedForEveryListAndSeries) {
    // Each cached list costs its length, each series series_cells more, each
    // slice of a pie as much, since it becomes a series.
    CellBudget budget{100};
    // A count without points is enough to be charged, since the cost follows the length of the
    // list and not the number of points written.
    const xml::Document list = parsed(cache_of(R"(<c:ptCount val="40"/>)"));
    EXPECT_TRUE(indexed_cells(list.document_element(), budget).has_value());
    EXPECT_EQ(budget.left, 60u);
    EXPECT_TRUE(indexed_cells(list.document_element(), budget).has_value());
    EXPECT_EQ(budget.left, 20u);
    // The third list needs 40 cells and 20 are left. The charge is compared with the rest before
    // anything is taken, so the budget keeps its 20 and does not wrap below zero.
    EXPECT_EQ(indexed_cells(list.document_element(), budget), std::unexpected(BudgetSpent{}));
    EXPECT_EQ(budget.left, 20u) << "a refused list takes nothing";

    const xml::Document bars = parsed(chart_space_xml(
        family_xml("barChart", "",
                   ser_xml("A", str_ref({"x", "y"}), num_ref({"1", "2"})) + ser_xml("B", "", num_ref({"3", "4"})))));
    // Term by term: series A with its two categories and two values, then series B, which has no
    // categories, with its two values. Ending at exactly 0 below shows that nothing else is
    // charged.
    CellBudget exact{series_cells + 2 + 2 + series_cells + 2};
    EXPECT_TRUE(from_chart_space(bars.document_element(), exact).has_value());
    EXPECT_EQ(exact.left, 0u);
    // One cell fewer and the whole chart is refused; it is not imported with a series missing. The
    // spent budget comes out as the refusal for unreadable data.
    CellBudget short_by_one{series_cells + 2 + 2 + series_cells + 2 - 1};
    EXPECT_EQ(from_chart_space(bars.document_element(), short_by_one),
              std::unexpected(ChartRefused{"données de graphique illisibles"}));

    const xml::Document scatter = parsed(
        chart_space_xml(family_xml("scatterChart", "", scatter_ser_xml("S", num_ref({"1", "2"}), num_ref({"3"})))));
    // The x list costs 2 and the y list 1. Both are paid in full although they make a single
    // point.
    CellBudget scatter_exact{series_cells + 2 + 1};
    EXPECT_TRUE(from_chart_space(scatter.document_element(), scatter_exact).has_value());
    CellBudget scatter_short{series_cells + 2};
    EXPECT_FALSE(from_chart_space(scatter.document_element(), scatter_short).has_value());

    // Empty series cost each its share, so a million of them stay bounded too.
    std::string empty_series;
    for (int i = 0; i < 1000; ++i) empty_series += "<c:ser/>";
    const xml::Document many = parsed(chart_space_xml(family_xml("lineChart", "", empty_series)));
    // One cell short of a thousand shares. The reason must be the spent budget and not the missing
    // data, so the series are charged before the chart is judged to be empty.
    CellBudget few{1000 * series_cells - 1};
    EXPECT_EQ(from_chart_space(many.document_element(), few),
              std::unexpected(ChartRefused{"données de graphique illisibles"}));

    // A pie's 40 slices become 40 series.
    const xml::Document pie = parsed(chart_space_xml(
        family_xml("pieChart", "", ser_xml("P", "", num_ref(std::vector<std::string>(40, "1"))))));
    // The series pays its share and its 40 values as in any family, then each slice pays a further
    // share for the series it becomes.
    CellBudget whole_pie{series_cells + 40 + 40 * series_cells};
    EXPECT_TRUE(from_chart_space(pie.document_element(), whole_pie).has_value());
    EXPECT_EQ(whole_pie.left, 0u);
    // With one cell missing, the last slice can no longer be paid for and the pie is refused.
    CellBudget pie_short{series_cells + 40 + 40 * series_cells - 1};
    EXPECT_FALSE(from_chart_space(pie.document_element(), pie_short).has_value());
}

// The caller owns the budget and passes the same one to each chart, so the limit holds for the
// charts together and not for each alone.
TEST(ChartSpace, ChartsShareOneBudget) {
    // Three charts of one series of 100 000 values under 250 000 cells: the third
    // does not fit, a smaller fourth still does.
    const auto series_of = [](std::size_t count) {
        return chart_space_xml(family_xml("barChart", "",
                                          ser_xml("N", "",
                                                  R"(<c:numRef><c:numCache><c:ptCount val=")" + std::to_string(count) +
                                                      R"("/></c:numCache></c:numRef>)")));
    };
    const xml::Document large = parsed(series_of(100'000));
    const xml::Document small = parsed(series_of(10));
    CellBudget budget{250'000};
    EXPECT_TRUE(from_chart_space(large.document_element(), budget).has_value());
    EXPECT_TRUE(from_chart_space(large.document_element(), budget).has_value());
    // Two charts took 200 000 cells and two series shares, so fewer than 50 000 are left for a
    // list of 100 000.
    EXPECT_EQ(from_chart_space(large.document_element(), budget),
              std::unexpected(ChartRefused{"données de graphique illisibles"}));
    // The refusal does not use up what is left, so 10 cells and one series share can still be
    // paid.
    EXPECT_TRUE(from_chart_space(small.document_element(), budget).has_value());
}

TEST(ChartSpace, AForgedPartIsRefusedWithinBoundedMemory) {
    // 2 000 series asking for 100 000 cells each: 2·10^8 cells from about 200 KiB.
    std::string series;
    for (int i = 0; i < 2000; ++i) {
        series +=
            R"(<c:ser><c:val><c:numRef><c:numCache><c:ptCount val="100000"/></c:numCache></c:numRef></c:val></c:ser>)";
    }
    const std::string text = chart_space_xml(family_xml("barChart", "", series));
    // Keeps the premise true: the input itself is small, so a large growth in memory could come
    // only from the cells it asks for.
    EXPECT_LT(text.size(), std::size_t(256) << 10);
    const xml::Document document = parsed(text);
    // Declared outside the measured lambda so that the refusal can be checked afterwards. The
    // document is parsed before the measurement too, so its memory is not counted.
    std::expected<ImportedChart, ChartRefused> result;
    const std::uint64_t growth = brivane::test::peak_growth([&] {
        // Fifty such series ask for 5 000 000 cells in values alone, the whole budget, so the
        // reader gives up long before the two thousandth.
        CellBudget budget{default_budget};
        result = from_chart_space(document.document_element(), budget);
    });
    EXPECT_EQ(result, std::unexpected(ChartRefused{"données de graphique illisibles"}));
    // The budget's 5·10^6 cells as numbers: 40 MB, with room for the sanitizers.
    EXPECT_LT(growth, std::uint64_t(96) << 20);
}

}  // namespace
}  // namespace brivane::interop::read
