// SmartArt diagrams come in as the shapes of the drawing PowerPoint saves with
// them, placed at their frame, text in the frames the drawing gives it.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-interop/tests/chart_test_support.hpp"
#include "brivane-interop/tests/import_test_support.hpp"

namespace brivane::interop {
namespace {

using namespace test;
using test::chart_xml::frame_xml;

// Checks how a SmartArt frame on a slide turns into ordinary deck elements. The helpers build a
// small package in memory: a slide with one diagram frame, a data part, and a drawing part holding
// whatever shapes a test supplies. The tests import that package, sometimes after changing or
// removing a part, and look at the elements of the first slide and at the import's warnings.
// Warnings are compared as whole lists, so an extra or reworded message fails a test.
const std::string diagram_uri = "http://schemas.openxmlformats.org/drawingml/2006/diagram";
// Expected when the drawing was found and used. A diagram without one gets the importer's general
// graphicFrame message instead, as the last test shows.
const std::string smart_art_loss = "SmartArt importé comme ses formes : sa structure n'est pas gardée";

// A diagram frame at (100, 50) whose data is the slide's relationship rId3.
std::string diagram_frame() {
    // The frame also names rId5, rId6 and rId7, for which with_diagram writes no relationships, so
    // the import has to manage with the data part alone.
    return frame_xml("Diagramme", xfrm_xml(100, 50, 400, 200, "", "p:xfrm"),
                     R"(<a:graphicData uri=")" + diagram_uri + R"("><dgm:relIds xmlns:dgm=")" + diagram_uri +
                         R"(" r:dm="rId3" r:lo="rId5" r:qs="rId6" r:cs="rId7"/></a:graphicData>)");
}

// A drawing part whose tree holds `shapes`.
std::string drawing_xml(std::string_view shapes) {
    return R"(<dsp:drawing xmlns:dsp="urn:dsp" xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main">)"
           R"(<dsp:spTree><dsp:nvGrpSpPr><dsp:cNvPr id="0" name=""/><dsp:cNvGrpSpPr/></dsp:nvGrpSpPr><dsp:grpSpPr/>)" +
           std::string(shapes) + "</dsp:spTree></dsp:drawing>";
}

// A slide holding the diagram frame, its data naming its drawing rId4.
Parts with_diagram(std::string_view drawing) {
    Parts parts = slide_with_tree(diagram_frame());
    // The drawing is reached in two steps, both through the slide's own relationships: the frame's
    // rId3 leads to the data, and the rId4 named inside the data leads to the drawing. No
    // relationships part is added for the data itself, so rId4 has to be looked up here.
    parts["ppt/slides/_rels/slide1.xml.rels"] =
        rels_xml({{"rId1", "slideLayout", "../slideLayouts/slideLayout1.xml"},
                  {"rId3", "diagramData", "../diagrams/data1.xml"},
                  {"rId4", "diagramDrawing", "../diagrams/drawing1.xml"}});
    parts["ppt/diagrams/data1.xml"] =
        R"(<dgm:dataModel xmlns:dgm="urn:dgm" xmlns:a="urn:a" xmlns:dsp="urn:dsp"><dgm:ptLst/><dgm:extLst>)"
        R"(<a:ext uri="http://schemas.microsoft.com/office/drawing/2008/diagram"><dsp:dataModelExt relId="rId4"/>)"
        R"(</a:ext></dgm:extLst></dgm:dataModel>)";
    parts["ppt/diagrams/drawing1.xml"] = std::string(drawing);
    return parts;
}

TEST(ImportDiagram, ADiagramIsTheShapesOfItsDrawingAtItsFrame) {
    // The four insets are 0, so the text element should take the box of dsp:txXfrm exactly, with
    // nothing taken off its sides.
    const std::string box =
        R"(<dsp:sp><dsp:nvSpPr><dsp:cNvPr id="0" name=""/><dsp:cNvSpPr/></dsp:nvSpPr><dsp:spPr>)" +
        xfrm_xml(10, 20, 100, 60) +
        R"(<a:prstGeom prst="rect"/><a:solidFill><a:srgbClr val="FF0000"/></a:solidFill></dsp:spPr>)"
        R"(<dsp:txBody><a:bodyPr lIns="0" tIns="0" rIns="0" bIns="0"/><a:lstStyle/><a:p><a:r><a:t>Étape</a:t></a:r></a:p>)"
        R"(</dsp:txBody>)" +
        xfrm_xml(15, 25, 90, 50, "", "dsp:txXfrm") + "</dsp:sp>";
    const PptxImport result = imported(with_diagram(drawing_xml(box)));
    const std::vector<Shown> elements = shown(result.deck.slides.at(0));
    ASSERT_EQ(elements.size(), 2u) << "the box and its text";
    // 100 + 10 and 50 + 20. The drawing's coordinates are used at the slide's scale, so the size
    // stays 100 × 60.
    EXPECT_EQ(elements[0].transform, (model::Transform{110, 70, 100, 60, 0})) << "placed from the frame's corner";
    const auto* text = std::get_if<model::TextElement>(&elements[1].kind);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->content, "Étape");
    // 100 + 15, where the box itself starts at 110: a text placed by its shape's frame would fail
    // here.
    EXPECT_EQ(elements[1].transform.x, 115) << "in the text frame the drawing gives";
    EXPECT_EQ(elements[1].transform.w, 90);
    EXPECT_EQ(result.report.warnings, (std::vector<InteropWarning>{{1, "Diagramme", smart_art_loss}}));
}

// The drawing's shapes lie on the slide: one filled with the background takes
// the slide's.
TEST(ImportDiagram, ADrawingsShapeFilledWithTheBackgroundTakesTheSlides) {
    // The shape names no fill of its own, so the green expected below can only come from the
    // slide's background.
    const std::string cut_out =
        R"(<dsp:sp useBgFill="1"><dsp:nvSpPr><dsp:cNvPr id="0" name=""/><dsp:cNvSpPr/></dsp:nvSpPr><dsp:spPr>)" +
        xfrm_xml(10, 20, 100, 60) + R"(<a:prstGeom prst="rect"/></dsp:spPr></dsp:sp>)";
    Parts parts = with_diagram(drawing_xml(cut_out));
    std::string& slide = parts["ppt/slides/slide1.xml"];
    // A slide's background stands before its shape tree. If the tag were missing, find would
    // return npos and insert would throw.
    slide.insert(slide.find("<p:spTree>"), solid_bg("00FF00"));
    const std::vector<Shown> elements = shown(imported(parts).deck.slides.at(0));
    ASSERT_EQ(elements.size(), 1u);
    const auto* box = std::get_if<model::ShapeElement>(&elements[0].kind);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->fill, rgb(0x00FF00));
}

TEST(ImportDiagram, WithoutItsDrawingADiagramIsSkippedAndSaid) {
    // The part is removed, not left empty, so the data still names rId4 and its relationship still
    // exists but leads to nothing.
    Parts parts = with_diagram("");
    parts.erase("ppt/diagrams/drawing1.xml");
    const PptxImport result = imported(parts);
    EXPECT_TRUE(result.deck.slides.at(0).elements.empty());
    // The general message for frames that cannot be read, and it comes alone: smart_art_loss would
    // claim that shapes had been imported.
    EXPECT_EQ(result.report.warnings,
              (std::vector<InteropWarning>{
                  {1, "Diagramme", "contenu graphicFrame (tableau, graphique natif...) non pris en charge, ignoré"}}));
}

}  // namespace
}  // namespace brivane::interop
