// How chart parts are drawn, read into the chart element's own fields: series
// colours, lines and markers, axes, legend, value labels, text size and title,
// the automatic start of value axes, scatter lines, and one loss per chart for
// what the deck cannot show.

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-interop/src/pptx/chart/chart_space.hpp"
#include "brivane-interop/src/pptx/read/lookup.hpp"
#include "brivane-interop/src/pptx/xml/parse.hpp"
#include "brivane-interop/tests/chart_test_support.hpp"

namespace brivane::interop::read {
namespace {

using chart::ChartElement;
using chart::ChartKind;
using test::chart_xml::num_ref;
using test::chart_xml::str_ref;

// Unpacks 0xRRGGBB: each cast keeps the low eight bits, so 0x4472C4 >> 8 is 0x4472 and gives green
// 0x72. Alpha is fixed at 255.
Color opaque(std::uint32_t hex) { return {std::uint8_t(hex >> 16), std::uint8_t(hex >> 8), std::uint8_t(hex), 255}; }

// Six distinct colours, so an expected value tells which accent was taken. Tests index this array
// by the series' idx, from 0. Changing the second one also changes the darkened colour written out
// by hand in the first test.
const std::array<std::optional<Color>, 6> accents = {opaque(0x4472C4), opaque(0xED7D31), opaque(0xA5A5A5),
                                                     opaque(0xFFC000), opaque(0x5B9BD5), opaque(0x70AD47)};

// Plain sRGB colours, the six accents above, two slide units a point.
ChartTheme test_theme() {
    // Only an srgbClr child is understood; a scheme colour gives none. `node` is thus the element
    // around the colour, such as the a:solidFill that fill() writes.
    return ChartTheme{.color_of = [](xml::Node node) -> std::optional<Color> {
                          const std::optional<std::string_view> hex = attr(child(node, "srgbClr"), "val");
                          return hex ? Color::from_hex(*hex) : std::nullopt;
                      },
                      .accents = accents,
                      .scale = 2};
}

std::string fill(std::string_view hex) { return R"(<a:solidFill><a:srgbClr val=")" + std::string(hex) + R"("/></a:solidFill>)"; }

// A series of `idx` holding `inner` (spPr, marker, dLbls…) and the values.
std::string ser(int idx, std::string_view inner, const std::vector<std::string>& values = {"40", "50", "60"}) {
    // The name is one higher than idx: ser(7, "") is "S8". There are always three categories, even
    // when `values` holds one or two. The values are texts, so that a test decides the very digits
    // written, "2.25" for instance.
    return R"(<c:ser><c:idx val=")" + std::to_string(idx) + R"("/><c:order val=")" + std::to_string(idx) +
           R"("/><c:tx><c:v>S)" + std::to_string(idx + 1) + "</c:v></c:tx>" + std::string(inner) + "<c:cat>" +
           str_ref({"A", "B", "C"}) + "</c:cat><c:val>" + num_ref(values) + "</c:val></c:ser>";
}

// A chart part: `chart` inside c:chart (plot area, legend, title), `root` before it.
std::string space(std::string_view chart, std::string_view root = "") {
    // Short made-up URIs do, since readers match by local name and check no namespace. `root`
    // carries what belongs to the whole chart space, such as c:style or c:txPr.
    return R"(<c:chartSpace xmlns:c="urn:c" xmlns:a="urn:a">)" + std::string(root) + "<c:chart>" + std::string(chart) +
           "</c:chart></c:chartSpace>";
}

// A plot area of `family` (its element name) holding `inner`, over axes 1 and 2.
std::string plot(std::string_view family, std::string_view inner, std::string_view axes = "") {
    // The family always refers to axis ids 1 and 2, so `axes`, when given, has to define those
    // two. When it is empty, a bare category axis 1 and value axis 2 are written.
    return "<c:plotArea><c:" + std::string(family) + ">" + std::string(inner) +
           R"(<c:axId val="1"/><c:axId val="2"/></c:)" + std::string(family) + ">" +
           (axes.empty() ? R"(<c:catAx><c:axId val="1"/></c:catAx><c:valAx><c:axId val="2"/></c:valAx>)"
                         : std::string(axes)) +
           "</c:plotArea>";
}

