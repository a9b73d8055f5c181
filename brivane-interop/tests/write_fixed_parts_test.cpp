// The fixed parts of an exported one-slide deck with the default theme, byte for
// byte as a reader of the format expects them.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-interop/tests/export_test_support.hpp"

namespace brivane::interop::test {
namespace {

// Written out here rather than taken from the program, so that a wrong constant
// there cannot agree with itself.
const std::string ns_a = "http://schemas.openxmlformats.org/drawingml/2006/main";
// Without a trailing slash this is the namespace bound to r:, while rel below is the same address
// with a slash, ready to take a relationship type.
const std::string ns_r = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const std::string ns_p = "http://schemas.openxmlformats.org/presentationml/2006/main";
// Begins with a space so that it can follow an element name directly, as in "<p:presentation" +
// pml_namespaces + ">". The comparisons are on bytes, so the order a, r, p counts as much as the
// values. It is built when the program starts, so the three strings it joins have to stay defined
// above it in this file.
const std::string pml_namespaces = " xmlns:a=\"" + ns_a + "\" xmlns:r=\"" + ns_r + "\" xmlns:p=\"" + ns_p + "\"";
const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
// Only the opening tag, so each expectation adds its relationships and then "</Relationships>".
const std::string rels_root =
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)";
// Leaves p:spTree open on purpose: shapes follow the group properties inside the tree, and each
// user of this string closes it with "</p:spTree>". The tree itself takes id 1, so the shapes of a
// slide are numbered from 2.
const std::string group_tree =
    R"(<p:spTree><p:nvGrpSpPr><p:cNvPr id="1" name=""/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr><p:grpSpPr/>)";
// Shared by the slide master and the notes master. The two literals are joined as they stand, so
// the space that ends the first is what separates accent3 from accent4.
const std::string colour_map =
    R"(<p:clrMap bg1="lt1" tx1="dk1" bg2="lt2" tx2="dk2" accent1="accent1" accent2="accent2" accent3="accent3" )"
    R"(accent4="accent4" accent5="accent5" accent6="accent6" hlink="hlink" folHlink="folHlink"/>)";
// Ends with a dot and takes the rest of the type, for example "slide+xml". The theme and the
// document properties are not presentationml types, so they are spelled out in full where they are
// expected.
const std::string pml_type = "application/vnd.openxmlformats-officedocument.presentationml.";

// GoogleTest builds a new fixture object for every TEST_F, so the export runs afresh for each test
// and no test can disturb the deck of another.
class FixedParts : public ::testing::Test {
protected:
    // The title comes back as dc:title in docProps/core.xml. The deck carries no elements and no
    // notes, which is why the slide tree is expected empty and no media or notes parts are listed.
    Exported exported = export_deck(deck_of(1, "Bilan"));
};

// The two defaults cover whole extensions and the overrides name single parts. The .rels parts
// have no override because the rels default already types them. The chain has to start from a
// string object: neighbouring literals merge by themselves, but two of them cannot be joined with
// +.
TEST_F(FixedParts, ContentTypes) {
    EXPECT_EQ(exported.part("[Content_Types].xml"),
              xml_decl +
                  R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
                  R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
                  R"(<Default Extension="xml" ContentType="application/xml"/>)"
                  R"(<Override PartName="/ppt/presentation.xml" ContentType=")" +
                  pml_type + R"(presentation.main+xml"/>)" +
                  R"(<Override PartName="/ppt/slideMasters/slideMaster1.xml" ContentType=")" + pml_type +
                  R"(slideMaster+xml"/>)" + R"(<Override PartName="/ppt/slideLayouts/slideLayout1.xml" ContentType=")" +
                  pml_type + R"(slideLayout+xml"/>)" +
                  R"(<Override PartName="/ppt/theme/theme1.xml" ContentType="application/vnd.openxmlformats-officedocument.theme+xml"/>)"
                  R"(<Override PartName="/docProps/core.xml" ContentType="application/vnd.openxmlformats-package.core-properties+xml"/>)"
                  R"(<Override PartName="/docProps/app.xml" ContentType="application/vnd.openxmlformats-officedocument.extended-properties+xml"/>)"
                  R"(<Override PartName="/ppt/slides/slide1.xml" ContentType=")" +
                  pml_type + R"(slide+xml"/>)" + "</Types>");
}

