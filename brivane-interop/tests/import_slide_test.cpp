// Each slide of an import: its background through the slide, its layout and the
// layout's master; relationship cycles; layouts summarised once yet warned about
// for every slide that uses them; speaker notes.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-interop/tests/import_test_support.hpp"

namespace brivane::interop {
namespace {

using namespace test;

// Checks what an import makes of a slide's links to its layout, master and notes, including links
// that are broken or circular. The tests start from basic_parts() or slide_with_tree(), overwrite
// parts by name, import the result and compare backgrounds, notes and warnings. Most of them run a
// table of cases, where SCOPED_TRACE puts the label of the failing case in the message. Assigning
// a relationships part replaces it whole, so each new list must repeat the links it still needs.
const std::string layout1 = "ppt/slideLayouts/slideLayout1.xml";
const std::string master1 = "ppt/slideMasters/slideMaster1.xml";

std::string bg_pr(std::string_view fill) { return "<p:bg><p:bgPr>" + std::string(fill) + "</p:bgPr></p:bg>"; }

// A background given as a theme style reference: the colour sits directly in p:bgRef, with no fill
// element around it. The cases below expect that colour itself as the page colour.
std::string bg_ref(std::string_view color) {
    return R"(<p:bg><p:bgRef idx="1001">)" + std::string(color) + "</p:bgRef></p:bg>";
}

// Stop positions are in thousandths of a percent, so the two stops sit at 0 % and 100 %. Either
// argument may be empty or unreadable, which leaves a stop without a usable colour.
std::string gradient(std::string_view first_stop, std::string_view second_stop) {
    return R"(<a:gradFill rotWithShape="1"><a:gsLst><a:gs pos="0">)" + std::string(first_stop) +
           R"(</a:gs><a:gs pos="100000">)" + std::string(second_stop) + "</a:gs></a:gsLst></a:gradFill>";
}

TEST(ImportSlide, BackgroundComesFromTheSlideThenItsLayoutThenItsMaster) {
    struct Case {
        const char* label;
        std::string slide, layout, master;  // each document's bg, or nothing
        Color expected;
        // A gradient is drawn as a picture over the page, which takes its first stop.
        bool drawn = false;
        // Only the last case replaces the scheme, to take away the colour that bg1 maps to.
        std::string scheme = office_scheme();
    };
    const std::string red = R"(<a:srgbClr val="FF0000"/>)";
    // The val attribute must be six hexadecimal digits, so a colour name there cannot be read.
    const std::string unreadable = R"(<a:srgbClr val="red"/>)";
    // Where a lower level also has a background, its colour differs from the expected one, so a
    // wrong choice of level shows. For example 112233, 445566 and 778899 stand for slide, layout
    // and master in the first case. An unreadable colour falls through: first to whatever else the
    // same p:bg offers, such as the next gradient stop or a p:bgRef, and only then to the layout
    // or master.
    const Case cases[] = {
        {"the slide's own", solid_bg("112233"), solid_bg("445566"), solid_bg("778899"), rgb(0x112233)},
        {"the layout's colour reference", "", bg_ref(R"(<a:schemeClr val="accent2"/>)"), solid_bg("778899"),
         rgb(0xC0504D)},
        {"the master's fill", "", "", solid_bg("778899"), rgb(0x778899)},
        {"a solid fill that does not read: the layout's", bg_pr("<a:solidFill>" + unreadable + "</a:solidFill>"),
         solid_bg("445566"), "", rgb(0x445566)},
        {"the reference beside an unreadable fill",
         R"(<p:bg><p:bgPr><a:solidFill>)" + unreadable + R"(</a:solidFill></p:bgPr><p:bgRef idx="1">)" + red +
             "</p:bgRef></p:bg>",
         solid_bg("445566"), "", rgb(0xFF0000)},
        {"a gradient's first stop that resolves",
         bg_pr(gradient(R"(<a:schemeClr val="missing"/>)", R"(<a:srgbClr val="0000FF"/>)")), "", "", rgb(0x0000FF),
         true},
        {"a gradient without a stop that resolves", bg_pr(gradient(unreadable, unreadable)), solid_bg("445566"), "",
         rgb(0x445566)},
        {"the master's gradient", "", "", bg_pr(gradient(red, unreadable)), rgb(0xFF0000), true},
        {"nothing: the scheme's bg1", "", "", "", rgb(0xFFFFFF)},
        {"nothing, and no bg1 in the scheme: the page colour", "", "", "", rgb(0xF5F2EA), false,
         srgb_entry("dk1", "000000")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Parts parts = basic_parts();
        parts["ppt/slides/slide1.xml"] = sheet_xml("p:sld", c.slide);
        parts[layout1] = sheet_xml("p:sldLayout", c.layout);
        // The master carries the colour map, which turns bg1 into lt1 of the theme. With the usual
        // scheme that gives FFFFFF; with a scheme holding only dk1, lt1 is missing and the page
        // colour F5F2EA is left.
        parts[master1] = sheet_xml("p:sldMaster", c.master, default_color_map);
        parts["ppt/theme/theme1.xml"] = theme_xml(c.scheme, fonts_xml("A", "B"));
        const PptxImport result = imported(parts);
        ASSERT_EQ(result.deck.slides.size(), 1u);
        EXPECT_EQ(result.deck.slides[0].background.color, c.expected);
        // A drawn gradient adds its picture as the slide's one element, since the shape trees here
        // are empty. A gradient with no readable stop adds none.
        EXPECT_EQ(result.deck.slides[0].elements.size(), c.drawn ? 1u : 0u);
        // Falling back from an unreadable colour is silent.
        EXPECT_TRUE(result.report.warnings.empty());
    }
}

TEST(ImportSlide, RelationshipCyclesEndAtOnce) {
    const std::string master_bg = solid_bg("778899");
    struct Case {
        const char* label;
        Parts parts;
        Color background;
        // Compared only when set; the other cases say nothing about the deck's theme.
        std::optional<Color> deck_background = std::nullopt;
        std::size_t elements = 0;
    };
    std::vector<Case> cases;

    // Its own layout: the slide's relationships name no master, so the master's
    // background is never reached, and the slide's shapes are read once, as its own.
    Case self_layout{"a slide that is its own layout", slide_with_tree(sp_xml("Cadre", xfrm_xml(0, 0, 100, 50))),
                     rgb(0xFFFFFF), std::nullopt, 1};
    // Targets are relative to the folder of the source part, so slide1.xml here is the slide
    // itself, both as layout and as notes. Its one shape is no body placeholder, so the slide gets
    // no notes and no warning.
    self_layout.parts["ppt/slides/_rels/slide1.xml.rels"] =
        rels_xml({{"rId1", "slideLayout", "slide1.xml"}, {"rId2", "notesSlide", "slide1.xml"}});
    self_layout.parts[master1] = sheet_xml("p:sldMaster", master_bg, default_color_map);
    cases.push_back(self_layout);

    // The real master keeps its 778899 background but the layout no longer points to it. White as
    // the result shows that the import does not reach that master by another way.
    Case self_master{"a layout that is its own master", basic_parts(), rgb(0xFFFFFF)};
    self_master.parts["ppt/slideLayouts/_rels/slideLayout1.xml.rels"] =
        rels_xml({{"rId1", "slideMaster", "slideLayout1.xml"}});
    self_master.parts[master1] = sheet_xml("p:sldMaster", master_bg, default_color_map);
    cases.push_back(self_master);

    // The presentation as its own master: its colour map is read from its own root
    // and its theme from its own relationships; slides still take their layout's master.
    Case presentation_master{"a presentation that is its own master", basic_parts(), rgb(0x778899), rgb(0x000000)};
    // This map swaps the usual pair: bg1 becomes dk1, which is 000000 in the usual scheme. The
    // deck's background is therefore black, while the slide still gets 778899 through its layout
    // and the real master.
    presentation_master.parts["ppt/presentation.xml"] = presentation_xml(
        standard_size, master_list + slide_id_list({"rId2"}) + R"(<p:clrMap bg1="dk1" tx1="lt1"/>)");
    presentation_master.parts["ppt/_rels/presentation.xml.rels"] =
        rels_xml({{"rId1", "slideMaster", "presentation.xml"},
                  {"rId2", "slide", "slides/slide1.xml"},
                  {"rId3", "theme", "theme/theme1.xml"}});
    presentation_master.parts[master1] = sheet_xml("p:sldMaster", master_bg, default_color_map);
    cases.push_back(presentation_master);

    // An endless walk round a cycle would show as a hang or a crash rather than as a failed
    // comparison. The checks also make sure that a cycle brings in no notes, no repeated shapes
    // and no warnings.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const PptxImport result = imported(c.parts);
        ASSERT_EQ(result.deck.slides.size(), 1u);
        EXPECT_EQ(result.deck.slides[0].background.color, c.background);
        EXPECT_EQ(result.deck.slides[0].notes, std::nullopt);
        EXPECT_EQ(result.deck.slides[0].elements.size(), c.elements);
        if (c.deck_background) {
            EXPECT_EQ(result.deck.theme.colors.background, *c.deck_background);
        }
        EXPECT_TRUE(result.report.warnings.empty()) << testing::PrintToString(result.report.warnings);
    }
}

TEST(ImportSlide, LayoutsAreSummarisedOnceButWarnedAboutForEverySlide) {
    // Slides 1, 3, 5 use a layout with unreadable relationships and a gradient
    // background, drawn once; slides 2, 4, 6 one whose master has a plain background.
    Parts parts = basic_parts();
    const std::string broken_layout = "ppt/slideLayouts/slideLayout2.xml";
    // The empty second stop does not matter, because the first one resolves and gives the page
    // colour.
    parts[broken_layout] = sheet_xml("p:sldLayout", bg_pr(gradient(R"(<a:srgbClr val="00FF00"/>)", "")));
    // An unclosed tag makes this relationships part unreadable, so the layout is left without a
    // master. Its own background still applies.
    parts["ppt/slideLayouts/_rels/slideLayout2.xml.rels"] = "<Relationships";
    parts[master1] = sheet_xml("p:sldMaster", solid_bg("778899"), default_color_map);
    std::vector<Rel> presentation_rels = {{"rId1", "slideMaster", "slideMasters/slideMaster1.xml"}};
    std::vector<std::string> ids;
    for (int n = 1; n <= 6; ++n) {
        const std::string name = "slide" + std::to_string(n) + ".xml";
        // rId1 is taken by the master, so slide n gets the id n + 1, from rId2 to rId7.
        ids.push_back("rId" + std::to_string(n + 1));
        presentation_rels.push_back({ids.back(), "slide", "slides/" + name});
        parts["ppt/slides/" + name] = sheet_xml("p:sld", "");
        // Odd slides take the broken layout and even ones the intact layout. Alternating them
        // means that each layout is met again after the other has been used.
        parts["ppt/slides/_rels/" + name + ".rels"] = rels_xml(
            {{"rId1", "slideLayout", n % 2 == 1 ? "../slideLayouts/slideLayout2.xml" : "../slideLayouts/slideLayout1.xml"}});
    }
    parts["ppt/presentation.xml"] = presentation_xml(standard_size, master_list + slide_id_list(ids));
    parts["ppt/_rels/presentation.xml.rels"] = rels_xml(presentation_rels);

    const PptxImport result = imported(parts);
    const Color green = rgb(0x00FF00), master_color = rgb(0x778899);
    std::vector<Color> colors;
    for (const model::Slide& slide : result.deck.slides) colors.push_back(slide.background.color);
    EXPECT_EQ(colors, (std::vector<Color>{green, master_color, green, master_color, green, master_color}));
    std::vector<InteropWarning> expected;
    // The context is the layout's part name, not the slide's, and the warnings follow the order of
    // the slides.
    for (std::size_t n : {1, 3, 5}) expected.push_back({n, broken_layout, "relations illisibles, partie traitée sans liens"});
    EXPECT_EQ(result.report.warnings, expected);
}

TEST(ImportSlide, SlidePartsThatCannotBeReadKeepTheirPlace) {
    Parts parts = basic_parts();
    // Three entries for two parts: the first part does not exist, and the other two entries name
    // the same slide.
    parts["ppt/presentation.xml"] = presentation_xml(standard_size, master_list + slide_id_list({"rId2", "rId3", "rId4"}));
    parts["ppt/_rels/presentation.xml.rels"] = rels_xml({{"rId1", "slideMaster", "slideMasters/slideMaster1.xml"},
                                                         {"rId2", "slide", "slides/missing.xml"},
                                                         {"rId3", "slide", "slides/slide1.xml"},
                                                         {"rId4", "slide", "slides/slide1.xml"}});
    parts["ppt/slides/slide1.xml"] = sheet_xml("p:sld", solid_bg("010203"));
    // Without readable relationships the slide has no layout, so its background has to come from
    // its own p:bg.
    parts["ppt/slides/_rels/slide1.xml.rels"] = "not xml";
    const PptxImport result = imported(parts);
    ASSERT_EQ(result.deck.slides.size(), 3u);
    // The unreadable slide stays in the deck as an empty place with the page colour, not the
    // scheme's white, so the slides after it keep their numbers.
    EXPECT_EQ(result.deck.slides[0].background.color, rgb(0xF5F2EA));
    EXPECT_EQ(result.deck.slides[1].background.color, rgb(0x010203));
    // One part listed twice gives two slides, which must not share an id.
    EXPECT_NE(result.deck.slides[1].id, result.deck.slides[2].id);
    // Numbers are positions in the presentation, so the shared part is warned about twice, as
    // slide 2 and as slide 3.
    EXPECT_EQ(result.report.warnings,
              (std::vector<InteropWarning>{
                  {1, "ppt/slides/missing.xml", "diapositive illisible, ignorée"},
                  {2, "ppt/slides/slide1.xml", "relations illisibles, partie traitée sans liens"},
                  {3, "ppt/slides/slide1.xml", "relations illisibles, partie traitée sans liens"},
              }));
}

TEST(ImportSlide, NotesAreTheBodyPlaceholdersText) {
    const std::string body_ph = R"(<p:nvSpPr><p:cNvPr id="3" name="Notes"/><p:cNvSpPr/><p:nvPr><p:ph type="body" idx="1"/></p:nvPr></p:nvSpPr>)";
    // Wraps the paragraphs in a complete body placeholder, which is the shape whose text becomes
    // the notes.
    auto body = [&](std::string_view paragraphs) {
        return "<p:sp>" + body_ph + "<p:txBody><a:bodyPr/>" + std::string(paragraphs) + "</p:txBody></p:sp>";
    };
    auto notes = [](std::string_view shapes) { return part_xml("p:notes", "<p:cSld><p:spTree>" + std::string(shapes) + "</p:spTree></p:cSld>"); };
    const std::string notes_part = "ppt/notesSlides/notesSlide1.xml";
    struct Case {
        const char* label;
        std::optional<std::string> part;  // the notes part, or none in the package
        std::optional<std::string> notes;
        // Set when the part is absent or malformed, which must give a warning. A readable part
        // without usable text gives no notes and no warning.
        bool unreadable = false;
    };
    // In the first case the break and the end of the paragraph each give a newline, the field
    // gives its stored text 3, and the two a:t of one run are joined as AB. White space is kept
    // around real text, but notes made only of it count as none. The search ends at the first body
    // placeholder: when that one has no text body, the x in the second is not used.
    const Case cases[] = {
        {"runs, fields and breaks",
         notes(body(R"(<a:p><a:r><a:t>Un</a:t></a:r><a:br/><a:fld id="{1}" type="slidenum"><a:t>3</a:t></a:fld>)"
                    R"(<a:r><a:t>A</a:t><a:t>B</a:t></a:r><a:endParaRPr/></a:p><a:p><a:r><a:t>fin</a:t></a:r></a:p>)")),
         "Un\n3AB\nfin"},
        {"white space around is kept", notes(body("<a:p><a:r><a:t> Texte </a:t></a:r></a:p>")), " Texte "},
        {"only white space", notes(body("<a:p><a:r><a:t> \t</a:t></a:r></a:p><a:p/>")), std::nullopt},
        {"the first placeholder decides",
         notes(R"(<p:sp><p:nvSpPr><p:nvPr><p:ph type="sldNum"/><p:ph type="body"/></p:nvPr></p:nvSpPr>)"
               R"(<p:txBody><a:p><a:r><a:t>numéro</a:t></a:r></a:p></p:txBody></p:sp>)" +
               body("<a:p><a:r><a:t>corps</a:t></a:r></a:p>")),
         "corps"},
        {"a body placeholder without text body", notes("<p:sp>" + body_ph + "</p:sp>" + body("<a:p><a:r><a:t>x</a:t></a:r></a:p>")),
         std::nullopt},
        {"no body placeholder", notes(R"(<p:sp><p:txBody><a:p><a:r><a:t>x</a:t></a:r></a:p></p:txBody></p:sp>)"),
         std::nullopt},
        {"a notes part that is not there", std::nullopt, std::nullopt, true},
        {"a notes part that does not parse", "<p:notes>", std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Parts parts = basic_parts();
        // The layout link is repeated because this list replaces the basic one. The notes link is
        // present in every case, even where the part is not.
        parts["ppt/slides/_rels/slide1.xml.rels"] =
            rels_xml({{"rId1", "slideLayout", "../slideLayouts/slideLayout1.xml"},
                      {"rId2", "notesSlide", "../notesSlides/notesSlide1.xml"}});
        if (c.part) parts[notes_part] = *c.part;
        const PptxImport result = imported(parts);
        ASSERT_EQ(result.deck.slides.size(), 1u);
        EXPECT_EQ(result.deck.slides[0].notes, c.notes);
        std::vector<InteropWarning> expected;
        // The warning names the notes part and the slide that links to it. The slide itself is
        // still imported, only without notes.
        if (c.unreadable) expected.push_back({1, notes_part, "commentaires illisibles, ignorés"});
        EXPECT_EQ(result.report.warnings, expected);
    }
}

}  // namespace
}  // namespace brivane::interop
