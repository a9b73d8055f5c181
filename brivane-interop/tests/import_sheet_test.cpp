// What layouts and masters draw themselves: their shapes and pictures on every
// slide that shows them, behind the slide's own and without their placeholders,
// hidden by showMasterSp; a picture background as a picture over the whole slide;
// their warnings repeated by each slide that shows them.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-interop/tests/import_test_support.hpp"

namespace brivane::interop {
namespace {

using namespace test;

// Checks which frames reach the slides of an imported package, and in what paint order.
// sheets_parts() builds two slides over one layout and one master; a test may alter those parts
// before handing them to imported(), then compares the slide's elements with the expected sheet_
// frames. Lengths are in slide units of 6350 EMU, so the standard 12192000 by 6858000 page
// measures 1920 by 1080.
const std::string sheet_red = R"(<a:solidFill><a:srgbClr val="FF0000"/></a:solidFill>)";
// A rectangle of custom geometry, which comes in as a picture of itself.
const std::string band_geometry =
    R"(<a:custGeom><a:pathLst><a:path w="1" h="1"><a:moveTo><a:pt x="0" y="0"/></a:moveTo><a:lnTo><a:pt x="1" y="0"/>)"
    R"(</a:lnTo><a:lnTo><a:pt x="1" y="1"/></a:lnTo><a:lnTo><a:pt x="0" y="1"/></a:lnTo><a:close/></a:path>)"
    R"(</a:pathLst></a:custGeom>)";

// The picture's rId9 is looked up in the relationships of the part that holds it, so a sheet using
// this XML must declare that id. sheets_parts() declares it for the master.
std::string logo_pic() {
    return R"(<p:pic><p:nvPicPr><p:cNvPr id="7" name="Logo"/><p:cNvPicPr/><p:nvPr/></p:nvPicPr><p:blipFill>)"
           R"(<a:blip r:embed="rId9"/></p:blipFill><p:spPr>)" +
           xfrm_xml(0, 0, 50, 50) + R"(<a:prstGeom prst="rect"/></p:spPr></p:pic>)";
}

// Two slides on a layout and a master that each draw something of their own.
Parts sheets_parts(std::string_view layout_attributes = "", std::string_view slide_attributes = "") {
    Parts parts = basic_parts();
    parts["ppt/presentation.xml"] = presentation_xml(standard_size, master_list + slide_id_list({"rId2", "rId3"}));
    parts["ppt/_rels/presentation.xml.rels"] =
        rels_xml({{"rId1", "slideMaster", "slideMasters/slideMaster1.xml"},
                  {"rId2", "slide", "slides/slide1.xml"},
                  {"rId3", "slide", "slides/slide2.xml"}});
    // The band runs along the bottom edge of the page, 1000 + 80 = 1080. The title has a frame and
    // a fill like any drawn shape, so only its p:ph can keep it off the slides.
    parts["ppt/slideMasters/slideMaster1.xml"] = tree_sheet_xml(
        "p:sldMaster",
        logo_pic() + sp_xml("Bandeau", xfrm_xml(0, 1000, 1920, 80) + band_geometry + sheet_red) +
            sp_xml("Titre", xfrm_xml(10, 10, 300, 50) + sheet_red, "", R"(<p:ph type="title"/>)"),
        default_color_map);
    // This assignment replaces the relationships that basic_parts() gave the master, so the layout
    // and theme entries have to be repeated beside the new image.
    parts["ppt/slideMasters/_rels/slideMaster1.xml.rels"] =
        rels_xml({{"rId1", "slideLayout", "../slideLayouts/slideLayout1.xml"},
                  {"rId2", "theme", "../theme/theme1.xml"},
                  {"rId9", "image", "../media/logo.png"}});
    parts["ppt/media/logo.png"] = "logo bytes";
    std::string layout = tree_sheet_xml("p:sldLayout", sp_xml("Cadre", xfrm_xml(100, 100, 20, 20) + sheet_red) +
                                                          sp_xml("Corps", xfrm_xml(0, 0, 9, 9) + sheet_red, "",
                                                                 R"(<p:ph idx="1"/>)"));
    // The attributes land right after the root's name, before its first namespace declaration, so
    // a non-empty value must begin with its own space or it would run into the name.
    layout.insert(layout.find(" xmlns:a"), std::string(layout_attributes));
    parts["ppt/slideLayouts/slideLayout1.xml"] = layout;
    for (const char* n : {"1", "2"}) {
        std::string slide = tree_sheet_xml("p:sld", sp_xml("Propre", xfrm_xml(500, 500, 10, 10) + sheet_red));
        slide.insert(slide.find(" xmlns:a"), std::string(slide_attributes));
        parts[std::string("ppt/slides/slide") + n + ".xml"] = slide;
        parts[std::string("ppt/slides/_rels/slide") + n + ".xml.rels"] =
            rels_xml({{"rId1", "slideLayout", "../slideLayouts/slideLayout1.xml"}});
    }
    return parts;
}

// The context labels of a slide's elements, in paint order, told by their frames.
std::vector<model::Transform> sheet_frames(const model::Slide& slide) {
    std::vector<model::Transform> out;
    for (const Shown& element : shown(slide)) out.push_back(element.transform);
    return out;
}

// The band's picture reaches a pixel past its frame, for its edge.
const model::Transform sheet_logo{0, 0, 50, 50, 0}, sheet_band{-1, 999, 1922, 82, 0}, sheet_frame_shape{100, 100, 20, 20, 0},
    sheet_own{500, 500, 10, 10, 0};

TEST(ImportSheet, MasterThenLayoutThenTheSlidesOwn) {
    const PptxImport result = imported(sheets_parts());
    for (const model::Slide& slide : result.deck.slides) {
        // Titre (10, 10, 300, 50) and Corps (0, 0, 9, 9) are missing from the list because they
        // are placeholders of their sheets.
        EXPECT_EQ(sheet_frames(slide), (std::vector<model::Transform>{sheet_logo, sheet_band, sheet_frame_shape, sheet_own}));
    }
    EXPECT_EQ(result.assets.entries().size(), 2u) << "the logo and the band's picture, drawn once";
    // Slides are numbered from 1 in warnings. The band is drawn as one asset, yet its warning
    // comes back for both slides.
    const std::vector<InteropWarning> expected = {{1, "Bandeau", "forme libre dessinée en image"},
                                                  {2, "Bandeau", "forme libre dessinée en image"}};
    EXPECT_EQ(result.report.warnings, expected);
}

TEST(ImportSheet, ShowMasterSpHidesWhatIsBehind) {
    // On the layout, the attribute removes the master's logo and band but keeps the layout's own
    // frame. The band's warning goes with it, since nothing of the band is shown.
    const PptxImport layout_hides = imported(sheets_parts(R"( showMasterSp="0")"));
    EXPECT_EQ(sheet_frames(layout_hides.deck.slides.at(0)), (std::vector<model::Transform>{sheet_frame_shape, sheet_own}));
    EXPECT_TRUE(layout_hides.report.warnings.empty());
    // On the slide, the same attribute removes the layout's shapes as well as the master's.
    const PptxImport slide_hides = imported(sheets_parts("", R"( showMasterSp="0")"));
    EXPECT_EQ(sheet_frames(slide_hides.deck.slides.at(0)), (std::vector<model::Transform>{sheet_own}));
}

TEST(ImportSheet, APictureBackgroundCoversTheSlide) {
    Parts parts = sheets_parts();
    std::string& master = parts["ppt/slideMasters/slideMaster1.xml"];
    // The background goes inside p:cSld, just ahead of the shape tree. It shares rId9 with the
    // logo, so both lead to the same media part.
    master.insert(master.find("<p:spTree>"),
                  R"(<p:bg><p:bgPr><a:blipFill><a:blip r:embed="rId9"/><a:tile/></a:blipFill></p:bgPr></p:bg>)");
    const PptxImport result = imported(parts);
    const model::Slide& slide = result.deck.slides.at(0);
    const std::vector<Shown> elements = shown(slide);
    // The background picture adds one element to the usual four. The count is asserted first
    // because the lines below index into the list.
    ASSERT_EQ(elements.size(), 5u);
    EXPECT_EQ(elements[0].transform, (model::Transform{0, 0, 1920, 1080, 0}));
    EXPECT_EQ(elements[0].kind, (model::KnownElementKind{model::ImageElement{"assets/media/logo.png"}}));
    EXPECT_EQ(slide.background.color, rgb(0xFFFFFF)) << "bg1 under the picture";
    // The background's warning comes before the band's, just as its picture comes before the band
    // in paint order.
    EXPECT_EQ(result.report.warnings.at(0),
              (InteropWarning{1, "arrière-plan", "arrière-plan en mosaïque étiré sur la diapositive"}));

    // A slide's sheet_own colour covers the master's picture.
    parts["ppt/slides/slide2.xml"] = sheet_xml("p:sld", solid_bg("00FF00"));
    // Slide 2 now has an empty tree and its own fill, so the background picture and sheet_own both
    // disappear, leaving logo, band and layout frame: 5 - 2 = 3.
    const PptxImport coloured = imported(parts);
    EXPECT_EQ(coloured.deck.slides.at(1).background.color, rgb(0x00FF00));
    EXPECT_EQ(shown(coloured.deck.slides.at(1)).size(), 3u) << "the master's and layout's shapes only";
}

}  // namespace
}  // namespace brivane::interop