// Takes a text through parse and from_chart_space, with a limit of 1 MiB (1 << 20) and a budget of
// a million. The checks are EXPECT because ASSERT needs a function returning void; after a failure
// the caller gets an empty ImportedChart and its own checks go on. `document` has to live through
// the import, as it owns the nodes being read.
ImportedChart imported(std::string_view text) {
    auto document = xml::parse("chart.xml", text, std::size_t(1) << 20);
    EXPECT_TRUE(document.has_value());
    if (!document) return {};
    CellBudget budget{1'000'000};
    auto chart = from_chart_space(document->document_element(), budget, test_theme());
    EXPECT_TRUE(chart.has_value()) << (chart ? "" : chart.error().reason);
    return chart ? std::move(*chart) : ImportedChart{};
}

TEST(ChartLook, SeriesTakeTheirOwnFillElseTheStylesAutomaticColour) {
    const ImportedChart bars = imported(space(plot("barChart", R"(<c:gapWidth val="50"/>)" +
                                                                   ser(0, "<c:spPr>" + fill("FF0000") + "</c:spPr>") +
                                                                   ser(1, "") + ser(7, ""))));
    ASSERT_EQ(bars.chart.series.size(), 3u);
    EXPECT_EQ(bars.chart.series[0].color, opaque(0xFF0000));
    EXPECT_EQ(bars.chart.series[1].color, accents[1]) << "the second accent, by its idx";
    // The automatic colour goes by c:idx, not by position: this third series has idx 7, and 7
    // modulo six accents is 1, the second accent, 0xED7D31. The darker round keeps 60 % of each
    // channel: 237, 125 and 49 become 142, 75 and 29, which is 0x8E4B1D.
    EXPECT_EQ(bars.chart.series[2].color, opaque(0x8E4B1D)) << "the second round of accents is darker";
    // gapWidth is a percentage of one bar's width: 50 leaves half a bar between groups, so three
    // bars fill 3 of 3.5 widths, about 0.857.
    EXPECT_DOUBLE_EQ(bars.chart.bar_width_ratio, 3 / 3.5) << "three bars and half a bar's gap";

    // Style 3 is the first accent's shades, dark to light.
    const ImportedChart shades = imported(space(plot("barChart", ser(0, "") + ser(1, "") + ser(2, "")),
                                                R"(<c:style val="3"/>)"));
    ASSERT_EQ(shades.chart.series.size(), 3u);
    EXPECT_EQ(shades.chart.series[1].color, accents[0]);
    // With three series the accent itself falls in the middle. The outer two are only compared by
    // the sum of their channels with the accent's 378 (68 + 114 + 196), which leaves their exact
    // shades open.
    const auto sum = [](Color c) { return int(c.r) + c.g + c.b; };
    EXPECT_LT(sum(*shades.chart.series[0].color), sum(*accents[0]));
    EXPECT_GT(sum(*shades.chart.series[2].color), sum(*accents[0]));
}

TEST(ChartLook, LinesKeepTheirWidthDashesAndMarkers) {
    // Line widths are in EMU, 12700 to a point: 38100 is 3 points, and the theme's scale of 2
    // makes 6 units. The second line names a dash but neither width nor colour, so it gets 2.25
    // points, 4.5 units, and the accent of its idx. Marker sizes are points too: 7 becomes 14.
    const ImportedChart lines = imported(space(plot(
        "lineChart", R"(<c:marker val="1"/>)" +
                         ser(0, R"(<c:spPr><a:ln w="38100">)" + fill("00FF00") +
                                    R"(<a:prstDash val="dash"/></a:ln></c:spPr><c:marker><c:symbol val="none"/></c:marker>)") +
                         ser(1, R"(<c:spPr><a:ln><a:prstDash val="sysDot"/></a:ln></c:spPr><c:marker><c:symbol val="circle"/><c:size val="7"/></c:marker>)"))));
    ASSERT_EQ(lines.chart.series.size(), 2u);
    const chart::Serie& dashed = lines.chart.series[0];
    EXPECT_EQ(dashed.color, opaque(0x00FF00));
    EXPECT_DOUBLE_EQ(dashed.stroke_width, 6) << "3 points at two units a point";
    EXPECT_EQ(dashed.dash, chart::Dash::Dashed);
    EXPECT_FALSE(dashed.points_visible);
    const chart::Serie& dotted = lines.chart.series[1];
    EXPECT_EQ(dotted.color, accents[1]);
    EXPECT_DOUBLE_EQ(dotted.stroke_width, 4.5) << "2.25 points when the line names no width";
    EXPECT_EQ(dotted.dash, chart::Dash::Dotted);
    EXPECT_TRUE(dotted.points_visible);
    EXPECT_DOUBLE_EQ(dotted.point_size, 14);
}

