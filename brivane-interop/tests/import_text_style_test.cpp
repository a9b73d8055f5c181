// Text as its authors made it: each run's size, weight, colour, typeface and
// alignment resolved through the shape's list style, its style's font reference,
// the layout's and master's placeholders, the master's text styles and the
// presentation's default; text frames placed by their insets, anchoring and
// wrapping; empty placeholders left out.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-interop/tests/import_test_support.hpp"

namespace brivane::interop {
namespace {

using namespace test;
using model::FontWeight;
using model::TextAlign;

// Builds small decks as XML strings, imports them and compares the first slide's text elements
// with the content, font, size, weight, colour, alignment and frame expected. Runs go into a body,
// a body into a shape, and shapes into the slide, layout and master of inheriting_parts; most
// tests then overwrite the slide and import again. Expected lengths and font sizes are in half
// points, so 44 pt reads 88.
std::string styled_run(std::string_view properties, std::string_view text) {
    return "<a:r>" + std::string(properties) + "<a:t>" + std::string(text) + "</a:t></a:r>";
}

// `body_pr` is a whole element, `list` just the inside of the list style: an empty `list` still
// writes an a:lstStyle, which sets nothing.
std::string styled_body(std::string_view body_pr, std::string_view paragraphs, std::string_view list = "") {
    return "<p:txBody>" + std::string(body_pr) + "<a:lstStyle>" + std::string(list) + "</a:lstStyle>" +
           std::string(paragraphs) + "</p:txBody>";
}

// `attributes` must begin with a space, since it is glued straight onto the element's name.
std::string styled_ph(std::string_view attributes) { return "<p:ph" + std::string(attributes) + "/>"; }

// The text elements of the first slide, in order.
std::vector<std::pair<model::Transform, model::TextElement>> styled_texts(const PptxImport& result) {
    std::vector<std::pair<model::Transform, model::TextElement>> out;
    for (const Shown& element : shown(result.deck.slides.at(0))) {
        if (const auto* text = std::get_if<model::TextElement>(&element.kind)) out.emplace_back(element.transform, *text);
    }
    return out;
}

// A master with text styles and a title and a body placeholder, a layout whose
// title has no frame of its own and whose untyped body does, and a slide of a
// title and a two-level body that name nothing but their text.
Parts inheriting_parts() {
    const std::string styles =
        R"(<p:txStyles><p:titleStyle><a:lvl1pPr algn="ctr"><a:defRPr sz="4400" b="1">)"
        R"(<a:solidFill><a:schemeClr val="tx2"/></a:solidFill><a:latin typeface="+mj-lt"/></a:defRPr></a:lvl1pPr>)"
        R"(</p:titleStyle><p:bodyStyle><a:lvl1pPr><a:defRPr sz="3200"><a:solidFill><a:schemeClr val="tx1"/>)"
        R"(</a:solidFill><a:latin typeface="+mn-lt"/></a:defRPr></a:lvl1pPr><a:lvl2pPr algn="r"><a:defRPr sz="2800"/>)"
        R"(</a:lvl2pPr></p:bodyStyle><p:otherStyle><a:lvl1pPr><a:defRPr sz="1800"/></a:lvl1pPr></p:otherStyle>)"
        R"(</p:txStyles>)";
    // The slide's own bodyPr is empty, so these zero insets are inherited too: the expected frames
    // equal the placeholders' frames, with nothing taken off for the format's insets.
    const std::string zero = R"(<a:bodyPr lIns="0" tIns="0" rIns="0" bIns="0"/>)";
    // Both shapes have empty properties, so their frames must come from the layout or the master.
    // Levels count from 0, which makes lvl="1" the second.
    Parts parts = slide_with_tree(
        sp_xml("Titre", "", styled_body("<a:bodyPr/>", "<a:p>" + styled_run(R"(<a:rPr lang="fr-FR"/>)", "Titre") + "</a:p>"),
               styled_ph(R"( type="title")")) +
        sp_xml("Corps", "",
               styled_body("<a:bodyPr/>", "<a:p>" + styled_run("", "Un") + R"(</a:p><a:p><a:pPr lvl="1"/>)" +
                                          styled_run("", "Deux") + "</a:p>"),
               styled_ph(R"( idx="1")")));
    parts["ppt/slideLayouts/slideLayout1.xml"] = tree_sheet_xml(
        "p:sldLayout",
        sp_xml("T", "", styled_body(zero, ""), styled_ph(R"( type="title")")) +
            sp_xml("B", xfrm_xml(20, 120, 280, 180), styled_body(zero, "",
                   R"(<a:lvl1pPr><a:defRPr><a:solidFill><a:srgbClr val="808080"/></a:solidFill></a:defRPr></a:lvl1pPr>)"),
                   styled_ph(R"( idx="1")")));
    // The colour map goes in with the styles because tx1 and tx2 are resolved through it. The
    // body's frame differs from the layout's, so the test can tell which was taken.
    parts["ppt/slideMasters/slideMaster1.xml"] = tree_sheet_xml(
        "p:sldMaster",
        sp_xml("MT", xfrm_xml(10, 10, 300, 50), styled_body(zero, ""), styled_ph(R"( type="title")")) +
            sp_xml("MB", xfrm_xml(10, 100, 300, 200), styled_body(zero, ""), styled_ph(R"( type="body" idx="1")")),
        default_color_map + styles);
    return parts;
}

// Follows each property to the nearest place that sets it. The body's colour stops at the layout's
// 808080, before the master's tx1; its size, which the layout leaves open, goes on to the master's
// 3200, or 32 pt, and comes out as 64.
TEST(ImportTextStyle, PlaceholderTextTakesWhatItInherits) {
    const PptxImport result = imported(inheriting_parts());
    const auto texts = styled_texts(result);
    ASSERT_EQ(texts.size(), 2u);
    // The title: the master's frame (the layout's has none, and its body is no
    // title's), the master's title style: 44 pt bold, centred, dk2, the major font.
    EXPECT_EQ(texts[0].first, (model::Transform{10, 10, 300, 50, 0}));
    EXPECT_EQ(texts[0].second, (model::TextElement{"Titre", "Calibri Light", 88, FontWeight::Bold, rgb(0x1F497D),
                                                   TextAlign::Center}));
    // The body: the layout's frame and colour, the master's body size and font; its
    // second level is 28 pt, and indented.
    EXPECT_EQ(texts[1].first, (model::Transform{20, 120, 280, 180, 0}));
    // A text element holds one style, so the second paragraph takes the first run's 64 and left
    // alignment in place of its own 28 pt and right. Its level survives as two no-break spaces.
    EXPECT_EQ(texts[1].second,
              (model::TextElement{"Un\n\u00A0\u00A0Deux", "Calibri", 64, FontWeight::Regular, rgb(0x808080), TextAlign::Left}));
    const std::vector<InteropWarning> expected = {
        {1, "Corps", "styles de texte multiples aplatis sur le style du premier segment"}};
    EXPECT_EQ(result.report.warnings, expected);
}

TEST(ImportTextStyle, NearerPlacesWin) {
    struct Case {
        const char* label;
        std::string run_properties, list, style;
        model::TextElement expected;
    };
    const model::TextElement body_default{"Un", "Calibri", 64, FontWeight::Regular, rgb(0x808080), TextAlign::Left};
    // Changes a copy of the inherited result, so a case lists just the properties its source
    // alters and body_default stays intact for the next.
    const auto with = [&](auto change) {
        model::TextElement out = body_default;
        change(out);
        return out;
    };
    // Each source wins for what it sets and leaves the rest inherited. The run's 1000 hundredths
    // of a point are 10 pt, hence 20, and the grey stays. The list style's 2000 gives 40 and
    // leaves the font alone. The font reference brings blue and the major font but no size, so 64
    // stays. An empty typeface must not blank the family: the master's still applies.
    const Case cases[] = {
        {"nothing said", "", "", "", body_default},
        {"the run", R"(<a:rPr sz="1000" b="1" i="0"><a:latin typeface="Arial"/></a:rPr>)", "", "",
         with([](model::TextElement& t) {
             t.font_size = 20;
             t.weight = FontWeight::Bold;
             t.font_family = "Arial";
         })},
        {"the shape's list style over the layout's",
         "", R"(<a:lvl1pPr algn="ctr"><a:defRPr sz="2000"><a:solidFill><a:srgbClr val="00FF00"/></a:solidFill></a:defRPr></a:lvl1pPr>)",
         "", with([](model::TextElement& t) {
             t.font_size = 40;
             t.color = rgb(0x00FF00);
             t.align = TextAlign::Center;
         })},
        {"the style's font reference after the shape's list style",
         "", "", R"(<p:style><a:fontRef idx="major"><a:srgbClr val="0000FF"/></a:fontRef></p:style>)",
         with([](model::TextElement& t) {
             t.color = rgb(0x0000FF);
             t.font_family = "Calibri Light";
         })},
        {"an empty typeface names nothing", R"(<a:rPr><a:latin typeface=""/></a:rPr>)", "", "", body_default},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Parts parts = inheriting_parts();
        // The slide alone is replaced, so idx="1" still ties the body to the same layout and
        // master. `c.style` goes beside the text body, not inside it.
        parts["ppt/slides/slide1.xml"] = tree_sheet_xml(
            "p:sld", sp_xml("Corps", "",
                            styled_body("<a:bodyPr/>", "<a:p>" + styled_run(c.run_properties, "Un") + "</a:p>", c.list) +
                                c.style,
                            styled_ph(R"( idx="1")")));
        const auto texts = styled_texts(imported(parts));
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].second, c.expected);
    }
}

