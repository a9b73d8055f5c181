// Graphic frames through the whole import: a chart frame becomes a chart element
// where the frame says, every way a frame can fail gives its one warning, hostile
// chart parts are skipped, and the cell budget holds across the charts of a package.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-core/tests/peak_memory.hpp"
#include "brivane-interop/tests/chart_test_support.hpp"
#include "brivane-interop/tests/import_test_support.hpp"

namespace brivane::interop {
namespace {

using namespace test;
using namespace test::chart_xml;

// One message serves every way a chart part can fail to be read: missing, malformed, not UTF-8,
// with a document type, too deep, over the XML limit or over the cell budget. A test that expects
// it cannot tell these causes apart by the text, so its input must have just the one flaw.
const std::string unreadable = "données de graphique illisibles, ignoré";

// A graphic frame carries its position in p:xfrm, where a shape has a:xfrm. The expected
// rectangles in the tests below are worked out from these four numbers: x 100, y 50, width 800,
// height 400.
const std::string frame_geometry = xfrm_xml(100, 50, 800, 400, "", "p:xfrm");

// The id must be one that the slide's relationships define; the default, rId2, is the one
// chart_parts ties to the chart part. The frame's name matters too, as warnings use it for their
// context.
std::string chart_frame(std::string_view name, std::string_view id = "rId2") {
    return frame_xml(name, frame_geometry, chart_data(R"( r:id=")" + std::string(id) + R"(")"));
}

// A bar chart of one series without legend: Nord 1, 2 over A, B.
const std::string bars_part = chart_space_xml(
    family_xml("barChart", R"(<c:barDir val="col"/>)", ser_xml("Nord", str_ref({"A", "B"}), num_ref({"1", "2"}))),
    false);

// That chart as the import draws it: in the theme's first accent, 10-point text
// at two units a point, no gridlines and no legend, as its part says nothing of them.
chart::ChartElement bars_chart() {
    // Fields not set here keep the defaults of ChartElement. The tests compare whole elements, so
    // a change to one of those defaults, or to what the import sets, shows up as a difference.
    chart::ChartElement chart;
    chart.categories = {"A", "B"};
    chart::Serie serie;
    serie.label = "Nord";
    serie.values = {1, 2};
    serie.color = rgb(0x4F81BD);
    chart.series = {serie};
    chart.label_size = 20;
    chart.axis_y.grid = false;
    chart.legend.visible = false;
    return chart;
}

// The basic presentation whose slide holds `tree`, with the chart part `chart`
// behind rId2; rId3 is external, rId4 names a part the package lacks.
Parts chart_parts(std::string_view tree, std::string_view chart) {
    // The slide's relationships are replaced as a whole and not added to, so the layout has to be
    // named again as rId1. A test that needs more charts must likewise write the full list anew.
    Parts parts = slide_with_tree(tree);
    parts["ppt/charts/chart1.xml"] = chart;
    parts["ppt/slides/_rels/slide1.xml.rels"] = rels_xml({
        {"rId1", "slideLayout", "../slideLayouts/slideLayout1.xml"},
        {"rId2", "chart", "../charts/chart1.xml"},
        {"rId3", "chart", "http://example.com/chart1.xml", true},
        {"rId4", "chart", "../charts/chart9.xml"},
    });
    return parts;
}

// The plain path with nothing lost: one frame gives one element with the frame's rectangle, no
// rotation, and no warning.
TEST(ImportChart, AChartFrameBecomesAChartElement) {
    const PptxImport result = imported(chart_parts(chart_frame("Ventes"), bars_part));
    EXPECT_EQ(result.report.warnings, std::vector<InteropWarning>{});
    ASSERT_EQ(result.deck.slides.size(), 1u);
    EXPECT_EQ(shown(result.deck.slides[0]), (std::vector<Shown>{{{100, 50, 800, 400, 0}, bars_chart()}}));
}

TEST(ImportChart, ATitleIsATextAboveTheChartInsideItsFrame) {
    std::string titled = bars_part;
    // Replacing zero characters inserts. The title goes just before c:autoTitleDeleted, its place
    // in the chart's order of children. bars_part must contain that element: otherwise find gives
    // npos and replace throws.
    titled.replace(titled.find("<c:autoTitleDeleted"), 0,
                   R"(<c:title><c:tx><c:rich><a:p><a:r><a:rPr sz="2000" b="1"/><a:t>Ventes</a:t></a:r></a:p>)"
                   R"(</c:rich></c:tx></c:title>)");
    const PptxImport result = imported(chart_parts(chart_frame("Ventes"), titled));
    const std::vector<Shown> elements = shown(result.deck.slides.at(0));
    ASSERT_EQ(elements.size(), 2u);
    // 20 points at two units a point: 48 units of line; above it and below, a
    // fiftieth of the frame's 400 units and 3.83 points; a fiftieth more before the chart.
    const double gap = 0.02 * 400 + 2 * 3.83;
    // The gap is 8 + 7.66 = 15.66, so the title starts at y 65.66. The size, written in hundredths
    // of a point, is 2000: 20 points, hence 40 units. The title's XML gives neither family, colour
    // nor alignment; the import supplies Calibri, black and centred.
    EXPECT_EQ(elements[0], (Shown{{100, 50 + gap, 800, 48, 0}, model::TextElement{.content = "Ventes",
                                                                                 .font_family = "Calibri",
                                                                                 .font_size = 40,
                                                                                 .weight = model::FontWeight::Bold,
                                                                                 .color = rgb(0x000000),
                                                                                 .align = model::TextAlign::Center}}));
    // The title takes 15.66 + 48 + 15.66 + 8 = 87.32 units, so the chart starts at y 137.32 and is
    // 312.68 high. Its bottom stays at 450, the bottom of the frame.
    const double taken = gap + 48 + gap + 0.02 * 400;
    EXPECT_EQ(elements[1], (Shown{{100, 50 + taken, 800, 400 - taken, 0}, bars_chart()}));
    EXPECT_TRUE(result.report.warnings.empty());
}

// The chart area's fill and border, as an Excel chart pasted onto a slide has
// them, are a rectangle over the whole frame, behind the title and the chart.
TEST(ImportChart, TheChartAreaIsARectangleBehindIt) {
    // The properties go in just before the closing tag of the chart space, which makes them those
    // of the whole chart area and not of the plot area. Each call works on a fresh copy of
    // bars_part.
    const auto with_area = [](std::string_view properties) {
        std::string part = bars_part;
        part.replace(part.find("</c:chartSpace>"), 0, "<c:spPr>" + std::string(properties) + "</c:spPr>");
        return part;
    };
    const std::string white = R"(<a:solidFill><a:srgbClr val="FFFFFF"/></a:solidFill>)";
    // A width of 12700 EMU is one point, which becomes a stroke of 2 units.
    const std::string grey_line = R"(<a:ln w="12700"><a:solidFill><a:srgbClr val="D9D9D9"/></a:solidFill></a:ln>)";
    // The border inside the frame, its outer edge on the frame's.
    const auto rectangle = [](std::optional<Color> fill, std::optional<model::Stroke> border) {
        // A stroke is centred on its shape's edge, so the shape shrinks by half the width on each
        // side. For a width of 2 the rectangle is 101, 51, 798, 398, and the stroke's outer edge
        // falls back on 100, 50, 800, 400. Without a border there is no inset.
        const double inset = border ? border->width / 2 : 0;
        return Shown{{100 + inset, 50 + inset, 800 - 2 * inset, 400 - 2 * inset, 0},
                     model::ShapeElement{.shape = {}, .fill = fill, .stroke = border}};
    };
    struct Case {
        const char* label;
        std::string properties;
        std::vector<Shown> shown;
        std::vector<InteropWarning> warnings = {};
    };
    const Shown chart{{100, 50, 800, 400, 0}, bars_chart()};
    const std::string gradient = R"(<a:gradFill><a:gsLst><a:gs pos="0"><a:srgbClr val="112233"/></a:gs>)"
                                 R"(<a:gs pos="100000"><a:srgbClr val="FFFFFF"/></a:gs></a:gsLst></a:gradFill>)";
    // The zero width is drawn at 0.75 points, 1.5 units, so that rectangle is inset by 0.75. With
    // neither fill nor border no rectangle is made at all, rather than an invisible one. The
    // gradient keeps the colour of its stop at position 0 and is the one case that warns.
    const Case cases[] = {
        {"filled and bordered", white + grey_line,
         {rectangle(rgb(0xFFFFFF), model::Stroke{rgb(0xD9D9D9), 2}), chart}},
        {"a border of the thinnest width, 0.75 points",
         R"(<a:noFill/><a:ln w="0"><a:solidFill><a:srgbClr val="D9D9D9"/></a:solidFill></a:ln>)",
         {rectangle(std::nullopt, model::Stroke{rgb(0xD9D9D9), 1.5}), chart}},
        {"neither", R"(<a:noFill/><a:ln><a:noFill/></a:ln>)", {chart}},
        {"a gradient as its first colour", gradient,
         {rectangle(rgb(0x112233), std::nullopt), chart},
         {{1, "Ventes", "mise en forme du graphique non portée : dégradés, motifs ou images"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const PptxImport result = imported(chart_parts(chart_frame("Ventes"), with_area(c.properties)));
        EXPECT_EQ(shown(result.deck.slides.at(0)), c.shown);
        EXPECT_EQ(result.report.warnings, c.warnings);
    }
}

// Three frames in one slide: one rotated and flipped, one scaled by its group, one thrown out of
// range by nested groups. The last is dropped with a warning while the other two come in.
TEST(ImportChart, FramesGoWhereTheirTransformsSay) {
    // Rotation is in 60,000ths of a degree, so 5400000 is 90 degrees. The rectangle stays the
    // unrotated one, with the angle beside it. The flip is lost with a warning and does not cost
    // the chart.
    const std::string rotated_flipped = frame_xml(
        "Tourné", xfrm_xml(100, 50, 800, 400, R"( rot="5400000" flipH="1")", "p:xfrm"), chart_data(R"( r:id="rId2")"));
    // The group maps a child space of 1 by 1 onto 2 by 2, which doubles everything inside: 100,
    // 50, 800, 400 becomes 200, 100, 1600, 800.
    const std::string in_group = group_xml(
        "Groupe",
        R"(<a:xfrm><a:off x="0" y="0"/><a:ext cx="2" cy="2"/><a:chOff x="0" y="0"/><a:chExt cx="1" cy="1"/></a:xfrm>)",
        chart_frame("Dedans"));
    std::string far_away = chart_frame("Loin");
    // Every level scales x by 9·10^18, a value that still fits a signed 64-bit integer. Over 32
    // levels the product passes 10^606, far beyond the largest double, about 1.8·10^308. Counting
    // down makes G32 the innermost group and G1 the outermost.
    for (int level = 32; level >= 1; --level) {
        far_away = group_xml(
            "G" + std::to_string(level),
            R"(<a:xfrm><a:off x="0" y="0"/><a:ext cx="9000000000000000000" cy="1"/>)"
            R"(<a:chOff x="0" y="0"/><a:chExt cx="1" cy="1"/></a:xfrm>)",
            far_away);
    }
    const PptxImport result = imported(chart_parts(rotated_flipped + in_group + far_away, bars_part));
    EXPECT_EQ(result.report.warnings, (std::vector<InteropWarning>{
                                          {1, "Tourné", "retournement (flipH/flipV) non porté, ignoré"},
                                          {1, "Loin", "géométrie hors limites, élément ignoré"},
                                      }));
    EXPECT_EQ(shown(result.deck.slides[0]),
              (std::vector<Shown>{{{100, 50, 800, 400, 90}, bars_chart()}, {{200, 100, 1600, 800, 0}, bars_chart()}}));
}

// The cases follow a frame through the import: its content, its geometry, its relationship, the
// reading of the part, then the chart in it. Each has a single flaw, and the exact list of
// warnings shows that no later step adds a second one.
TEST(ImportChart, EachFailingStepWarnsOnceAndSkipsTheFrame) {
    const std::string table =
        R"(<a:graphicData uri="http://schemas.openxmlformats.org/drawingml/2006/table"><a:tbl/></a:graphicData>)";
    const std::string diagram = R"(<a:graphicData uri="http://schemas.openxmlformats.org/drawingml/2006/diagram"/>)";
    const std::string sp_geometry = "<p:spPr>" + xfrm_xml(100, 50, 800, 400) + "</p:spPr>";
    // The root is level 1 and the loop opens levels 2 to 65. The part is well-formed and has no
    // plot area, so if the depth were accepted the message would be the one about the plot area
    // instead.
    std::string deep = "<c:chartSpace xmlns:c=\"urn:c\">";
    for (int level = 2; level <= 65; ++level) deep += "<c:x>";
    for (int level = 2; level <= 65; ++level) deep += "</c:x>";
    deep += "</c:chartSpace>";
    // The part's own XML declaration is cut off, since a document may have one only at its very
    // start. What follows the document type is the chart that imports elsewhere, and it never uses
    // the entity, so the declaration alone is what gets the part refused.
    const std::string doctype = R"(<?xml version="1.0"?><!DOCTYPE c:chartSpace [<!ENTITY a "aaaa">]>)" +
                                bars_part.substr(bars_part.find("<c:chartSpace"));
    struct Case {
        const char* label;
        std::string tree;
        std::string chart = bars_part;
        std::string message;
        std::string context = "Cadre";
    };
    // An unnamed frame is reported under its element's name, graphicFrame. An id without the r:
    // prefix counts as no relationship, even though rId2 exists, and an id the slide does not
    // define gets the same message.
    const Case cases[] = {
        {"a table", frame_xml("Cadre", frame_geometry, table), bars_part,
         "contenu graphicFrame (tableau, graphique natif...) non pris en charge, ignoré"},
        {"a diagram", frame_xml("Cadre", frame_geometry, diagram), bars_part,
         "contenu graphicFrame (tableau, graphique natif...) non pris en charge, ignoré"},
        {"no graphicData", frame_xml("Cadre", frame_geometry, ""), bars_part,
         "contenu graphicFrame (tableau, graphique natif...) non pris en charge, ignoré"},
        {"an unnamed frame", frame_xml("", frame_geometry, table), bars_part,
         "contenu graphicFrame (tableau, graphique natif...) non pris en charge, ignoré", "graphicFrame"},
        {"an xfrm only under spPr", frame_xml("Cadre", sp_geometry, chart_data(R"( r:id="rId2")")), bars_part,
         "graphique sans géométrie, ignoré"},
        {"an xfrm without ext",
         frame_xml("Cadre", R"(<p:xfrm><a:off x="0" y="0"/></p:xfrm>)", chart_data(R"( r:id="rId2")")), bars_part,
         "graphique sans géométrie, ignoré"},
        {"no r:id", frame_xml("Cadre", frame_geometry, chart_data("")), bars_part,
         "graphique sans relation vers ses données, ignoré"},
        {"an unprefixed id", frame_xml("Cadre", frame_geometry, chart_data(R"( id="rId2")")), bars_part,
         "graphique sans relation vers ses données, ignoré"},
        {"an unknown id", chart_frame("Cadre", "rId9"), bars_part,
         "graphique sans relation vers ses données, ignoré"},
        {"an external relationship", chart_frame("Cadre", "rId3"), bars_part, "graphique externe au paquet, ignoré"},
        {"a missing part", chart_frame("Cadre", "rId4"), bars_part, unreadable},
        {"a malformed part", chart_frame("Cadre"), "<c:chartSpace><c:chart>", unreadable},
        {"a part that is not UTF-8", chart_frame("Cadre"), "<c:chartSpace>\xff\xfe</c:chartSpace>", unreadable},
        {"a document type declaration", chart_frame("Cadre"), doctype, unreadable},
        {"65 levels of elements", chart_frame("Cadre"), deep, unreadable},
        {"no plot area", chart_frame("Cadre"), R"(<c:chartSpace xmlns:c="urn:c"><c:chart/></c:chartSpace>)",
         "graphique sans zone de tracé, ignoré"},
        {"a radar chart", chart_frame("Cadre"),
         chart_space_xml(family_xml("radarChart", "", ser_xml("N", std::nullopt, num_ref({"1"})))),
         "famille de graphique non prise en charge, ignoré"},
        {"no cached values", chart_frame("Cadre"),
         chart_space_xml(
             family_xml("lineChart", "", ser_xml("N", std::nullopt, "<c:numRef><c:f>S!$B$2</c:f></c:numRef>"))),
         "graphique sans données en cache, ignoré"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The rectangle comes after the frame in the tree, so it is reached only if the import
        // carries on past the failure. The single element counted below is this one, which also
        // shows that nothing of the frame is left.
        const PptxImport result = imported(
            chart_parts(c.tree + sp_xml("Après", xfrm_xml(0, 0, 10, 10) + R"(<a:prstGeom prst="rect"/>)"), c.chart));
        EXPECT_EQ(result.report.warnings, (std::vector<InteropWarning>{{1, c.context, c.message}}));
        // The slide keeps its other elements.
        ASSERT_EQ(result.deck.slides.size(), 1u);
        EXPECT_EQ(result.deck.slides[0].elements.size(), 1u);
    }
}

// A partial loss, unlike the failures above: the chart is kept and the warning says what went. The
// bar family stands first in the plot area, so it is the one imported and the line family is
// dropped.
TEST(ImportChart, WhatAChartLosesIsSaidAboutItsFrame) {
    const std::string combined =
        chart_space_xml(family_xml("barChart", "", ser_xml("N", std::nullopt, num_ref({"1"}))) +
                            family_xml("lineChart", "", ser_xml("L", std::nullopt, num_ref({"2"}))),
                        false);
    const PptxImport result = imported(chart_parts(chart_frame("Cadre"), combined));
    EXPECT_EQ(result.deck.slides.at(0).elements.size(), 1u) << "the chart still comes in";
    EXPECT_EQ(result.report.warnings, (std::vector<InteropWarning>{
                                          {1, "Cadre", "graphique combiné : seule la première famille est importée"}}));
}

TEST(ImportChart, AChartPartsOwnRelationshipsAreNeverFollowed) {
    // The chart points back at the slide, and at a workbook the package lacks.
    Parts parts = chart_parts(chart_frame("Boucle"), bars_part);
    // The chart's rId2 names a workbook while the slide's rId2 names the chart, as ids belong to
    // the part that lists them. Following these links would lead back to the slide or to a part
    // that does not exist; the result must be the same as without them.
    parts["ppt/charts/_rels/chart1.xml.rels"] =
        rels_xml({{"rId1", "slide", "../slides/slide1.xml"}, {"rId2", "package", "../embeddings/Feuille1.xlsx"}});
    const PptxImport result = imported(parts);
    EXPECT_EQ(result.report.warnings, std::vector<InteropWarning>{});
    EXPECT_EQ(shown(result.deck.slides[0]), (std::vector<Shown>{{{100, 50, 800, 400, 0}, bars_chart()}}));
}

TEST(ImportChart, APartOverTheXmlLimitIsUnreadable) {
    const std::vector<std::uint8_t> package = package_of(chart_parts(chart_frame("Gros"), bars_part));
    ImportLimits limits;
    // One byte less than the chart part puts it just over the limit.
    limits.max_xml_bytes = bars_part.size() - 1;
    // The slide itself must still fit.
    ASSERT_LT(chart_parts(chart_frame("Gros"), bars_part)["ppt/slides/slide1.xml"].size(), limits.max_xml_bytes);
    // The import as a whole must succeed: an oversized chart part costs its own frame and no more.
    const auto result = read::pptx_to_deck(package, limits);
    ASSERT_TRUE(result.has_value()) << result.error().debug();
    EXPECT_EQ(result->report.warnings, (std::vector<InteropWarning>{{1, "Gros", unreadable}}));
}

// A chart of one series asking for `count` cells.
std::string counted_part(std::size_t count) {
    // The series states a point count but has no points, so the part stays tiny whatever the
    // count. The import still makes that many values, as the sizes checked in the budget test
    // show.
    return chart_space_xml(family_xml("barChart", "",
                                      ser_xml("N", std::nullopt,
                                              R"(<c:numRef><c:numCache><c:ptCount val=")" + std::to_string(count) +
                                                  R"("/></c:numCache></c:numRef>)")),
                           false);
}

// The first two charts leave 250,000 - 200,000 = 50,000 cells. The third asks for 100,000 and is
// skipped without using up the rest, so the fourth's 10 still fit. The first three frames share
// one chart part, and the budget is charged for each frame, not once for the part.
TEST(ImportChart, ChartsShareTheImportsCellBudget) {
    // Three charts of 100 000 cells under 250 000: the third is skipped, the small
    // fourth still fits in what is left.
    Parts parts =
        chart_parts(chart_frame("Un") + chart_frame("Deux") + chart_frame("Trois") + chart_frame("Quatre", "rId5"),
                    counted_part(100'000));
    parts["ppt/charts/chart2.xml"] = counted_part(10);
    parts["ppt/slides/_rels/slide1.xml.rels"] = rels_xml({
        {"rId1", "slideLayout", "../slideLayouts/slideLayout1.xml"},
        {"rId2", "chart", "../charts/chart1.xml"},
        {"rId5", "chart", "../charts/chart2.xml"},
    });
    ImportLimits limits;
    limits.document.max_chart_cells = 250'000;
    const auto result = read::pptx_to_deck(package_of(parts), limits);
    ASSERT_TRUE(result.has_value()) << result.error().debug();
    EXPECT_EQ(result->report.warnings, (std::vector<InteropWarning>{{1, "Trois", unreadable}}));
    ASSERT_EQ(result->deck.slides[0].elements.size(), 3u);
    // The index is that of the element and not of the frame: the skipped third frame leaves no
    // element, so the fourth frame's chart is element 2. std::get throws if an element is of
    // another kind.
    const auto values = [&](std::size_t i) {
        const auto& kind = std::get<model::KnownElementKind>(result->deck.slides[0].elements[i].kind);
        return std::get<Box<chart::ChartElement>>(kind)->series[0].values.size();
    };
    EXPECT_EQ(values(0), 100'000u);
    EXPECT_EQ(values(1), 100'000u);
    EXPECT_EQ(values(2), 10u);
}

// Stored as doubles, the cells would take 1.6 GB. The chart has to be given up before such an
// amount is allocated, not after.
TEST(ImportChart, AForgedChartIsSkippedWithinBoundedMemory) {
    // 2 000 series of 100 000 cells each: 2·10^8 cells asked by about 200 KiB.
    std::string series;
    for (int i = 0; i < 2000; ++i) {
        series +=
            R"(<c:ser><c:val><c:numRef><c:numCache><c:ptCount val="100000"/></c:numCache></c:numRef></c:val></c:ser>)";
    }
    // The package is built before the measurement starts, so its own bytes do not count towards
    // the growth.
    const std::vector<std::uint8_t> package =
        package_of(chart_parts(chart_frame("Bombe"), chart_space_xml(family_xml("barChart", "", series))));
    // It starts out as an error, so the check for a value passes only if the import inside the
    // lambda really assigned one.
    std::expected<PptxImport, PptxError> result = std::unexpected(not_a_package(""));
    const std::uint64_t growth = brivane::test::peak_growth([&] { result = read::pptx_to_deck(package); });
    ASSERT_TRUE(result.has_value()) << result.error().debug();
    EXPECT_EQ(result->report.warnings, (std::vector<InteropWarning>{{1, "Bombe", unreadable}}));
    // The chart is dropped entirely; the series that would have fitted the budget are not kept.
    EXPECT_TRUE(result->deck.slides[0].elements.empty());
    // The bound is 96 MiB, since shifting by 20 multiplies by 1,048,576.
    EXPECT_LT(growth, std::uint64_t(96) << 20);
}

}  // namespace
}  // namespace brivane::interop
