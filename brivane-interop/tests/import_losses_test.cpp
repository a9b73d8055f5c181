// No silent loss: each thing the deck cannot hold gives its warning, one per
// element, naming what is lost; what the element keeps still comes in.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-interop/tests/import_test_support.hpp"

namespace brivane::interop {
namespace {

using namespace test;

// noFill and no outline leave the text as the one thing to import, which the count of one element
// in the loop below depends on.
std::string lossy_text_shape(std::string_view body_pr, std::string_view paragraph) {
    return sp_xml("Texte", xfrm_xml(10, 20, 200, 100) + "<a:noFill/>",
                  "<p:txBody>" + std::string(body_pr) + "<a:lstStyle/>" + std::string(paragraph) + "</p:txBody>");
}

// The outline is visible, one point wide and solid black, so the loss comes from `outline_inner`
// or the preset. That markup goes after the fill, where the format expects dashes and arrowheads.
std::string lossy_outline(std::string_view prst, std::string_view outline_inner, std::string_view element = "p:sp") {
    return sp_xml("Trait", xfrm_xml(10, 20, 200, 100) + R"(<a:prstGeom prst=")" + std::string(prst) + R"("/>)" +
                               R"(<a:ln w="12700"><a:solidFill><a:srgbClr val="000000"/></a:solidFill>)" +
                               std::string(outline_inner) + "</a:ln>",
                  "", "", element);
}

// Losses stand beside close neighbours that lose nothing, so the test fails both on a missing
// warning and on a needless one.
TEST(ImportLosses, TheReportNamesEachLoss) {
    struct Case {
        const char* label;
        std::string tree;
        std::vector<std::string> messages;
    };
    const std::string plain = "<a:bodyPr/>";
    // Losses in one element's text share a message: the run with u, strike and a link gives one
    // line listing three, and the second run's u="none" adds nothing. Values equal to the default
    // are silent, as line spacing of 100000 (100 %) is where 150000 warns. Letter spacing counts
    // in hundredths of a point, so 300 is 3 points and warns while -1 is too small to see. The arc
    // gives two messages, arrowheads before shape, as its outline and its preset are separate
    // losses.
    const Case cases[] = {
        {"italic", lossy_text_shape(plain, R"(<a:p><a:r><a:rPr i="1"/><a:t>x</a:t></a:r></a:p>)"),
         {"mise en forme du texte non portée : italique"}},
        {"underline, strike and a link, said once",
         lossy_text_shape(plain, R"(<a:p><a:r><a:rPr u="sng" strike="sngStrike"><a:hlinkClick r:id="rId9"/></a:rPr>)"
                           R"(<a:t>x</a:t></a:r><a:r><a:rPr u="none"/><a:t>y</a:t></a:r></a:p>)"),
         {"mise en forme du texte non portée : soulignement, barré, lien hypertexte"}},
        {"a bullet on an empty paragraph shows nothing",
         lossy_text_shape(plain, R"(<a:p><a:r><a:t>x</a:t></a:r></a:p><a:p><a:pPr><a:buAutoNum type="arabicPeriod"/></a:pPr></a:p>)"),
         {}},
        {"spacing", lossy_text_shape(plain, R"(<a:p><a:pPr><a:lnSpc><a:spcPct val="150000"/></a:lnSpc></a:pPr><a:r><a:t>x</a:t></a:r></a:p>)"),
         {"mise en forme du texte non portée : espacements"}},
        {"letter spacing", lossy_text_shape(plain, R"(<a:p><a:r><a:rPr spc="300"/><a:t>x</a:t></a:r></a:p>)"),
         {"mise en forme du texte non portée : espacements"}},
        {"letters spaced by a hundredth of a point show nothing",
         lossy_text_shape(plain, R"(<a:p><a:r><a:rPr spc="-1"/><a:t>x</a:t></a:r></a:p>)"), {}},
        {"the format's own spacing is no loss",
         lossy_text_shape(plain, R"(<a:p><a:pPr><a:lnSpc><a:spcPct val="100000"/></a:lnSpc><a:spcBef><a:spcPts val="0"/>)"
                                 R"(</a:spcBef><a:spcAft><a:spcPct val="0"/></a:spcAft></a:pPr><a:r><a:t>x</a:t></a:r></a:p>)"),
         {}},
        {"space before a paragraph", lossy_text_shape(plain, R"(<a:p><a:pPr><a:spcBef><a:spcPts val="1200"/></a:spcBef>)"
                                                             R"(</a:pPr><a:r><a:t>x</a:t></a:r></a:p>)"),
         {"mise en forme du texte non portée : espacements"}},
        {"lines drawn closer to fit",
         lossy_text_shape(R"(<a:bodyPr><a:normAutofit fontScale="90000" lnSpcReduction="10000"/></a:bodyPr>)",
                          R"(<a:p><a:r><a:t>x</a:t></a:r></a:p>)"),
         {"mise en forme du texte non portée : espacements"}},
        {"vertical text", lossy_text_shape(R"(<a:bodyPr vert="vert270"/>)", R"(<a:p><a:r><a:t>x</a:t></a:r></a:p>)"),
         {"mise en forme du texte non portée : texte vertical"}},
        {"columns", lossy_text_shape(R"(<a:bodyPr numCol="2"/>)", R"(<a:p><a:r><a:t>x</a:t></a:r></a:p>)"),
         {"mise en forme du texte non portée : colonnes"}},
        {"a warp", lossy_text_shape(R"(<a:bodyPr><a:prstTxWarp prst="textPlain"/></a:bodyPr>)", R"(<a:p><a:r><a:t>x</a:t></a:r></a:p>)"),
         {"mise en forme du texte non portée : texte déformé"}},
        {"no warp", lossy_text_shape(R"(<a:bodyPr><a:prstTxWarp prst="textNoShape"/></a:bodyPr>)", R"(<a:p><a:r><a:t>x</a:t></a:r></a:p>)"),
         {}},
        {"arrowheads, drawn", lossy_outline("straightConnector1", R"(<a:tailEnd type="triangle"/>)", "p:cxnSp"),
         {"ligne à pointes de flèche dessinée en image"}},
        {"arrowheads on an open shape not drawn", lossy_outline("arc", R"(<a:tailEnd type="triangle"/>)"),
         {"pointes de flèche non portées", "forme \"arc\" non prise en charge, importée comme rectangle"}},
        {"a closed shape shows no arrowheads", lossy_outline("star5", R"(<a:tailEnd type="triangle"/>)"), {}},
        {"no arrowhead", lossy_outline("straightConnector1", R"(<a:headEnd type="none"/>)", "p:cxnSp"), {}},
        {"a head of a kind the format does not name draws none", lossy_outline("straightConnector1", R"(<a:tailEnd type="bogus"/>)", "p:cxnSp"), {}},
        {"dashes", lossy_outline("rect", R"(<a:prstDash val="dash"/>)"), {"tirets du contour non portés, trait plein"}},
        {"solid is no dash", lossy_outline("rect", R"(<a:prstDash val="solid"/>)"), {}},
        {"a double outline", sp_xml("Trait", xfrm_xml(10, 20, 200, 100) +
                                                 R"(<a:ln w="38100" cmpd="thickThin"><a:solidFill><a:srgbClr val="000000"/>)"
                                                 R"(</a:solidFill></a:ln>)"),
         {"contour double ou triple tracé d'un seul trait"}},
        {"a single one", sp_xml("Trait", xfrm_xml(10, 20, 200, 100) +
                                             R"(<a:ln cmpd="sng"><a:solidFill><a:srgbClr val="000000"/></a:solidFill></a:ln>)"),
         {}},
        {"a patterned outline",
         sp_xml("Trait", xfrm_xml(10, 20, 200, 100) + R"(<a:ln><a:pattFill prst="pct50"><a:fgClr><a:srgbClr val="000000"/>)"
                                                      R"(</a:fgClr></a:pattFill></a:ln>)"),
         {"contour en dégradé ou à motif tracé de sa première couleur"}},
        {"a bent connector, drawn", lossy_outline("bentConnector3", "", "p:cxnSp"),
         {"connecteur coudé ou courbe dessiné en image"}},
        {"a shadow", sp_xml("Ombre", xfrm_xml(10, 20, 200, 100) + R"(<a:solidFill><a:srgbClr val="FF0000"/></a:solidFill>)"
                                     R"(<a:effectLst><a:outerShdw blurRad="40000" dist="20000"><a:srgbClr val="000000"/>)"
                                     R"(</a:outerShdw></a:effectLst>)"),
         {"ombre, lueur ou reflet non portés"}},
        {"an empty list of effects is none", sp_xml("Nue", xfrm_xml(10, 20, 200, 100) + "<a:effectLst/>"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const PptxImport result = imported(slide_with_tree(c.tree));
        // A loss must not cost the element: even a line or connector redrawn as a picture counts
        // as one. The check does not stop the test, so the messages are still compared after it
        // fails.
        EXPECT_EQ(result.deck.slides.at(0).elements.size(), 1u) << "the element still comes in";
        std::vector<std::string> messages;
        // Just the texts are collected, so the cases need not repeat slide and context; the slide
        // number is checked on the way.
        for (const InteropWarning& warning : result.report.warnings) {
            EXPECT_EQ(warning.slide, 1u);
            messages.push_back(warning.message);
        }
        EXPECT_EQ(messages, c.messages);
    }
}

// What its author hid stays out of the deck, said; a slide the show skips comes
// in as any other, said too.
TEST(ImportLosses, HiddenElementsStayOutAndHiddenSlidesAreSaid) {
    // Puts the attribute on the first self-closing tag that ends in a quote, between that quote
    // and the "/>". This relies on the helpers writing the element's own cNvPr, with its name,
    // before any other such tag; for a group it must come before those of its children. The
    // element is taken by value, so the caller's string is not changed.
    const auto hide = [](std::string element, std::string_view value) {
        element.insert(element.find(R"("/>)") + 1, R"( hidden=")" + std::string(value) + R"(")");
        return element;
    };
    const std::string box = xfrm_xml(10, 20, 200, 100) + R"(<a:solidFill><a:srgbClr val="FF0000"/></a:solidFill>)";
    // Both "1" and "true" hide, while "0" does not. The hidden group goes with its child, and the
    // child gets no warning of its own, so four top level elements leave two.
    Parts parts = slide_with_tree(sp_xml("Vue", box) + hide(sp_xml("Cachée", box), "1") +
                                  hide(group_xml("Groupe caché", "", sp_xml("Dedans", box)), "true") +
                                  hide(sp_xml("Pas cachée", box), "0"));
    std::string& slide = parts["ppt/slides/slide1.xml"];
    // 6 is the length of "<p:sld", so the attribute lands right after the root tag's name.
    slide.insert(slide.find("<p:sld") + 6, R"( show="0")");
    const PptxImport result = imported(parts);
    EXPECT_EQ(result.deck.slides.at(0).elements.size(), 2u) << "the shapes not hidden";
    // The slide's own warning comes first, with the path of its part as context since a slide has
    // no element name; the elements follow in the order of the tree.
    const std::vector<InteropWarning> warnings = {
        {1, "ppt/slides/slide1.xml", "diapositive masquée dans le fichier, importée visible"},
        {1, "Cachée", "élément masqué dans le fichier, non importé"},
        {1, "Groupe caché", "élément masqué dans le fichier, non importé"},
    };
    EXPECT_EQ(result.report.warnings, warnings);
}

// A show's transition into a slide and the animations within it are not the
// deck's: said, unless the file's transition does nothing.
TEST(ImportLosses, TransitionsAndAnimationsAreSaid) {
    struct Case {
        const char* label;
        std::string after_tree;  // in the slide, after its cSld
        std::vector<std::string> messages;
    };
    // Leaves its four elements open, so each case that uses it has to close cTn, par, tnLst and
    // timing in that order.
    const std::string timing_root = R"(<p:timing><p:tnLst><p:par><p:cTn id="1" dur="indefinite" nodeType="tmRoot">)";
    // A transition element counts when it holds an effect: spd alone is silent. The push stands in
    // both Choice and Fallback yet gives one message, so the two branches must not both be
    // counted. A timing tree with nothing but its root is silent as well; it takes an effect such
    // as animEffect inside.
    const Case cases[] = {
        {"a fade", R"(<p:transition spd="slow"><p:fade/></p:transition>)", {"transition de diapositive non importée"}},
        {"a bare transition element", R"(<p:transition spd="slow"/>)", {}},
        {"a push offered with a fallback",
         R"(<mc:AlternateContent xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006">)"
         R"(<mc:Choice Requires="p14"><p:transition><p:push dir="u"/></p:transition></mc:Choice>)"
         R"(<mc:Fallback><p:transition><p:push dir="u"/></p:transition></mc:Fallback></mc:AlternateContent>)",
         {"transition de diapositive non importée"}},
        {"an empty timing tree", timing_root + "</p:cTn></p:par></p:tnLst></p:timing>", {}},
        {"an element fading in",
         timing_root + R"(<p:childTnLst><p:par><p:cTn id="2"><p:childTnLst><p:animEffect transition="in" filter="fade"/>)"
                       R"(</p:childTnLst></p:cTn></p:par></p:childTnLst></p:cTn></p:par></p:tnLst></p:timing>)",
         {"animations non importées"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Parts parts = basic_parts();
        std::string& slide = parts["ppt/slides/slide1.xml"];
        // The insertion point is the end of the closing tag, not its start: transition and timing
        // are siblings of cSld, and inside it they would be in the wrong place.
        slide.insert(slide.find("</p:cSld>") + std::string("</p:cSld>").size(), c.after_tree);
        EXPECT_EQ(messages(imported(parts)), c.messages);
    }
}

TEST(ImportLosses, NewerMarkupGivesItsFallbackElseAWarning) {
    const std::string box =
        sp_xml("Repli", xfrm_xml(10, 20, 200, 100) + R"(<a:solidFill><a:srgbClr val="FF0000"/></a:solidFill>)");
    // The Choice holds an empty shape under a requirement the importer does not take up. If it
    // were read after all, the first half would not give the fallback's rectangle alone.
    const auto alternate = [](std::string_view inside) {
        return R"(<mc:AlternateContent xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006">)"
               R"(<mc:Choice Requires="a14"><p:sp/></mc:Choice>)" +
               std::string(inside) + "</mc:AlternateContent>";
    };
    const PptxImport with_fallback = imported(slide_with_tree(alternate("<mc:Fallback>" + box + "</mc:Fallback>")));
    // Compares the whole element, not just its frame, to show that the fallback's shape comes
    // through the usual import with its fill, without a stroke and with square corners.
    const std::vector<Shown> expected = {
        {{10, 20, 200, 100, 0}, model::ShapeElement{.shape = {model::ShapeKind::Rectangle, {}},
                                                   .fill = rgb(0xFF0000),
                                                   .stroke = std::nullopt,
                                                   .corner_radius = 0}},
    };
    EXPECT_EQ(shown(with_fallback.deck.slides.at(0)), expected);
    EXPECT_TRUE(with_fallback.report.warnings.empty());

    // Two unsupported items on one slide: an alternate without a fallback, and an element the
    // importer does not know. Neither may leave an element behind.
    const PptxImport without = imported(slide_with_tree(
        alternate("") + R"(<p:contentPart xmlns:p14="urn:p14" r:id="rId7"/>)"));
    EXPECT_TRUE(without.deck.slides.at(0).elements.empty());
    // Such content has no name to report, so its tag without the prefix serves as the context and
    // also appears in the text. There is one warning for each item, in the order of the tree.
    const std::vector<InteropWarning> warnings = {
        {1, "AlternateContent", "contenu \"AlternateContent\" non pris en charge, ignoré"},
        {1, "contentPart", "contenu \"contentPart\" non pris en charge, ignoré"},
    };
    EXPECT_EQ(without.report.warnings, warnings);
}

}  // namespace
}  // namespace brivane::interop