TEST(ChartLook, PieSlicesTakeTheirPointsColoursElseTheAccentsInTurn) {
    // One series of three values comes in as three series, one per slice. The c:dPt with idx 1
    // paints the second slice only, and the others take the accent of their own position: the
    // third is accents[2], not the next unused one. The plot area is written out here because
    // plot() always adds axes.
    const ImportedChart pie = imported(space(
        "<c:plotArea><c:pieChart><c:varyColors val=\"1\"/>" +
        ser(0, R"(<c:dPt><c:idx val="1"/><c:spPr>)" + fill("123456") + "</c:spPr></c:dPt>") +
        "</c:pieChart></c:plotArea>"));
    ASSERT_EQ(pie.chart.series.size(), 3u);
    EXPECT_EQ(pie.chart.series[0].color, accents[0]);
    EXPECT_EQ(pie.chart.series[1].color, opaque(0x123456));
    EXPECT_EQ(pie.chart.series[2].color, accents[2]);
}

TEST(ChartLook, AxesLegendAndTextSize) {
    // The file gives c:max before c:min, while the chart::Axis values expected below run visible,
    // title, min, max, grid, grid colour. A c:delete of "1" hides an axis; "0" keeps it.
    const std::string axes =
        R"(<c:catAx><c:axId val="1"/><c:delete val="1"/></c:catAx>)"
        R"(<c:valAx><c:axId val="2"/><c:scaling><c:max val="80"/><c:min val="-10"/></c:scaling><c:delete val="0"/>)"
        R"(<c:majorGridlines/><c:title><c:tx><c:rich><a:p><a:r><a:t>Ventes</a:t></a:r></a:p></c:rich></c:tx></c:title>)"
        R"(</c:valAx>)";
    const ImportedChart chart = imported(space(plot("barChart", ser(0, "") + ser(1, ""), axes) +
                                                   R"(<c:legend><c:legendPos val="b"/></c:legend>)",
                                               R"(<c:txPr><a:p><a:pPr><a:defRPr sz="1400"/></a:pPr></a:p></c:txPr>)"));
    EXPECT_EQ(chart.chart.axis_x, (chart::Axis{false, std::nullopt, std::nullopt, std::nullopt, false, std::nullopt}));
    EXPECT_EQ(chart.chart.axis_y, (chart::Axis{true, "Ventes", -10.0, 80.0, true, std::nullopt}));
    EXPECT_EQ(chart.chart.legend, (chart::Legend{true, chart::LegendPosition::Bottom}));
    // Text sizes are in hundredths of a point: 1400 is 14 points, which the scale of 2 makes 28
    // units.
    EXPECT_FLOAT_EQ(chart.chart.label_size, 28) << "14 points";
    EXPECT_TRUE(chart.losses.empty());

    const ImportedChart bare = imported(space(plot("barChart", ser(0, ""))));
    EXPECT_FALSE(bare.chart.legend.visible) << "no legend element, no legend";
    EXPECT_FALSE(bare.chart.axis_y.grid);
    EXPECT_FLOAT_EQ(bare.chart.label_size, 20) << "the format's 10 points";

    // A legend on the left comes in on the right, and the loss names its side. Two series are
    // needed here, or the single-series loss would join the list.
    const ImportedChart left =
        imported(space(plot("barChart", ser(0, "") + ser(1, "")) + R"(<c:legend><c:legendPos val="l"/></c:legend>)"));
    EXPECT_EQ(left.chart.legend, (chart::Legend{true, chart::LegendPosition::Right}));
    EXPECT_EQ(left.losses, std::vector<std::string>{"mise en forme du graphique non portée : côté de la légende"});

    const ImportedChart single = imported(space(plot("barChart", ser(0, "")) + R"(<c:legend/>)"));
    EXPECT_TRUE(single.chart.legend.visible);
    EXPECT_EQ(single.losses, std::vector<std::string>{"mise en forme du graphique non portée : légende d'une seule série"})
        << "the deck shows a legend from two series on";
}