// The import of the inheriting parts whose slide's body holds one paragraph of
// `runs`, under the shape's own list style `list`.
PptxImport body_paragraph(const std::string& runs, const std::string& list) {
    Parts parts = inheriting_parts();
    parts["ppt/slides/slide1.xml"] = tree_sheet_xml(
        "p:sld",
        sp_xml("Corps", "", styled_body("<a:bodyPr/>", "<a:p>" + runs + "</a:p>", list), styled_ph(R"( idx="1")")));
    return imported(parts);
}

// The deck's text has no letter case of its own: a run shown in capitals comes
// in as its capitals; small capitals stay as written and are said.
TEST(ImportTextStyle, RunsInCapitalsComeInAsTheirCapitals) {
    struct Case {
        const char* label;
        std::string runs, list;
        std::string content;
        std::vector<std::string> warnings;
    };
    const std::string all = R"(<a:lvl1pPr><a:defRPr cap="all"/></a:lvl1pPr>)";
    // ß becomes SS, so the content can be longer than the run was; the next run sets no cap and
    // keeps its letters. In the second case "Un " takes capitals from the list style, and
    // cap="none" stops them for "deux".
    const Case cases[] = {
        {"the run's own", styled_run(R"(<a:rPr cap="all"/>)", "Sit amet, straße") + styled_run("", " et fin"), "",
         "SIT AMET, STRASSE et fin", {}},
        {"inherited, and turned off by a run",
         styled_run("", "Un ") + styled_run(R"(<a:rPr cap="none"/>)", "deux"), all, "UN deux", {}},
        {"small capitals", styled_run(R"(<a:rPr cap="small"/>)", "Petites"), "", "Petites",
         {"mise en forme du texte non portée : petites capitales"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const PptxImport result = body_paragraph(c.runs, c.list);
        const auto texts = styled_texts(result);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].second.content, c.content);
        // The letters themselves carry the capitals, so mixing capital and plain runs must not
        // bring the warning about several styles.
        EXPECT_EQ(messages(result), c.warnings);
    }
}

