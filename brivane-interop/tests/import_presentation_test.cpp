// The import driver on small presentations: the deck's size, theme, title and
// slide list, each slide's background and notes, the warnings in the order they
// are raised, and the failures that end an import.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-core/tests/zip_test_support.hpp"
#include "brivane-interop/tests/import_test_support.hpp"

namespace brivane::interop {
namespace {

using namespace test;

// For problems that belong to no slide: the slide number is left empty and the context names a
// part or the package.
InteropWarning deck_warning(std::string context, std::string message) {
    return {std::nullopt, std::move(context), std::move(message)};
}

// Slides count from 1, and list entries whose relationship fails are not counted: in the golden
// package slide2.xml is the third entry but is slide 2.
InteropWarning slide_warning(std::size_t slide, std::string context, std::string message) {
    return {slide, std::move(context), std::move(message)};
}

// One colour per slide in deck order, so comparing the list also checks the number of slides.
std::vector<Color> backgrounds(const model::Deck& deck) {
    std::vector<Color> out;
    for (const model::Slide& slide : deck.slides) out.push_back(slide.background.color);
    return out;
}

// Notes with a slide-image placeholder first, then the body placeholder holding `paragraphs`.
std::string notes_xml(std::string_view paragraphs) {
    // The slide image comes first so that a reader taking the first shape, rather than the body
    // placeholder, would find no notes. The paragraphs are pasted in as ready XML.
    return part_xml("p:notes",
                    R"(<p:cSld><p:spTree><p:sp><p:nvSpPr><p:cNvPr id="2" name="Slide Image"/><p:cNvSpPr/>)"
                    R"(<p:nvPr><p:ph type="sldImg"/></p:nvPr></p:nvSpPr><p:spPr/></p:sp>)"
                    R"(<p:sp><p:nvSpPr><p:cNvPr id="3" name="Notes"/><p:cNvSpPr/><p:nvPr><p:ph type="body" idx="1"/>)"
                    R"(</p:nvPr></p:nvSpPr><p:spPr/><p:txBody><a:bodyPr/><a:lstStyle/>)" +
                        std::string(paragraphs) + "</p:txBody></p:sp></p:spTree></p:cSld>");
}

std::string paragraph(std::string_view text) {
    // Empty text gives a paragraph without any run, which must still count as a blank line in the
    // notes. Text is not escaped, so it must hold no markup characters.
    return text.empty() ? "<a:p/>" : R"(<a:p><a:r><a:rPr lang="fr-FR"/><a:t>)" + std::string(text) + "</a:t></a:r></a:p>";
}

// Everything one presentation can say at once: a 4:3 size, a colour map that swaps
// light and dark, a theme with a system colour lacking its last value, a title with
// spaces around it, listed slides of which one is not well-formed, entries without
// a relationship id, with an external one and with a missing one, and one slide
// relationship nobody lists.
Parts golden_parts() {
    // Starts from the basic package and replaces or adds parts, so whatever is not assigned below
    // stays as the support code made it.
    Parts parts = basic_parts();
    // The title ends with a no-break space, so trimming ASCII blanks alone would not give the
    // expected "Rapport annuel".
    parts["docProps/core.xml"] =
        R"(<?xml version="1.0" encoding="UTF-8"?><cp:coreProperties xmlns:cp="urn:cp" xmlns:dc="http://purl.org/dc/elements/1.1/">)"
        "<dc:title> \t Rapport annuel\u00a0</dc:title></cp:coreProperties>";
    parts["_rels/.rels"] = rels_xml({{"rId1", "officeDocument", "ppt/presentation.xml"},
                                     {"rId2", "metadata/core-properties", "docProps/core.xml"}});
    // Six entries: the first, third and last lead to slides 1, 2 and 3 and make the deck; the
    // second has no relationship id, and rId9 and rId404 lead to no slide in the package.
    parts["ppt/presentation.xml"] = presentation_xml(
        R"(<p:sldSz cx="9144000" cy="6858000" type="screen4x3"/>)",
        master_list + R"(<p:sldIdLst><p:sldId id="256" r:id="rId2"/><p:sldId id="257"/><p:sldId id="258" r:id="rId3"/>)"
                      R"(<p:sldId id="259" r:id="rId9"/><p:sldId id="260" r:id="rId404"/><p:sldId id="261" r:id="rId4"/>)"
                      R"(</p:sldIdLst>)");
    // The last argument marks rId9 as external, so its target is not a part of the package. The
    // relationship rId5 is valid but unlisted: the list, not the relationships, decides which
    // slides exist.
    parts["ppt/_rels/presentation.xml.rels"] = rels_xml({{"rId1", "slideMaster", "slideMasters/slideMaster1.xml"},
                                                         {"rId2", "slide", "slides/slide1.xml"},
                                                         {"rId3", "slide", "slides/slide2.xml"},
                                                         {"rId4", "slide", "slides/slide3.xml"},
                                                         {"rId5", "slide", "slides/slide4.xml"},
                                                         {"rId9", "slide", "https://example.com/slide.xml", true}});
    // Background and text are read through this map. With bg1 sent to dk1, the theme's dark colour
    // must come out as the deck's background; bg2 leads to lt2, expected as the surface colour.
    parts["ppt/slideMasters/slideMaster1.xml"] =
        sheet_xml("p:sldMaster", "", R"(<p:clrMap bg1="dk1" tx1="lt1" bg2="lt2" tx2="dk2" accent1="accent1"/>)");
    parts["ppt/theme/theme1.xml"] = theme_xml(
        R"(<a:dk1><a:sysClr val="windowText"/><a:srgbClr val="202124"/></a:dk1>)"
        R"(<a:lt1><a:sysClr val="window" lastClr="FAFAFA"/></a:lt1>)" +
            srgb_entry("dk2", "1F497D") + srgb_entry("lt2", "EEECE1") + srgb_entry("accent1", "4F81BD"),
        fonts_xml("Playfair Display", "Source Sans 3"));

    // The slide's own background, which must win over its layout and master.
    parts["ppt/slides/slide1.xml"] = sheet_xml("p:sld", solid_bg("123456"));
    parts["ppt/slides/_rels/slide1.xml.rels"] =
        rels_xml({{"rId1", "slideLayout", "../slideLayouts/slideLayout1.xml"},
                  {"rId2", "notesSlide", "../notesSlides/notesSlide1.xml"}});
    parts["ppt/notesSlides/notesSlide1.xml"] =
        notes_xml(paragraph("Premier point") + paragraph("") + paragraph("Second point"));
    // The closing tag of cSld is missing, so the part cannot be parsed. The deck still keeps a
    // slide in its place, with no elements and the page colour.
    parts["ppt/slides/slide2.xml"] = "<p:sld><p:cSld></p:sld>";
    parts["ppt/slides/_rels/slide2.xml.rels"] = rels_xml({{"rId1", "slideLayout", "../slideLayouts/slideLayout1.xml"}});
    parts["ppt/slides/slide3.xml"] = sheet_xml("p:sld", "");
    // Slide 3 has no background of its own and uses another layout than the first two, so the
    // gradient reaches this slide alone.
    parts["ppt/slides/_rels/slide3.xml.rels"] =
        rels_xml({{"rId1", "slideLayout", "../slideLayouts/slideLayout2.xml"},
                  {"rId2", "notesSlide", "../notesSlides/notesSlide3.xml"}});
    // Notes made only of no-break spaces count as no notes at all, not as a string holding a line
    // break.
    parts["ppt/notesSlides/notesSlide3.xml"] = notes_xml(paragraph("\u00a0\u00a0") + paragraph("\u00a0"));
    // Red appears nowhere in the expected backgrounds, so an import of the unlisted slide would
    // show at once.
    parts["ppt/slides/slide4.xml"] = sheet_xml("p:sld", solid_bg("FF0000"));
    // Positions and alpha are in thousandths of a percent: 0 and 100000 are the two ends, and
    // 50000 is half opaque. The first stop names a theme colour, so it has to be resolved through
    // the colour map and theme.
    parts["ppt/slideLayouts/slideLayout2.xml"] = sheet_xml(
        "p:sldLayout",
        R"(<p:bg><p:bgPr><a:gradFill><a:gsLst><a:gs pos="0"><a:schemeClr val="accent1"><a:alpha val="50000"/>)"
        R"(</a:schemeClr></a:gs><a:gs pos="100000"><a:srgbClr val="FFFFFF"/></a:gs></a:gsLst></a:gradFill></p:bgPr></p:bg>)");
    // A new layout needs its own link to the master, or the chain from slide 3 would end at the
    // layout.
    parts["ppt/slideLayouts/_rels/slideLayout2.xml.rels"] =
        rels_xml({{"rId1", "slideMaster", "../slideMasters/slideMaster1.xml"}});
    return parts;
}

// One import of the package above, checked from the deck down to the order of the warnings. A
// change in one part of golden_parts may shift several expectations here.
TEST(ImportPresentation, GoldenPackage) {
    const PptxImport result = imported(golden_parts());
    const model::Deck& deck = result.deck;

    EXPECT_EQ(deck.title, "Rapport annuel");
    // The width is fixed at 1920 and the height follows the aspect: 1920 × 6858000 / 9144000 =
    // 1440.
    EXPECT_EQ(deck.size, (model::Size{1920, 1440}));
    EXPECT_EQ(deck.theme.colors.background, rgb(0x202124));  // bg1 → dk1, the sRGB after the bare system colour
    EXPECT_EQ(deck.theme.colors.text, rgb(0xFAFAFA));        // tx1 → lt1, the system colour's last value
    EXPECT_EQ(deck.theme.colors.surface, rgb(0xEEECE1));
    EXPECT_EQ(deck.theme.colors.accent, rgb(0x4F81BD));
    EXPECT_EQ(deck.theme.fonts.display, "Playfair Display");
    EXPECT_EQ(deck.theme.fonts.body, "Source Sans 3");
    // The presentation theme names only a major and a minor font, so the monospace one stays the
    // default.
    EXPECT_EQ(deck.theme.fonts.mono, model::Theme::default_theme().fonts.mono);

    // Asserted, as the slides are read by index below.
    ASSERT_EQ(deck.slides.size(), 3u);
    for (const model::Slide& slide : deck.slides) {
        EXPECT_EQ(slide.size, deck.size);
        EXPECT_FALSE(slide.template_.has_value());
    }
    EXPECT_TRUE(deck.slides[0].elements.empty());
    EXPECT_TRUE(deck.slides[1].elements.empty());
    // The third slide's gradient background, drawn over its page.
    ASSERT_EQ(deck.slides[2].elements.size(), 1u);
    // The gradient's element covers the whole 1920 × 1440 page.
    EXPECT_EQ(deck.slides[2].elements[0].transform, (model::Transform{0, 0, 1920, 1440, 0}));
    // The slide's own colour, then the page colour for the unreadable slide, then the gradient's
    // first stop: accent1 at half opacity, 0.5 × 255 = 127.5, rounded to 128.
    EXPECT_EQ(backgrounds(deck), (std::vector<Color>{rgb(0x123456), rgb(0xF5F2EA), rgb(0x4F81BD, 128)}));
    // Paragraphs are joined by one line break each, so the empty one in the middle leaves two in a
    // row.
    EXPECT_EQ(deck.slides[0].notes, "Premier point\n\nSecond point");
    EXPECT_EQ(deck.slides[1].notes, std::nullopt);
    EXPECT_EQ(deck.slides[2].notes, std::nullopt);

    // The order counts. The whole slide list is resolved before any slide is read, so the warning
    // for slide2.xml comes last, although its entry stands before those of rId9 and rId404.
    EXPECT_EQ(result.report.warnings,
              (std::vector<InteropWarning>{
                  deck_warning("ppt/presentation.xml", "diapositive listée sans identifiant de relation, ignorée"),
                  deck_warning("ppt/presentation.xml",
                               "relation \"rId9\" de la diapositive introuvable, diapositive ignorée"),
                  deck_warning("ppt/presentation.xml",
                               "relation \"rId404\" de la diapositive introuvable, diapositive ignorée"),
                  slide_warning(2, "ppt/slides/slide2.xml", "diapositive illisible, ignorée"),
              }));
    EXPECT_EQ(result.assets.entries().size(), 1u);
}

// The limit is on the ratio of the sides, at most 56 to 1 either way, not on their length: a huge
// square passes, while a needle falls back to 16:9 with a warning.
TEST(ImportPresentation, SlideSizeKeepsTheAspectWithinTheFormatsRange) {
    struct Case {
        const char* label;
        std::string size;  // the sldSz element, or nothing
        double height;     // the width is always 1920
        const char* warning;
    };
    const char* const invalid = "taille de diapositive invalide, 16:9 par défaut";
    // Since 51206400 / 914400 = 56, the tallest size gives 1920 × 56 = 107520 and the widest 1920
    // / 56, about 34.29; one EMU more on the long side is refused. A missing cy has a default, but
    // a zero, negative or unreadable value does not. The last two rows use values so large that
    // multiplying them in 64 bits would overflow.
    const Case cases[] = {
        {"16:9", R"(<p:sldSz cx="12192000" cy="6858000"/>)", 1080, nullptr},
        {"4:3", R"(<p:sldSz cx="9144000" cy="6858000"/>)", 1440, nullptr},
        {"a plus sign", R"(<p:sldSz cx="+9144000" cy="6858000"/>)", 1440, nullptr},
        {"cy missing takes 6858000", R"(<p:sldSz cx="9144000"/>)", 1440, nullptr},
        {"zero width", R"(<p:sldSz cx="0" cy="6858000"/>)", 1080, invalid},
        {"negative width, unreadable height", R"(<p:sldSz cx="-5" cy="abc"/>)", 1080, invalid},
        {"no size at all", "", 1080, "taille de diapositive absente, 16:9 par défaut"},
        {"tallest the format allows", R"(<p:sldSz cx="914400" cy="51206400"/>)", 1920.0 * 56, nullptr},
        {"one EMU taller", R"(<p:sldSz cx="914400" cy="51206401"/>)", 1080, invalid},
        {"widest the format allows", R"(<p:sldSz cx="51206400" cy="914400"/>)", 1920.0 / 56, nullptr},
        {"one EMU wider", R"(<p:sldSz cx="51206401" cy="914400"/>)", 1080, invalid},
        {"a needle", R"(<p:sldSz cx="1" cy="1000000000000000000"/>)", 1080, invalid},
        {"huge but square", R"(<p:sldSz cx="9223372036854775807" cy="9223372036854775807"/>)", 1920, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Parts parts = basic_parts();
        parts["ppt/presentation.xml"] = presentation_xml(c.size, master_list + slide_id_list({"rId2"}));
        const PptxImport result = imported(parts);
        EXPECT_EQ(result.deck.size.w, 1920);
        // 1920 / 56 has no exact binary value, so the height is compared within a few units of the
        // last digit rather than bit for bit.
        EXPECT_DOUBLE_EQ(result.deck.size.h, c.height);
        ASSERT_EQ(result.deck.slides.size(), 1u);
        EXPECT_EQ(result.deck.slides[0].size, result.deck.size);
        // Left empty when the case names no warning, so an unexpected one fails the comparison
        // too.
        std::vector<InteropWarning> expected;
        if (c.warning) expected.push_back(deck_warning("ppt/presentation.xml", c.warning));
        EXPECT_EQ(result.report.warnings, expected);
    }
}

// These failures return an error instead of a deck. The part and message are compared exactly, as
// they tell the caller where the package broke.
TEST(ImportPresentation, FailsOnlyWhenThePresentationCannotBeRead) {
    // Each helper changes a fresh copy of the basic package, so the error expected can only come
    // from that one change.
    auto without = [](std::initializer_list<const char*> names) {
        Parts parts = basic_parts();
        for (const char* name : names) parts.erase(name);
        return parts;
    };
    auto with = [](const char* name, std::string content) {
        Parts parts = basic_parts();
        parts[name] = std::move(content);
        return parts;
    };
    // The tags are balanced, so the text is well-formed and only the depth limit can refuse it: 65
    // levels is the first depth past 64.
    std::string deep;
    for (int i = 0; i < 65; ++i) deep += "<p:x>";
    for (int i = 0; i < 65; ++i) deep += "</p:x>";

    struct Case {
        const char* label;
        std::vector<std::uint8_t> bytes;
        PptxError error;
    };
    // In the UTF-8 case the opening tag takes 16 bytes, so the lone lead byte sits at index 16.
    // Broken relationships of the presentation end the import, while broken root relationships
    // only warn, as the next test shows. When the root names ppt/main.xml and it is absent, the
    // usual name is not tried, although that part exists.
    const Case cases[] = {
        {"empty bytes", {}, not_a_package("Not a zip archive")},
        {"no presentation part", package_of(without({"ppt/presentation.xml"})), missing_part("ppt/presentation.xml")},
        {"a presentation not UTF-8", package_of(with("ppt/presentation.xml", "<p:presentation>\xC3</p:presentation>")),
         malformed("ppt/presentation.xml", "invalid utf-8 sequence of 1 bytes from index 16")},
        {"a presentation not well-formed", package_of(with("ppt/presentation.xml", "<p:presentation>")),
         malformed("ppt/presentation.xml", "Start-end tags mismatch")},
        {"a presentation 65 levels deep", package_of(with("ppt/presentation.xml", deep)),
         malformed("ppt/presentation.xml", "elements nested deeper than 64 levels")},
        {"its relationships not well-formed",
         package_of(with("ppt/_rels/presentation.xml.rels", "<Relationships><Relationship>")),
         malformed("ppt/_rels/presentation.xml.rels", "Start-end tags mismatch")},
        {"the office document elsewhere, absent",
         package_of(with("_rels/.rels", rels_xml({{"rId1", "officeDocument", "ppt/main.xml"}}))),
         missing_part("ppt/main.xml")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto result = read::pptx_to_deck(c.bytes);
        // The error can be read only from a failed result, so a success stops the test here.
        ASSERT_FALSE(result.has_value());
        EXPECT_EQ(result.error(), c.error);
    }
}

// Two ways to the main part: the relationship when it can be read, the usual name when the root
// relationships cannot.
TEST(ImportPresentation, FindsThePresentationThroughTheRootRelationships) {
    // Moved to ppt/main.xml: found through the office-document relationship, whose
    // own relationships part follows it.
    Parts moved = basic_parts();
    // The copies are made before the originals are erased. With the usual names gone, only the
    // relationship can lead to the presentation.
    moved["ppt/main.xml"] = moved["ppt/presentation.xml"];
    moved["ppt/_rels/main.xml.rels"] = moved["ppt/_rels/presentation.xml.rels"];
    moved.erase("ppt/presentation.xml");
    moved.erase("ppt/_rels/presentation.xml.rels");
    // The external target comes first and must be passed over for the next one. The leading slash
    // makes that one's path start at the package root.
    moved["_rels/.rels"] = rels_xml({{"rId7", "officeDocument", "https://example.com/x.xml", true},
                                     {"rId8", "officeDocument", "/ppt/main.xml"}});
    // A colour found nowhere else in this test, so seeing it proves that the slide was reached
    // through main.xml.rels.
    moved["ppt/slides/slide1.xml"] = sheet_xml("p:sld", solid_bg("ABCDEF"));
    const PptxImport from_main = imported(moved);
    EXPECT_EQ(backgrounds(from_main.deck), std::vector<Color>{rgb(0xABCDEF)});
    EXPECT_TRUE(from_main.report.warnings.empty());

    // Unreadable root relationships: warned about, and the usual name is used.
    Parts unreadable = basic_parts();
    // An opening tag alone is not well-formed. The slide count below shows that
    // ppt/presentation.xml was still read.
    unreadable["_rels/.rels"] = "<Relationships>";
    const PptxImport fallback = imported(unreadable);
    EXPECT_EQ(fallback.deck.slides.size(), 1u);
    EXPECT_EQ(fallback.report.warnings,
              std::vector<InteropWarning>{deck_warning("paquet", "relations illisibles, partie traitée sans liens")});
}

// One package for each thing that can be missing or broken. Each loss stays local: what can still
// be read is used and the rest takes its default.
TEST(ImportPresentation, MasterAndThemeFallBackToDefaults) {
    const model::Theme defaults = model::Theme::default_theme();

    // An unreadable master loses its colour map (bg1 stays lt1); its relationships
    // still lead to the theme.
    Parts bad_master = basic_parts();
    bad_master["ppt/slideMasters/slideMaster1.xml"] = "<p:sldMaster>";
    const PptxImport master_result = imported(bad_master);
    EXPECT_EQ(master_result.deck.theme.colors.background, rgb(0xFFFFFF));
    // Calibri is not the default body font, which is Inter, so it can only come from the theme
    // part, reached despite the broken master.
    EXPECT_EQ(master_result.deck.theme.fonts.body, "Calibri");
    EXPECT_EQ(master_result.report.warnings,
              std::vector<InteropWarning>{deck_warning("ppt/slideMasters/slideMaster1.xml",
                                                       "partie illisible, valeurs par défaut utilisées")});

    // An unreadable theme leaves the default theme, and the page colour for slides.
    Parts bad_theme = basic_parts();
    // The byte FF never occurs in UTF-8, so the whole theme is refused and colours and fonts both
    // go back to their defaults.
    bad_theme["ppt/theme/theme1.xml"] = "<a:theme>\xFF</a:theme>";
    const PptxImport theme_result = imported(bad_theme);
    EXPECT_EQ(theme_result.deck.theme.colors, defaults.colors);
    EXPECT_EQ(theme_result.deck.theme.fonts, defaults.fonts);
    EXPECT_EQ(backgrounds(theme_result.deck), std::vector<Color>{rgb(0xF5F2EA)});
    EXPECT_EQ(theme_result.report.warnings,
              std::vector<InteropWarning>{
                  deck_warning("ppt/theme/theme1.xml", "partie illisible, valeurs par défaut utilisées")});

    // An empty minor typeface is none: the body font stays the default.
    Parts empty_minor = basic_parts();
    empty_minor["ppt/theme/theme1.xml"] = theme_xml(office_scheme(), fonts_xml("Georgia", ""));
    const PptxImport fonts_result = imported(empty_minor);
    // Each font falls back on its own: the major one is kept although the minor one is empty.
    EXPECT_EQ(fonts_result.deck.theme.fonts.display, "Georgia");
    EXPECT_EQ(fonts_result.deck.theme.fonts.body, "Inter");

    // Theme fonts that name theme fonts name none: the defaults stay, and a run
    // naming them takes the default family rather than "+mj-lt".
    Parts self_named = slide_with_tree(
        sp_xml("Titre", xfrm_xml(0, 0, 400, 100),
               R"(<p:txBody><a:bodyPr/><a:p><a:r><a:rPr><a:latin typeface="+mj-lt"/></a:rPr><a:t>Titre</a:t>)"
               R"(</a:r></a:p></p:txBody>)"));
    // The names +mj-lt and +mn-lt mean the theme's own major and minor fonts, so each entry points
    // back at itself and following it would never reach a real family.
    self_named["ppt/theme/theme1.xml"] = theme_xml(office_scheme(), fonts_xml("+mj-lt", "+mn-lt"));
    const PptxImport self_named_result = imported(self_named);
    EXPECT_EQ(self_named_result.deck.theme.fonts, defaults.fonts);
    ASSERT_EQ(self_named_result.deck.slides[0].elements.size(), 1u);
    // The element must be of a known kind, else std::get throws; get_if gives null when it is not
    // a text element, hence the check before it is used.
    const auto* title = std::get_if<model::TextElement>(
        &std::get<model::KnownElementKind>(self_named_result.deck.slides[0].elements[0].kind));
    ASSERT_NE(title, nullptr);
    // The run asks for the major font, yet the fallback expected is the body family, not the
    // display one.
    EXPECT_EQ(title->font_family, defaults.fonts.body);

    // Without master relationships the theme is found under its usual name; without
    // any master at all too.
    Parts no_master = basic_parts();
    // All traces of a master go: the part, its relationships, the list in the presentation and the
    // link in its relationships. Had one stayed, this would test a missing part instead of a
    // package without a master.
    no_master.erase("ppt/slideMasters/slideMaster1.xml");
    no_master.erase("ppt/slideMasters/_rels/slideMaster1.xml.rels");
    no_master["ppt/presentation.xml"] = presentation_xml(standard_size, slide_id_list({"rId2"}));
    no_master["ppt/_rels/presentation.xml.rels"] = rels_xml({{"rId2", "slide", "slides/slide1.xml"}});
    const PptxImport no_master_result = imported(no_master);
    // The accent comes from the package's theme part, which shows that it was found without a
    // master leading to it.
    EXPECT_EQ(no_master_result.deck.theme.colors.accent, rgb(0x4F81BD));
    EXPECT_TRUE(no_master_result.report.warnings.empty());
}

// The title is optional, so each failure to get one gives an empty title and stays silent.
TEST(ImportPresentation, TitleComesFromTheCorePropertiesWithoutWarnings) {
    // The dc namespace here is made up, while the golden package uses the real one. Both yield a
    // title, so reading it must not depend on the namespace's value.
    const std::string core_head = R"(<cp:coreProperties xmlns:cp="urn:cp" xmlns:dc="urn:dc">)";
    struct Case {
        const char* label;
        std::optional<std::string> core;  // docProps/core.xml, or no such part
        const char* title;
    };
    // In the last case "Bilan" stands before the error, yet the title is empty: nothing is kept
    // from a part that does not parse as a whole.
    const Case cases[] = {
        {"no core part", std::nullopt, ""},
        {"trimmed", core_head + "<dc:title>\n  Bilan  \n</dc:title></cp:coreProperties>", "Bilan"},
        {"no title", core_head + "<dc:creator>A</dc:creator></cp:coreProperties>", ""},
        {"not well-formed", core_head + "<dc:title>Bilan</cp:coreProperties>", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Parts parts = basic_parts();
        // Without a value the part is not added at all, which is a different case from an empty
        // part.
        if (c.core) parts["docProps/core.xml"] = *c.core;
        const PptxImport result = imported(parts);
        EXPECT_EQ(result.deck.title, c.title);
        EXPECT_TRUE(result.report.warnings.empty());
    }
}

// An empty list and an absent one are treated alike. A deck must have at least one slide, so one
// is made with the deck's size and the page colour, and a warning says so.
TEST(ImportPresentation, AnEmptySlideListGivesOneEmptySlide) {
    for (const char* list : {"<p:sldIdLst/>", ""}) {
        SCOPED_TRACE(list);
        Parts parts = basic_parts();
        // A 4:3 size rather than the default 16:9, to show that the slide created follows the
        // presentation.
        parts["ppt/presentation.xml"] = presentation_xml(R"(<p:sldSz cx="9144000" cy="6858000"/>)", master_list + list);
        const PptxImport result = imported(parts);
        ASSERT_EQ(result.deck.slides.size(), 1u);
        EXPECT_EQ(result.deck.slides[0].size, (model::Size{1920, 1440}));
        EXPECT_EQ(result.deck.slides[0].background.color, rgb(0xF5F2EA));
        EXPECT_EQ(result.report.warnings,
                  std::vector<InteropWarning>{deck_warning(
                      "ppt/presentation.xml", "paquet sans diapositive : une diapositive vide a été créée")});
    }
}

// The public function must give what the reader gives, on success and on failure; title,
// backgrounds and report stand in for the whole deck.
TEST(ImportPresentation, TheLibraryEntryPointIsTheImport) {
    // The golden package raises warnings, so comparing the reports compares more than two empty
    // lists.
    const std::vector<std::uint8_t> bytes = package_of(golden_parts());
    auto direct = read::pptx_to_deck(bytes);
    auto through_root = pptx_to_deck(bytes);
    ASSERT_TRUE(direct.has_value());
    ASSERT_TRUE(through_root.has_value());
    EXPECT_EQ(through_root->deck.title, direct->deck.title);
    EXPECT_EQ(backgrounds(through_root->deck), backgrounds(direct->deck));
    EXPECT_EQ(through_root->report, direct->report);
    // The failure path as well: empty input must come back as the same error through the public
    // function.
    EXPECT_EQ(pptx_to_deck({}).error(), not_a_package("Not a zip archive"));
}

}  // namespace
}  // namespace brivane::interop