TEST(ChartLook, GridlinesKeepTheirColourAndAxesWithoutLabelsHide) {
    // A tick label position of "none" hides the axis although the file does not delete it. The
    // gridline's colour is the fill of its a:ln, not of the c:spPr itself.
    const std::string axes =
        R"(<c:catAx><c:axId val="1"/><c:tickLblPos val="none"/></c:catAx>)"
        R"(<c:valAx><c:axId val="2"/><c:majorGridlines><c:spPr><a:ln w="12700">)" + fill("888888") +
        R"(</a:ln></c:spPr></c:majorGridlines><c:tickLblPos val="nextTo"/></c:valAx>)";
    const ImportedChart chart = imported(space(plot("barChart", ser(0, ""), axes)));
    EXPECT_FALSE(chart.chart.axis_x.visible) << "no tick labels";
    EXPECT_TRUE(chart.chart.axis_y.visible);
    EXPECT_TRUE(chart.chart.axis_y.grid);
    EXPECT_EQ(chart.chart.axis_y.grid_color, opaque(0x888888));

    const std::string hidden = R"(<c:catAx><c:axId val="1"/></c:catAx><c:valAx><c:axId val="2"/><c:majorGridlines>)"
                               R"(<c:spPr><a:ln><a:noFill/></a:ln></c:spPr></c:majorGridlines></c:valAx>)";
    EXPECT_FALSE(imported(space(plot("barChart", ser(0, ""), hidden))).chart.axis_y.grid) << "an unseen line";
    // Cuts `hidden` just before its gridlines, which keeps the category axis and the opening of
    // the value axis, then closes the latter after a c:majorGridlines without any style. The
    // search text has to go on matching the string above: were it not found, substr would keep the
    // whole of it, hidden line included.
    const ImportedChart plain = imported(space(plot("barChart", ser(0, ""), hidden.substr(0, hidden.find("<c:major")) +
                                                                            "<c:majorGridlines/></c:valAx>")));
    EXPECT_TRUE(plain.chart.axis_y.grid);
    EXPECT_EQ(plain.chart.axis_y.grid_color, std::nullopt) << "the painter's own grey";
}

// Horizontal bars show the category axis on the left, where the deck shows axis_y's
// labels and title, and the values below, with axis_x's; the scale stays axis_y's.
TEST(ChartLook, HorizontalBarsHoldEachAxisWhereItIsShown) {
    const std::string axes =
        R"(<c:catAx><c:axId val="1"/><c:delete val="1"/></c:catAx>)"
        R"(<c:valAx><c:axId val="2"/><c:scaling><c:max val="80"/></c:scaling><c:majorGridlines/>)"
        R"(<c:title><c:tx><c:rich><a:p><a:r><a:t>Ventes</a:t></a:r></a:p></c:rich></c:tx></c:title></c:valAx>)";
    // The barDir of "bar" causes the exchange: the deleted category axis shows in axis_y.visible
    // and the value axis's title in axis_x, while the bound of 80 and the gridlines stay on
    // axis_y. Exchanging the two axes whole would carry the bound along and fail here.
    const ImportedChart chart = imported(space(plot("barChart", R"(<c:barDir val="bar"/>)" + ser(0, ""), axes)));
    EXPECT_FALSE(chart.chart.axis_y.visible) << "the deleted categories";
    EXPECT_EQ(chart.chart.axis_y.title, std::nullopt);
    EXPECT_EQ(chart.chart.axis_y.max, 80.0);
    EXPECT_TRUE(chart.chart.axis_y.grid);
    EXPECT_TRUE(chart.chart.axis_x.visible);
    EXPECT_EQ(chart.chart.axis_x.title, "Ventes");
}

TEST(ChartLook, BarsTakeTheColourAllTheirPointsShare) {
    const auto point = [](int idx, std::string_view hex) {
        return R"(<c:dPt><c:idx val=")" + std::to_string(idx) + R"("/><c:spPr>)" + fill(hex) + "</c:spPr></c:dPt>";
    };
    const std::string own = "<c:spPr>" + fill("2499BE") + "</c:spPr>";
    // All three points of the series are white, so white replaces the series' own 2499BE and
    // nothing is lost.
    const ImportedChart white =
        imported(space(plot("barChart", ser(0, own + point(0, "FFFFFF") + point(1, "FFFFFF") + point(2, "FFFFFF")))));
    ASSERT_EQ(white.chart.series.size(), 1u);
    EXPECT_EQ(white.chart.series[0].color, opaque(0xFFFFFF));
    EXPECT_TRUE(white.losses.empty());

    // Two ways of not sharing a colour: only two of the three points are painted, or all three are
    // and one differs. Either way one colour cannot stand for the whole series.
    const std::string mixed[] = {point(0, "FFFFFF") + point(1, "FFFFFF"),
                                 point(0, "FFFFFF") + point(1, "000000") + point(2, "FFFFFF")};
    for (const std::string& points : mixed) {
        const ImportedChart chart = imported(space(plot("barChart", ser(0, own + points))));
        EXPECT_EQ(chart.chart.series[0].color, opaque(0x2499BE)) << "the series' own, its points' a loss";
        EXPECT_EQ(chart.losses,
                  std::vector<std::string>{"mise en forme du graphique non portée : couleurs propres à des points"});
    }
}