// Ids restart at rId1 in each relationships part, so the same id means different targets depending
// on the part that owns it. Targets are relative to the folder of the owning part:
// "../theme/theme1.xml" seen from ppt/slideMasters is ppt/theme/theme1.xml, while the same theme
// is "theme/theme1.xml" seen from ppt.
TEST_F(FixedParts, Relationships) {
    EXPECT_EQ(exported.part("_rels/.rels"),
              xml_decl + rels_root + R"(<Relationship Id="rId1" Type=")" + rel +
                  R"(officeDocument" Target="ppt/presentation.xml"/>)"
                  R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties" Target="docProps/core.xml"/>)"
                  R"(<Relationship Id="rId3" Type=")" +
                  rel + R"(extended-properties" Target="docProps/app.xml"/>)" + "</Relationships>");
    // The Presentation test refers to these ids, rId1 for the master and rId3 for the slide. A
    // change in the order here has to be matched there, or the presentation would point at the
    // wrong part.
    EXPECT_EQ(exported.part("ppt/_rels/presentation.xml.rels"),
              xml_decl + rels_root + R"(<Relationship Id="rId1" Type=")" + rel +
                  R"(slideMaster" Target="slideMasters/slideMaster1.xml"/>)" + R"(<Relationship Id="rId2" Type=")" +
                  rel + R"(theme" Target="theme/theme1.xml"/>)" + R"(<Relationship Id="rId3" Type=")" + rel +
                  R"(slide" Target="slides/slide1.xml"/>)" + "</Relationships>");
    // Master and layout point at each other, and the master reaches the theme through its own
    // relationship, not through the presentation.
    EXPECT_EQ(exported.part("ppt/slideMasters/_rels/slideMaster1.xml.rels"),
              xml_decl + rels_root + R"(<Relationship Id="rId1" Type=")" + rel +
                  R"(slideLayout" Target="../slideLayouts/slideLayout1.xml"/>)" + R"(<Relationship Id="rId2" Type=")" +
                  rel + R"(theme" Target="../theme/theme1.xml"/>)" + "</Relationships>");
    EXPECT_EQ(exported.part("ppt/slideLayouts/_rels/slideLayout1.xml.rels"),
              xml_decl + rels_root + R"(<Relationship Id="rId1" Type=")" + rel +
                  R"(slideMaster" Target="../slideMasters/slideMaster1.xml"/>)" + "</Relationships>");
    // The layout takes rId1 on a slide, so whatever else the slide refers to starts at rId2.
    EXPECT_EQ(exported.part("ppt/slides/_rels/slide1.xml.rels"),
              xml_decl + rels_root + R"(<Relationship Id="rId1" Type=")" + rel +
                  R"(slideLayout" Target="../slideLayouts/slideLayout1.xml"/>)" + "</Relationships>");
}