// What the text shows beyond its one colour and its alignment is named: raised or
// lowered letters, outlines and effects, fills of more than one colour (which
// come in as their first), justified lines; the run's own or inherited.
TEST(ImportTextStyle, WhatTheTextCannotShowIsNamed) {
    struct Case {
        const char* label;
        std::string run_properties, list;
        std::string lost;  // what the warning names, if any
        Color color = rgb(0x808080);
    };
    const std::string shadow = R"(<a:effectLst><a:outerShdw blurRad="38100"><a:srgbClr val="000000"/></a:outerShdw></a:effectLst>)";
    const std::string gradient = R"(<a:gradFill><a:gsLst><a:gs pos="0"><a:srgbClr val="FF0000"/></a:gs>)"
                                 R"(<a:gs pos="100000"><a:srgbClr val="0000FF"/></a:gs></a:gsLst></a:gradFill>)";
    // A message is due when something visible is lost. A baseline of 0 moves nothing, a line with
    // noFill draws no outline, and an empty effectLst in the run overrides the inherited shadow,
    // so these stay silent. Centring is carried over and is silent too.
    const Case cases[] = {
        {"a superscript", R"(<a:rPr baseline="30000"/>)", "", "exposant ou indice"},
        {"on the baseline", R"(<a:rPr baseline="0"/>)", "", ""},
        {"an outline", R"(<a:rPr><a:ln w="12700"><a:solidFill><a:srgbClr val="000000"/></a:solidFill></a:ln></a:rPr>)", "",
         "contour ou effets des lettres"},
        {"an outline without fill", R"(<a:rPr><a:ln w="12700"><a:noFill/></a:ln></a:rPr>)", "", ""},
        {"a shadow from the list style", "", "<a:lvl1pPr><a:defRPr>" + shadow + "</a:defRPr></a:lvl1pPr>",
         "contour ou effets des lettres"},
        {"an empty list over the style's", "<a:rPr><a:effectLst/></a:rPr>",
         "<a:lvl1pPr><a:defRPr>" + shadow + "</a:defRPr></a:lvl1pPr>", ""},
        {"a gradient", "<a:rPr>" + gradient + "</a:rPr>", "", "lettres en dégradé, à motif ou image, d'une seule couleur",
         rgb(0xFF0000)},
        {"justified", "", R"(<a:lvl1pPr algn="just"/>)", "justification, alignée à gauche"},
        {"centred", "", R"(<a:lvl1pPr algn="ctr"/>)", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const PptxImport result = body_paragraph(styled_run(c.run_properties, "Un"), c.list);
        const auto texts = styled_texts(result);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].second.color, c.color);
        EXPECT_EQ(messages(result), c.lost.empty() ? std::vector<std::string>{}
                                                   : std::vector<std::string>{"mise en forme du texte non portée : " + c.lost});
    }
}