TEST(ChartLook, ValueLabelsFollowTheirNumberFormat) {
    struct Case {
        const char* label;
        std::string labels;
        std::vector<std::string> values;
        chart::ValueLabels expected;
        bool lost;
    };
    // The expected values run visible, decimals, text before, text after. In "[$$-409]" the
    // currency stands between the first "$" and the "-", so it is "$". General fixes no decimals:
    // 4.3 needs one, 2.25 two and 1 none, and the largest need wins. Under "0%" the value 0.5
    // keeps its one decimal, unconverted, and a loss is reported. A single point's label, hidden
    // or restyled, is a loss while the labels of the series stay visible.
    const Case cases[] = {
        {"a format of their own", R"(<c:numFmt formatCode="#,##0.0 &quot;k€&quot;" sourceLinked="0"/><c:showVal val="1"/>)",
         {"1", "2.5"}, {true, 1, "", " k€"}, false},
        {"a currency before", R"(<c:numFmt formatCode="[$$-409]0.00" sourceLinked="0"/><c:showVal val="1"/>)",
         {"1"}, {true, 2, "$", ""}, false},
        {"the values' General: the decimals they need", R"(<c:showVal val="1"/>)", {"4.3", "2.25", "1"},
         {true, 2, "", ""}, false},
        {"percentages cannot be followed", R"(<c:numFmt formatCode="0%" sourceLinked="0"/><c:showVal val="1"/>)",
         {"0.5"}, {true, 1, "", ""}, true},
        {"values not shown", R"(<c:showVal val="0"/>)", {"1.5"}, {false, 0, "", ""}, false},
        {"a point's label styled apart",
         R"(<c:dLbl><c:idx val="0"/><c:txPr><a:p/></c:txPr><c:showVal val="1"/></c:dLbl><c:showVal val="1"/>)",
         {"1"}, {true, 0, "", ""}, true},
        {"a point's label hidden", R"(<c:dLbl><c:idx val="0"/><c:delete val="1"/></c:dLbl><c:showVal val="1"/>)",
         {"1"}, {true, 0, "", ""}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const ImportedChart chart = imported(space(plot("barChart", ser(0, "<c:dLbls>" + c.labels + "</c:dLbls>", c.values))));
        EXPECT_EQ(chart.chart.value_labels, c.expected);
        // Only whether something was lost is compared here, not the wording.
        EXPECT_EQ(!chart.losses.empty(), c.lost);
    }
    // The deck draws no labels on a pie's slices.
    const ImportedChart pie = imported(space(plot("pieChart", ser(0, R"(<c:dLbls><c:showVal val="1"/></c:dLbls>)"))));
    EXPECT_EQ(pie.losses,
              std::vector<std::string>{"mise en forme du graphique non portée : étiquettes des secteurs ou des nuages de points"});
}

TEST(ChartLook, LabelsPlacedElsewhereAndAxisNumbersWithTextAreLosses) {
    struct Case {
        const char* label;
        std::string family, grouping, position;
        bool lost;
    };
    // Two places come in without loss: beyond a bar's end and above a line's point. Without
    // c:dLblPos the format's default is judged instead, and it depends on family and grouping:
    // beyond the end for clustered bars, the middle for stacked ones, the right for lines.
    const Case placed[] = {
        {"beyond a bar's end", "barChart", "clustered", R"(<c:dLblPos val="outEnd"/>)", false},
        {"a bar's, by default", "barChart", "clustered", "", false},
        {"in a bar's base", "barChart", "clustered", R"(<c:dLblPos val="inBase"/>)", true},
        {"in the middle of a stacked bar's part, by default", "barChart", "stacked", "", true},
        {"above a line's point", "lineChart", "standard", R"(<c:dLblPos val="t"/>)", false},
        {"right of a line's point, by default", "lineChart", "standard", "", true},
    };
    for (const Case& c : placed) {
        SCOPED_TRACE(c.label);
        const std::string labels = "<c:dLbls>" + c.position + R"(<c:showVal val="1"/></c:dLbls>)";
        const ImportedChart chart = imported(space(plot(
            c.family, R"(<c:barDir val="col"/><c:grouping val=")" + c.grouping + R"("/>)" + ser(0, labels))));
        // A place that cannot be kept never hides the labels: they stay visible in the cases with
        // a loss too.
        EXPECT_TRUE(chart.chart.value_labels.visible);
        EXPECT_EQ(chart.losses, c.lost ? std::vector<std::string>{"mise en forme du graphique non portée : position des étiquettes"}
                                       : std::vector<std::string>{});
    }

    struct Format {
        const char* label;
        std::string code;
        bool lost;
    };
    // Thousands separators and decimals pass; a percent sign, a currency or a unit is a loss. The
    // sourceLinked of "1" written below does not excuse a format: its code is judged all the same.
    const Format formats[] = {
        {"none", "", false},
        {"General", "General", false},
        {"thousands and decimals", "#,##0.00", false},
        {"percentages", "0%", true},
        {"a currency", "[$$-409]#,##0", true},
        {"a unit after", "0 &quot;kg&quot;", true},
    };
    for (const Format& f : formats) {
        SCOPED_TRACE(f.label);
        const std::string format = f.code.empty() ? "" : R"(<c:numFmt formatCode=")" + f.code + R"(" sourceLinked="1"/>)";
        const ImportedChart chart = imported(space(plot(
            "barChart", ser(0, ""), R"(<c:catAx><c:axId val="1"/></c:catAx><c:valAx><c:axId val="2"/>)" + format + "</c:valAx>")));
        EXPECT_EQ(chart.losses, f.lost ? std::vector<std::string>{"mise en forme du graphique non portée : format des nombres des axes"}
                                       : std::vector<std::string>{});
    }
}

TEST(ChartLook, TheTitleComesOutOfTheChart) {
    // The two paragraphs join with a line feed, and the size, weight and typeface come from the
    // a:defRPr of the first. The 2000 is 20 points and stays in points, unlike label_size, which
    // is in slide units. No colour is named, so none is expected.
    const ImportedChart titled = imported(space(
        R"(<c:title><c:tx><c:rich><a:p><a:pPr><a:defRPr sz="2000" b="0"><a:latin typeface="Georgia"/></a:defRPr>)"
        R"(</a:pPr><a:r><a:t>Bilan</a:t></a:r></a:p>)"
        R"(<a:p><a:r><a:t>2024</a:t></a:r></a:p></c:rich></c:tx></c:title>)" +
        plot("barChart", ser(0, "") + ser(1, ""))));
    EXPECT_EQ(titled.title, (ChartTitle{"Bilan\n2024", 20, false, std::nullopt, "Georgia"}));

    // An empty c:title still asks for a title, whose text then depends on the number of series:
    // the name of a single one, a prompt over two. Without the element there is no title, even
    // over one series.
    const ImportedChart named = imported(space(R"(<c:title/>)" + plot("barChart", ser(0, ""))));
    ASSERT_TRUE(named.title.has_value());
    EXPECT_EQ(named.title->text, "S1") << "a title without text over one series shows its name";
    const ImportedChart prompted = imported(space(R"(<c:title/>)" + plot("barChart", ser(0, "") + ser(1, ""))));
    ASSERT_TRUE(prompted.title.has_value());
    EXPECT_EQ(prompted.title->text, "Titre du graphique") << "over several, the prompt readers show";
    EXPECT_FALSE(imported(space(plot("barChart", ser(0, "")))).title.has_value());

    const std::string plain = R"(<c:title><c:tx><c:rich><a:p><a:r><a:t>T</a:t></a:r></a:p></c:rich></c:tx></c:title>)";
    const std::string chart_text = R"(<c:txPr><a:p><a:pPr><a:defRPr sz="1800"/></a:pPr></a:p></c:txPr>)";
    const std::string axis_text = R"(<c:catAx><c:axId val="1"/>)" + chart_text + R"(</c:catAx><c:valAx><c:axId val="2"/></c:valAx>)";
    // The chart's text is 18 points, and 18 × 1.2 is 21.6.
    EXPECT_DOUBLE_EQ(imported(space(plain + plot("barChart", ser(0, "")), chart_text)).title->points, 21.6)
        << "a fifth above the chart's text";
    // Here the 1800 stands on the category axis alone. Taken for the chart's text size it would
    // give 21.6 again; 18 is the title's size when the chart names none.
    EXPECT_DOUBLE_EQ(imported(space(plain + plot("barChart", ser(0, ""), axis_text))).title->points, 18)
        << "an axis's text size is not the chart's";
}

TEST(ChartLook, AFreeValueAxisStartsWhereTheFormatsReadersStartIt) {
    struct Case {
        const char* label;
        std::vector<std::string> values;
        std::string scaling;
        std::optional<double> min;
        std::optional<double> max;
    };
    // The spread is weighed against the largest value: 60 - 40 = 20 is more than a sixth of 60
    // (10), so the axis starts at 0, while 60 - 55 = 5 is less and leaves it free. Values all
    // below 0 mirror this, with 0 as the maximum. The last case would start at 0 by its values (20
    // against 10), but the file's own 30 wins.
    const Case cases[] = {
        {"spread over more than a sixth of the largest: from 0", {"40", "50", "60"}, "", 0.0, std::nullopt},
        {"close to each other: free", {"55", "58", "60"}, "", std::nullopt, std::nullopt},
        {"all below 0: up to 0", {"-40", "-50", "-60"}, "", std::nullopt, 0.0},
        {"either side of 0: free", {"-4", "6"}, "", std::nullopt, std::nullopt},
        {"a bound of the file's own stays", {"40", "60"}, R"(<c:scaling><c:min val="30"/></c:scaling>)", 30.0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string axes = R"(<c:catAx><c:axId val="1"/></c:catAx><c:valAx><c:axId val="2"/>)" + c.scaling +
                                 "</c:valAx>";
        const ImportedChart chart = imported(space(plot("lineChart", ser(0, "", c.values), axes)));
        EXPECT_EQ(chart.chart.axis_y.min, c.min);
        EXPECT_EQ(chart.chart.axis_y.max, c.max);
    }
}

std::string scatter_ser(int idx, const std::vector<std::string>& xs, const std::vector<std::string>& ys,
                        std::string_view inner = "") {
    // Without c:tx the series has no name in the file. `inner` takes its look, such as a c:spPr,
    // and xs and ys pair up by position.
    return R"(<c:ser><c:idx val=")" + std::to_string(idx) + R"("/>)" + std::string(inner) + "<c:xVal>" + num_ref(xs) +
           "</c:xVal><c:yVal>" + num_ref(ys) + "</c:yVal></c:ser>";
}

TEST(ChartLook, ScatterLinesComeInAsLinesWithMarkers) {
    const std::string axes = R"(<c:valAx><c:axId val="1"/><c:axPos val="b"/></c:valAx>)"
                             R"(<c:valAx><c:axId val="2"/><c:axPos val="l"/></c:valAx>)";
    // Both series share the x values 1, 2, 3, which are evenly spaced, so the cloud can become a
    // line chart with those numbers as its category texts. The y values go to `values`, and
    // `points` stays empty.
    const ImportedChart lines = imported(space(plot(
        "scatterChart", R"(<c:scatterStyle val="lineMarker"/>)" + scatter_ser(0, {"1", "2", "3"}, {"5", "7", "6"}) +
                            scatter_ser(1, {"1", "2", "3"}, {"1", "2", "3"}), axes)));
    EXPECT_EQ(lines.chart.kind, ChartKind::Lines);
    EXPECT_EQ(lines.chart.categories, (std::vector<std::string>{"1", "2", "3"}));
    ASSERT_EQ(lines.chart.series.size(), 2u);
    EXPECT_EQ(lines.chart.series[0].values, (std::vector<double>{5, 7, 6}));
    EXPECT_TRUE(lines.chart.series[0].points_visible);
    EXPECT_TRUE(lines.chart.series[0].points.empty());

    // From 1 to 2 is a step of 1, from 2 to 10 a step of 8: evenly spaced categories would
    // misplace the last point. The chart therefore stays a scatter, and its connecting lines are
    // the loss.
    const ImportedChart uneven = imported(space(plot(
        "scatterChart", R"(<c:scatterStyle val="lineMarker"/>)" + scatter_ser(0, {"1", "2", "10"}, {"5", "7", "6"}),
        axes)));
    EXPECT_EQ(uneven.chart.kind, ChartKind::Scatter);
    EXPECT_EQ(uneven.losses, std::vector<std::string>{"mise en forme du graphique non portée : lignes du nuage de points"});

    // The same uneven x values, now without a loss. The first round has the lineMarker style but a
    // line with a:noFill; the second has no c:scatterStyle and leaves the line alone, which counts
    // as markers only.
    for (const std::string& style : {std::string(R"(<c:scatterStyle val="lineMarker"/>)"), std::string()}) {
        const std::string hidden = style.empty() ? "" : R"(<c:spPr><a:ln><a:noFill/></a:ln></c:spPr>)";
        const ImportedChart points =
            imported(space(plot("scatterChart", style + scatter_ser(0, {"1", "2", "10"}, {"5", "7", "6"}, hidden), axes)));
        EXPECT_EQ(points.chart.kind, ChartKind::Scatter);
        EXPECT_TRUE(points.losses.empty()) << "markers alone, their lines hidden or the style's, are what the deck draws";
    }
}

TEST(ChartLook, WhatTheDeckCannotShowIsOneLossPerChart) {
    // Six features give one entry, joined by commas, not six entries. Their order is not the
    // file's: c:view3D comes first in the XML but third in the text. The legend is listed because
    // the chart has a single series.
    const ImportedChart chart = imported(space(
        R"(<c:view3D/>)" +
        plot("lineChart",
             ser(0, R"(<c:spPr><a:effectLst><a:outerShdw/></a:effectLst></c:spPr><c:trendline/><c:errBars/><c:smooth val="1"/>)")) +
        R"(<c:legend/>)"));
    EXPECT_EQ(chart.losses,
              std::vector<std::string>{"mise en forme du graphique non portée : courbes de tendance, barres d'erreur, 3D, "
                                       "ombres, lignes lissées, légende d'une seule série"});
}

TEST(ChartLook, ThreeDFamiliesAreDrawnFlatWithTheirLoss) {
    struct Case {
        const char* family;
        ChartKind kind;
        bool area;
    };
    // The element's name alone makes these charts 3D, as no c:view3D is written. An area chart has
    // no kind of its own: it is ChartKind::Lines with `area` set.
    const Case cases[] = {{"bar3DChart", ChartKind::Bars, false},
                          {"line3DChart", ChartKind::Lines, false},
                          {"area3DChart", ChartKind::Lines, true},
                          {"pie3DChart", ChartKind::Pie, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        const ImportedChart chart = imported(space(plot(c.family, ser(0, "") + ser(1, ""))));
        EXPECT_EQ(chart.chart.kind, c.kind);
        EXPECT_EQ(chart.chart.area, c.area);
        EXPECT_FALSE(chart.chart.series.empty());
        ASSERT_FALSE(chart.losses.empty());
        // Only the last loss is searched, and only for "3D", so other losses may stand before it.
        EXPECT_NE(chart.losses.back().find("3D"), std::string::npos) << chart.losses.back();
    }
}

// The format draws horizontal bars side by side from the first series at the
// bottom of each band, and lists the last first in its legend, as the deck does
// with its series reversed; stacked ones pile up from the first, left to right.
TEST(ChartLook, SideBySideHorizontalBarsListTheirSeriesLastFirst) {
    // The reversal moves whole series, not just their labels: S2 comes first and keeps accents[1],
    // the colour of its idx 1 and not of its new position 0, while S1 keeps its red.
    const std::string series = ser(0, "<c:spPr>" + fill("FF0000") + "</c:spPr>") + ser(1, "");
    const ImportedChart side = imported(space(plot("barChart", R"(<c:barDir val="bar"/>)" + series)));
    ASSERT_EQ(side.chart.series.size(), 2u);
    EXPECT_EQ(side.chart.series[0].label, "S2");
    EXPECT_EQ(side.chart.series[0].color, accents[1]) << "each keeps its own look";
    EXPECT_EQ(side.chart.series[1].label, "S1");
    EXPECT_EQ(side.chart.series[1].color, opaque(0xFF0000));

    // The order is reversed only for bars that are both horizontal and side by side: stacked bars
    // and columns keep the file's order. With no c:grouping, as in the first chart, bars count as
    // side by side.
    const ImportedChart stacked = imported(
        space(plot("barChart", R"(<c:barDir val="bar"/><c:grouping val="stacked"/>)" + series)));
    EXPECT_EQ(stacked.chart.series[0].label, "S1");
    const ImportedChart columns = imported(space(plot("barChart", R"(<c:barDir val="col"/>)" + series)));
    EXPECT_EQ(columns.chart.series[0].label, "S1");
}

}  // namespace
}  // namespace brivane::interop::read