// The title is the only value here that comes from the deck. No date or author is expected, so the
// same deck gives the same bytes on every run.
TEST_F(FixedParts, DocumentProperties) {
    EXPECT_EQ(exported.part("docProps/core.xml"),
              xml_decl +
                  R"(<cp:coreProperties xmlns:cp="http://schemas.openxmlformats.org/package/2006/metadata/core-properties" )"
                  R"(xmlns:dc="http://purl.org/dc/elements/1.1/"><dc:title>Bilan</dc:title></cp:coreProperties>)");
    EXPECT_EQ(exported.part("docProps/app.xml"),
              xml_decl +
                  R"(<Properties xmlns="http://schemas.openxmlformats.org/officeDocument/2006/extended-properties">)"
                  R"(<Application>Brivane</Application></Properties>)");
}

// Sizes are in EMU, 914400 to the inch: 12192000 by 6858000 is 13.333 by 7.5 inches, a 16:9 slide,
// and the notes page is 7.5 by 10. Slide ids start at 256 and master ids at 2147483648, the lowest
// values the format accepts for each. The r:id values are the ones checked in
// ppt/_rels/presentation.xml.rels.
TEST_F(FixedParts, Presentation) {
    EXPECT_EQ(exported.part("ppt/presentation.xml"),
              xml_decl + "<p:presentation" + pml_namespaces + ">" +
                  R"(<p:sldMasterIdLst><p:sldMasterId id="2147483648" r:id="rId1"/></p:sldMasterIdLst>)"
                  R"(<p:sldIdLst><p:sldId id="256" r:id="rId3"/></p:sldIdLst>)"
                  R"(<p:sldSz cx="12192000" cy="6858000"/><p:notesSz cx="6858000" cy="9144000"/>)"
                  "</p:presentation>");
}

TEST_F(FixedParts, Theme) {
    // phClr stands for the colour of the shape that uses the style, so one fill can serve the
    // fill, line and background lists. Each list gets three entries, the minimum the format asks
    // for.
    const std::string slot_fill = R"(<a:solidFill><a:schemeClr val="phClr"/></a:solidFill>)";
    // The default theme has a single accent colour, repeated for the six accents and the two link
    // colours, because every slot of the scheme has to be filled.
    const std::string accent = R"(<a:srgbClr val="0F62FE"/>)";
    // dk1 and dk2 hold the same colour, while lt1 and lt2 differ. A line width of 9525 EMU is 0.75
    // point, at 12700 to the point.
    EXPECT_EQ(exported.part("ppt/theme/theme1.xml"),
              xml_decl + "<a:theme xmlns:a=\"" + ns_a + "\" name=\"Default\"><a:themeElements>" +
                  R"(<a:clrScheme name="Default">)"
                  R"(<a:dk1><a:srgbClr val="181B29"/></a:dk1><a:lt1><a:srgbClr val="F5F2EA"/></a:lt1>)"
                  R"(<a:dk2><a:srgbClr val="181B29"/></a:dk2><a:lt2><a:srgbClr val="FFFFFF"/></a:lt2>)" +
                  "<a:accent1>" + accent + "</a:accent1><a:accent2>" + accent + "</a:accent2><a:accent3>" + accent +
                  "</a:accent3><a:accent4>" + accent + "</a:accent4><a:accent5>" + accent +
                  "</a:accent5><a:accent6>" + accent + "</a:accent6><a:hlink>" + accent + "</a:hlink><a:folHlink>" +
                  accent + "</a:folHlink></a:clrScheme>" +
                  R"(<a:fontScheme name="Default">)"
                  R"(<a:majorFont><a:latin typeface="Inter"/><a:ea typeface=""/><a:cs typeface=""/></a:majorFont>)"
                  R"(<a:minorFont><a:latin typeface="Inter"/><a:ea typeface=""/><a:cs typeface=""/></a:minorFont>)"
                  R"(</a:fontScheme><a:fmtScheme name="Office"><a:fillStyleLst>)" +
                  slot_fill + slot_fill + slot_fill + "</a:fillStyleLst><a:lnStyleLst>" +
                  R"(<a:ln w="9525">)" + slot_fill + R"(</a:ln><a:ln w="9525">)" + slot_fill +
                  R"(</a:ln><a:ln w="9525">)" + slot_fill + "</a:ln></a:lnStyleLst><a:effectStyleLst>" +
                  "<a:effectStyle><a:effectLst/></a:effectStyle><a:effectStyle><a:effectLst/></a:effectStyle>"
                  "<a:effectStyle><a:effectLst/></a:effectStyle></a:effectStyleLst><a:bgFillStyleLst>" +
                  slot_fill + slot_fill + slot_fill +
                  "</a:bgFillStyleLst></a:fmtScheme></a:themeElements></a:theme>");
}

// The layout id, 2147483649, is one above the master id in the presentation, since both kinds
// share one range and must not collide. Its rId1 is resolved in the master's own relationships.
// The master defines the colour map and the layout only defers to it with masterClrMapping.
TEST_F(FixedParts, MasterAndLayout) {
    EXPECT_EQ(exported.part("ppt/slideMasters/slideMaster1.xml"),
              xml_decl + "<p:sldMaster" + pml_namespaces + "><p:cSld>" + group_tree + "</p:spTree></p:cSld>" +
                  colour_map +
                  R"(<p:sldLayoutIdLst><p:sldLayoutId id="2147483649" r:id="rId1"/></p:sldLayoutIdLst></p:sldMaster>)");
    EXPECT_EQ(exported.part("ppt/slideLayouts/slideLayout1.xml"),
              xml_decl + "<p:sldLayout" + pml_namespaces + " type=\"blank\"><p:cSld>" + group_tree +
                  "</p:spTree></p:cSld><p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr></p:sldLayout>");
}

// The background has the value of the theme's lt1 but is written as a literal colour, not as a
// reference to the scheme. It has to come before the shape tree inside p:cSld.
TEST_F(FixedParts, SlideFrame) {
    EXPECT_EQ(exported.part("ppt/slides/slide1.xml"),
              xml_decl + "<p:sld" + pml_namespaces + "><p:cSld>" +
                  R"(<p:bg><p:bgPr><a:solidFill><a:srgbClr val="F5F2EA"/></a:solidFill><a:effectLst/></p:bgPr></p:bg>)" +
                  group_tree + "</p:spTree></p:cSld><p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr></p:sld>");
}

// Stands apart from the fixture because its deck needs notes, which have to be set before the
// export. The expected text of the notes stays out of the notes master, whose tree is as empty as
// that of the slide master.
TEST(NotesMaster, IsAnEmptyTreeWithTheColourMap) {
    model::Deck deck = deck_of(1);
    deck.slides[0].notes = "Dire bonjour";
    Exported exported = export_deck(deck);
    EXPECT_EQ(exported.part("ppt/notesMasters/notesMaster1.xml"),
              xml_decl + "<p:notesMaster" + pml_namespaces + "><p:cSld>" + group_tree + "</p:spTree></p:cSld>" +
                  colour_map + "</p:notesMaster>");
    EXPECT_EQ(exported.part("ppt/notesMasters/_rels/notesMaster1.xml.rels"),
              xml_decl + rels_root + R"(<Relationship Id="rId1" Type=")" + rel +
                  R"(theme" Target="../theme/theme1.xml"/>)" + "</Relationships>");
}

}  // namespace
}  // namespace brivane::interop::test
