// What the format draws before and inside paragraphs comes in as text: bullets
// and automatic numbers resolved through the text's inheritance, deeper levels
// indented, slide-number fields showing each slide's number; and text frames
// that grow to fit their text are handed to the editor to grow.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-interop/tests/import_test_support.hpp"

namespace brivane::interop {
namespace {

using namespace test;

// These tests write small packages as XML fragments, import them and compare the outcome with
// exact expected values. Paragraph and shape helpers build the text bodies, and contents() reads
// the text elements back in slide order, so that marks, indents and line breaks are checked as one
// string. The later tests compare the whole `growing` list, whose entries refer to elements by
// their position on a slide. Adding an element to a test's slide or master therefore shifts the
// expected indices. The indent is two no-break spaces for one level down.
constexpr std::string_view indent = "\u00A0\u00A0";
// It has no slide number because it speaks for the whole deck. The text must equal the import's
// message to the letter, as warnings are compared whole.
const InteropWarning bullets_warning{std::nullopt, "deck", "puces et numéros importés comme texte"};

// `properties` is a complete `a:pPr` element, which the format wants ahead of the runs. Left
// empty, the paragraph has no properties of its own and takes everything by inheritance. Both
// arguments go in unescaped, so they must already be valid XML.
std::string marked_paragraph(std::string_view properties, std::string_view text) {
    return "<a:p>" + std::string(properties) + "<a:r><a:t>" + std::string(text) + "</a:t></a:r></a:p>";
}

// `nv` carries the placeholder element, if there is one, and `list` the level styles of the
// shape's own `a:lstStyle`. The `a:noFill` keeps a background rectangle from joining the text
// among the imported elements.
std::string marked_shape(std::string_view paragraphs, std::string_view nv = "", std::string_view list = "") {
    return sp_xml("Texte", xfrm_xml(10, 20, 400, 300) + "<a:noFill/>",
                  "<p:txBody><a:bodyPr/><a:lstStyle>" + std::string(list) + "</a:lstStyle>" + std::string(paragraphs) +
                      "</p:txBody>",
                  nv);
}

// The content of each text element of slide `index`, in order.
std::vector<std::string> contents(const PptxImport& result, std::size_t index = 0) {
    // Elements of other kinds are passed over, so positions here are not element indices. A slide
    // index out of range throws from at() and fails the test.
    std::vector<std::string> out;
    for (const Shown& element : shown(result.deck.slides.at(index))) {
        if (const auto* text = std::get_if<model::TextElement>(&element.kind)) out.push_back(text->content);
    }
    return out;
}

// The python-pptx default template's way: bullets set on the master's body style,
// two levels of the same character.
TEST(ImportParagraphMarks, InheritedBulletsBeginTheirParagraphs) {
    // The shape sets no bullet itself: as a placeholder it takes the marks from the master's body
    // style. `lvl="1"` is the second level and so reads `a:lvl2pPr`.
    Parts parts = slide_with_tree(marked_shape(marked_paragraph("", "Un") + marked_paragraph(R"(<a:pPr lvl="1"/>)", "Deux") +
                                                   marked_paragraph(R"(<a:pPr lvl="1"><a:buNone/></a:pPr>)", "Trois") +
                                                   "<a:p/>" + marked_paragraph("", "Quatre"),
                                               R"(<p:ph idx="1"/>)"));
    parts["ppt/slideMasters/slideMaster1.xml"] = sheet_xml(
        "p:sldMaster", "",
        default_color_map + R"(<p:txStyles><p:bodyStyle>)"
                            R"(<a:lvl1pPr><a:buFont typeface="Arial"/><a:buChar char="•"/></a:lvl1pPr>)"
                            R"(<a:lvl2pPr><a:buFont typeface="Arial"/><a:buChar char="•"/></a:lvl2pPr>)"
                            R"(</p:bodyStyle></p:txStyles>)");
    const PptxImport result = imported(parts);
    // "Trois" turns its bullet off but keeps its level's indent. The empty paragraph inherits a
    // bullet too, yet comes in as a bare empty line.
    EXPECT_EQ(contents(result), std::vector<std::string>{"• Un\n" + std::string(indent) + "• Deux\n" +
                                                         std::string(indent) + "Trois\n\n• Quatre"});
    EXPECT_EQ(result.report.warnings, std::vector<InteropWarning>{bullets_warning}) << "said once, about the deck";
}

TEST(ImportParagraphMarks, NumbersRunOnAtTheirLevel) {
    // `extra` is pasted in as raw attributes, so it has to begin with a space, as `startAt` does
    // below.
    const auto numbered = [](std::string_view scheme, std::string_view extra = "") {
        return R"(<a:pPr><a:buAutoNum type=")" + std::string(scheme) + R"(")" + std::string(extra) + "/></a:pPr>";
    };
    const std::string deeper = R"(<a:pPr lvl="1"><a:buAutoNum type="alphaLcParenR"/></a:pPr>)";
    const PptxImport result = imported(slide_with_tree(marked_shape(
        marked_paragraph(numbered("arabicPeriod"), "a") + marked_paragraph(deeper, "b") +
        marked_paragraph(deeper, "c") + marked_paragraph(numbered("arabicPeriod"), "d") +
        marked_paragraph(deeper, "e") + marked_paragraph("", "f") +
        marked_paragraph(numbered("romanUcPeriod", R"( startAt="4")"), "g") +
        marked_paragraph(numbered("romanUcPeriod", R"( startAt="4")"), "h"))));
    const std::string i2(indent);
    // The deeper b and c do not break the outer count, so d is "2.". That d ends the inner list,
    // so e starts again at "a)". The unmarked f has no number, g starts at 4 as "IV.", and h, with
    // the same scheme and start, goes on to "V." instead of repeating "IV.".
    EXPECT_EQ(contents(result), std::vector<std::string>{"1. a\n" + i2 + "a) b\n" + i2 + "b) c\n2. d\n" + i2 +
                                                         "a) e\nf\nIV. g\nV. h"});
}

TEST(ImportParagraphMarks, BulletCharacters) {
    struct Case {
        const char* label;
        std::string level;
        std::string shown;
    };
    // Symbol fonts give a character another look, so "§" in Wingdings must become the square it
    // draws. The same font may be addressed through the private area, where U+F0D8 stands for
    // character 0xD8. Where no text equivalent is found, as for "Z" or a picture, a plain round
    // bullet takes the place.
    const Case cases[] = {
        {"a character as it is", R"(<a:buChar char="–"/>)", "– x"},
        {"Wingdings' square", R"(<a:buFont typeface="Wingdings"/><a:buChar char="§"/>)", "\u25AA x"},
        {"Wingdings mapped to the private area", R"(<a:buFont typeface="Wingdings"/><a:buChar char="&#xF0D8;"/>)",
         "\u27A2 x"},
        {"a symbol without counterpart", R"(<a:buFont typeface="Wingdings"/><a:buChar char="Z"/>)", "\u2022 x"},
        {"a picture", R"(<a:buBlip><a:blip r:embed="rId9"/></a:buBlip>)", "\u2022 x"},
        {"a number in parentheses", R"(<a:buAutoNum type="alphaUcParenBoth"/>)", "(A) x"},
        {"none", R"(<a:buNone/>)", "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The mark comes from the shape's own list style: a paragraph without `lvl` is at level 0
        // and reads `a:lvl1pPr`.
        const PptxImport result =
            imported(slide_with_tree(marked_shape(marked_paragraph("", "x"), "", "<a:lvl1pPr>" + c.level + "</a:lvl1pPr>")));
        EXPECT_EQ(contents(result), std::vector<std::string>{c.shown});
    }
}

// The field's stored text is "‹#›", so a test that finds a digit proves the number was worked out
// and not copied. The run before it checks that run and field join into one line.
std::string field_paragraph(std::string_view before) {
    return "<a:p><a:r><a:t>" + std::string(before) +
           R"(</a:t></a:r><a:fld id="{B6F15528-21DE-4FAA-801E-634DDDAF4B2B}" type="slidenum"><a:t>‹#›</a:t></a:fld></a:p>)";
}

TEST(ImportParagraphMarks, SlideNumberFieldsShowEachSlidesNumber) {
    Parts parts = basic_parts();
    // The order of this list gives the slide numbers: rId2 is slide 1 and rId3 slide 2.
    parts["ppt/presentation.xml"] = presentation_xml(standard_size, master_list + slide_id_list({"rId2", "rId3"}));
    parts["ppt/_rels/presentation.xml.rels"] =
        rels_xml({{"rId1", "slideMaster", "slideMasters/slideMaster1.xml"}, {"rId2", "slide", "slides/slide1.xml"},
                  {"rId3", "slide", "slides/slide2.xml"}});
    // A master's own text box (no placeholder) holding a field, and each slide's own number placeholder.
    parts["ppt/slideMasters/slideMaster1.xml"] =
        tree_sheet_xml("p:sldMaster", marked_shape(field_paragraph("Page ")), default_color_map);
    // Both slides hold the same XML, so only their place in the list can make their texts differ.
    for (const char* slide : {"1", "2"}) {
        parts["ppt/slides/slide" + std::string(slide) + ".xml"] =
            tree_sheet_xml("p:sld", marked_shape(field_paragraph("n° "), R"(<p:ph type="sldNum" idx="12"/>)"));
        parts["ppt/slides/_rels/slide" + std::string(slide) + ".xml.rels"] =
            rels_xml({{"rId1", "slideLayout", "../slideLayouts/slideLayout1.xml"}});
    }
    const PptxImport result = imported(parts);
    // The master's text comes first, being drawn beneath the slide's own, and its field takes the
    // number of the slide that shows it.
    EXPECT_EQ(contents(result, 0), (std::vector<std::string>{"Page 1", "n° 1"}));
    EXPECT_EQ(contents(result, 1), (std::vector<std::string>{"Page 2", "n° 2"}));
}

TEST(ImportParagraphMarks, TextsThatGrowToFitAreHandedOn) {
    const std::string growing_body = R"(<p:txBody><a:bodyPr><a:spAutoFit/></a:bodyPr><a:p><a:r><a:t>x</a:t></a:r></a:p></p:txBody>)";
    // `a:normAutofit` fits the text to the box and not the box to the text, so this one must not
    // be handed on.
    const std::string fixed_body = R"(<p:txBody><a:bodyPr><a:normAutofit/></a:bodyPr><a:p><a:r><a:t>y</a:t></a:r></a:p></p:txBody>)";
    const std::string red = R"(<a:solidFill><a:srgbClr val="FF0000"/></a:solidFill>)";
    Parts parts = basic_parts();
    // Listing rId2 twice makes two slides out of one part, and each needs its own entries in
    // `growing`.
    parts["ppt/presentation.xml"] = presentation_xml(standard_size, master_list + slide_id_list({"rId2", "rId2"}));
    parts["ppt/slides/slide1.xml"] = tree_sheet_xml(
        "p:sld", sp_xml("Boîte", xfrm_xml(10, 20, 200, 40) + red, growing_body) +
                     sp_xml("Libre", xfrm_xml(10, 100, 200, 40) + "<a:noFill/>", growing_body) +
                     sp_xml("Fixe", xfrm_xml(10, 200, 200, 40) + red, fixed_body));
    const PptxImport result = imported(parts);
    ASSERT_EQ(result.deck.slides.size(), 2u);
    const auto grows = [](std::size_t slide, std::size_t text, std::optional<std::size_t> shape) {
        return GrowingText{.slide = slide, .text = text, .shape = shape, .grows = true, .highlight = std::nullopt};
    };
    // The red box is element 0 with its text at 1, so both are named and can grow together. The
    // unfilled box has no shape element, only text 2. "Fixe" comes after them and gives no entry.
    EXPECT_EQ(result.growing, (std::vector<GrowingText>{grows(0, 1, 0), grows(0, 2, std::nullopt), grows(1, 1, 0),
                                                        grows(1, 2, std::nullopt)}))
        << "the shape and its text, the text alone, on the slide and on its second listing";
}

// A highlighted text comes in over a rectangle of its highlight's colour, which
// the caller fits round its lines; on a master's own text box as on a slide's.
TEST(ImportParagraphMarks, HighlightedTextsComeOverARectangle) {
    // The box has no fill, so a rectangle in the result can only come from the highlight.
    const auto highlighted = [](std::string_view name, double y) {
        return sp_xml(name, xfrm_xml(10, y, 200, 40) + "<a:noFill/>",
                      R"(<p:txBody><a:bodyPr/><a:p><a:r><a:rPr><a:highlight><a:srgbClr val="FFFF00"/></a:highlight>)"
                      R"(</a:rPr><a:t>Surligné</a:t></a:r></a:p></p:txBody>)");
    };
    Parts parts = basic_parts();
    parts["ppt/slideMasters/slideMaster1.xml"] =
        tree_sheet_xml("p:sldMaster", highlighted("Maître", 300), default_color_map);
    parts["ppt/slides/slide1.xml"] = tree_sheet_xml("p:sld", highlighted("Diapo", 20));
    const PptxImport result = imported(parts);
    const std::vector<Shown> elements = shown(result.deck.slides.at(0));
    // Two texts, each with its rectangle, make four elements. The check is fatal because the loop
    // indexes up to 3.
    ASSERT_EQ(elements.size(), 4u);
    // Each rectangle sits directly before its text, which is thus drawn over it.
    for (std::size_t mark : {0, 2}) {
        const auto* rectangle = std::get_if<model::ShapeElement>(&elements[mark].kind);
        ASSERT_TRUE(rectangle);
        EXPECT_EQ(rectangle->fill, rgb(0xFFFF00));
        EXPECT_EQ(rectangle->stroke, std::nullopt);
        EXPECT_EQ(elements[mark].transform, elements[mark + 1].transform) << "the text's frame until the caller fits it";
    }
    // The rectangle is named as `highlight`, not as `shape`, and `grows` stays false: the
    // rectangle is to be fitted while the text box keeps its size.
    EXPECT_EQ(result.growing, (std::vector<GrowingText>{{0, 1, std::nullopt, false, 0}, {0, 3, std::nullopt, false, 2}}));
    EXPECT_TRUE(result.report.warnings.empty());
}

// Where a text sits in the middle or at the bottom of its box, the import can
// only estimate its height: the caller places it by its laid-out height. A box
// that grows to its text leaves it nowhere else to sit. A master's text is
// placed on each slide as a slide's is.
TEST(ImportParagraphMarks, TextsSetInTheMiddleOrAtTheBottomAreHandedOn) {
    // The caller passes the whole `a:bodyPr` element, as both its attributes and its children vary
    // here.
    const auto body = [](std::string_view body_pr) {
        return "<p:txBody>" + std::string(body_pr) + "<a:p><a:r><a:t>x</a:t></a:r></a:p></p:txBody>";
    };
    Parts parts = basic_parts();
    parts["ppt/slideMasters/slideMaster1.xml"] = tree_sheet_xml(
        "p:sldMaster", sp_xml("Pied", xfrm_xml(10, 400, 200, 40), body(R"(<a:bodyPr anchor="b"/>)")), default_color_map);
    parts["ppt/slides/slide1.xml"] = tree_sheet_xml(
        "p:sld", sp_xml("Haut", xfrm_xml(10, 20, 200, 40), body(R"(<a:bodyPr anchor="t"/>)")) +
                     sp_xml("Milieu", xfrm_xml(10, 100, 200, 40), body(R"(<a:bodyPr anchor="ctr"/>)")) +
                     sp_xml("Bas", xfrm_xml(10, 200, 200, 40), body(R"(<a:bodyPr anchor="b"/>)")) +
                     sp_xml("Grandit", xfrm_xml(10, 300, 200, 40), body(R"(<a:bodyPr anchor="b"><a:spAutoFit/></a:bodyPr>)")));
    const PptxImport result = imported(parts);
    const auto sits = [](std::size_t text, bool grows, double anchor) {
        return GrowingText{.slide = 0, .text = text, .shape = std::nullopt, .grows = grows, .highlight = std::nullopt, .anchor = anchor};
    };
    // The master's text is element 0. "Haut" is element 1 and absent, since a text at the top
    // needs no placing. The anchor is the share of the free height left above the text: 0.5 for
    // the middle, 1 for the bottom. "Grandit" asks for the bottom but gets 0, as a box that fits
    // its text has no free height.
    EXPECT_EQ(result.growing,
              (std::vector<GrowingText>{sits(0, false, 1), sits(2, false, 0.5), sits(3, false, 1), sits(4, true, 0)}));
}

}  // namespace
}  // namespace brivane::interop