// The box is no placeholder, so the title and body styles do not reach it. otherStyle's 1800 beats
// the default's 1200 and gives 36, not 24; colour and alignment, which otherStyle leaves open,
// come from the default.
TEST(ImportTextStyle, TextOutsidePlaceholdersFallsBackOnOtherStyleThenTheDefault) {
    Parts parts = inheriting_parts();
    const std::string box = sp_xml("Boîte", xfrm_xml(0, 0, 100, 50) + "<a:noFill/>",
                                   styled_body(R"(<a:bodyPr lIns="0" tIns="0" rIns="0" bIns="0"/>)",
                                           "<a:p>" + styled_run("", "x") + "</a:p>"));
    parts["ppt/slides/slide1.xml"] = tree_sheet_xml("p:sld", box);
    // The presentation part is rewritten whole, so it must list the master and the slide again for
    // the import to reach them.
    parts["ppt/presentation.xml"] = presentation_xml(
        standard_size, master_list + slide_id_list({"rId2"}) +
                           R"(<p:defaultTextStyle><a:lvl1pPr algn="r"><a:defRPr sz="1200"><a:solidFill>)"
                           R"(<a:srgbClr val="FF0000"/></a:solidFill></a:defRPr></a:lvl1pPr></p:defaultTextStyle>)");
    const auto texts = styled_texts(imported(parts));
    ASSERT_EQ(texts.size(), 1u);
    // otherStyle's 18 pt; the rest from the presentation's default.
    EXPECT_EQ(texts[0].second, (model::TextElement{"x", "Calibri", 36, FontWeight::Regular, rgb(0xFF0000), TextAlign::Right}));
}

TEST(ImportTextStyle, FramesFollowInsetsAnchorAndWrapping) {
    struct Case {
        const char* label;
        std::string body_pr;
        std::string text = "x";
        std::string xfrm_attributes = "";
        model::Transform expected;
        float size = 36;
    };
    // The format's insets take 14.4 off each side and 7.2 off top and bottom: 200 - 28.8 = 171.2,
    // 100 - 14.4 = 85.6. A line is 36 * 1.2 = 43.2 high, so the middle anchor starts at 20 + (100
    // - 43.2) / 2 = 48.4, the bottom one at 20 + 56.8 = 76.8, and two lines at 20 + 13.6 = 33.6.
    // Unwrapped, 19 characters of 0.75 em make 19 * 27 = 513, starting at 110 - 256.5 = -146.5;
    // one character needs 27 and keeps the 200.
    const Case cases[] = {
        {"the format's insets", "<a:bodyPr/>", "x", "", {24.4, 27.2, 171.2, 85.6, 0}},
        {"no insets", R"(<a:bodyPr lIns="0" tIns="0" rIns="0" bIns="0"/>)", "x", "", {10, 20, 200, 100, 0}},
        {"anchored in the middle: one line of 1.2 em",
         R"(<a:bodyPr lIns="0" tIns="0" rIns="0" bIns="0" anchor="ctr"/>)", "x", "", {10, 48.4, 200, 43.2, 0}},
        {"anchored at the bottom", R"(<a:bodyPr lIns="0" tIns="0" rIns="0" bIns="0" anchor="b"/>)", "x", "",
         {10, 76.8, 200, 43.2, 0}},
        {"two forced lines", R"(<a:bodyPr lIns="0" tIns="0" rIns="0" bIns="0" anchor="b"/>)", "x</a:t></a:r><a:br/><a:r><a:t>y", "",
         {10, 33.6, 200, 86.4, 0}},
        {"unwrapped and centred: widened about its centre",
         R"(<a:bodyPr wrap="none" lIns="0" tIns="0" rIns="0" bIns="0"/>)", "Un texte assez long", "",
         {-146.5, 20, 513, 100, 0}},
        {"unwrapped but short", R"(<a:bodyPr wrap="none" lIns="0" tIns="0" rIns="0" bIns="0"/>)", "x", "",
         {10, 20, 200, 100, 0}},
        {"insets turn with the shape", R"(<a:bodyPr lIns="254000" tIns="0" rIns="0" bIns="0"/>)", "x",
         R"( rot="5400000")", {30, 40, 160, 100, 90}},
        {"shrunk to fit", R"(<a:bodyPr lIns="0" tIns="0" rIns="0" bIns="0"><a:normAutofit fontScale="50000"/></a:bodyPr>)",
         "x", "", {10, 20, 200, 100, 0}, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // styled_run does not escape its text, which lets the two-line case close its run, add a
        // break and open another. The centring makes unwrapped text widen to both sides.
        const std::string paragraph = R"(<a:p><a:pPr algn="ctr"/>)" + styled_run("", c.text) + "</a:p>";
        const PptxImport result = imported(slide_with_tree(
            sp_xml("T", xfrm_xml(10, 20, 200, 100, c.xfrm_attributes) + "<a:noFill/>", styled_body(c.body_pr, paragraph))));
        const auto texts = styled_texts(result);
        ASSERT_EQ(texts.size(), 1u);
        // For the turned shape, a left inset of 40 moves the box's centre 20 along the shape's own
        // x axis, which points down after a quarter turn: from 110, 70 to 110, 90. A box of 160 by
        // 100 about that centre starts at 30, 40.
        const model::Transform& got = texts[0].first;
        EXPECT_NEAR(got.x, c.expected.x, 1e-9);
        EXPECT_NEAR(got.y, c.expected.y, 1e-9);
        EXPECT_NEAR(got.w, c.expected.w, 1e-9);
        EXPECT_NEAR(got.h, c.expected.h, 1e-9);
        EXPECT_EQ(got.rotation, c.expected.rotation);
        // fontScale counts thousandths of a percent, so 50000 halves 36 to 18.
        EXPECT_EQ(texts[0].second.font_size, c.size);
        EXPECT_TRUE(result.report.warnings.empty());
    }
}

// One placeholder has a paragraph without a run, the other a fill and no text body. Both are
// dropped silently: the warnings must stay empty as well as the slide.
TEST(ImportTextStyle, EmptyPlaceholdersAreLeftOut) {
    Parts parts = inheriting_parts();
    parts["ppt/slides/slide1.xml"] = tree_sheet_xml(
        "p:sld", sp_xml("Vide", "", styled_body("<a:bodyPr/>", "<a:p><a:endParaRPr/></a:p>"), styled_ph(R"( idx="1")")) +
                     sp_xml("Rempli", R"(<a:solidFill><a:srgbClr val="FF0000"/></a:solidFill>)", "",
                            styled_ph(R"( type="title")")));
    const PptxImport result = imported(parts);
    EXPECT_TRUE(result.deck.slides.at(0).elements.empty()) << "a prompt shows nothing, filled or not";
    EXPECT_TRUE(result.report.warnings.empty());
}

}  // namespace
}  // namespace brivane::interop
