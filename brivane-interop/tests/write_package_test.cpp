// Whole exports: the package's entries and container, its consistency as a reader
// follows it, notes slides, the slide size and the deck-level warnings.

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-interop/src/pptx/read/lookup.hpp"
#include "brivane-interop/src/pptx/write/zip_parts.hpp"
#include "brivane-interop/src/pptx/xml/parse.hpp"
#include "brivane-interop/tests/export_test_support.hpp"

namespace brivane::interop::test {
namespace {

// Tests compare this list with entry_names() by equality, so its order counts as much as its
// contents. An export without slides gives exactly these entries. The notes master is absent
// because it is written only when some slide has notes.
const std::vector<std::string> fixed_entries = {
    "[Content_Types].xml",
    "_rels/.rels",
    "docProps/core.xml",
    "docProps/app.xml",
    "ppt/presentation.xml",
    "ppt/_rels/presentation.xml.rels",
    "ppt/theme/theme1.xml",
    "ppt/slideMasters/slideMaster1.xml",
    "ppt/slideMasters/_rels/slideMaster1.xml.rels",
    "ppt/slideLayouts/slideLayout1.xml",
    "ppt/slideLayouts/_rels/slideLayout1.xml.rels",
};

const std::string notes_master_type =
    "application/vnd.openxmlformats-officedocument.presentationml.notesMaster+xml";

// Each search resumes one character after the start of the last match, not after its end, so
// overlapping occurrences are counted too.
std::size_t count_of(const std::string& text, const std::string& piece) {
    std::size_t count = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++count;
    return count;
}

// Thirteen entries in all: the eleven fixed ones, then the slide part with its relationships
// directly behind it.
TEST(ExportPackage, OneSlideGivesTheElevenFixedPartsThenTheSlide) {
    Exported exported = export_deck(deck_of(1));
    std::vector<std::string> expected = fixed_entries;
    expected.push_back("ppt/slides/slide1.xml");
    expected.push_back("ppt/slides/_rels/slide1.xml.rels");
    EXPECT_EQ(exported.entry_names(), expected);
    EXPECT_TRUE(exported.warnings().empty());
}

TEST(ExportPackage, AnEmptyDeckListsNoSlide) {
    Exported exported = export_deck(deck_of(0));
    EXPECT_EQ(exported.entry_names(), fixed_entries);
    // The list element is written even with nothing in it, and as an open and close pair rather
    // than a self-closing tag.
    EXPECT_NE(exported.part("ppt/presentation.xml").find("<p:sldIdLst></p:sldIdLst>"), std::string::npos);
    // Of the eleven fixed entries, the content types part itself and the four .rels parts get no
    // override, which leaves six.
    EXPECT_EQ(count_of(exported.part("[Content_Types].xml"), "<Override "), 6u);
}

TEST(ExportPackage, EveryEntryIsDeflatedAtTheEarliestDosTime) {
    model::Deck deck = deck_of(3);
    deck.slides[1].notes = "Notes";
    Exported exported = export_deck(deck);
    // The view borrows the bytes held by `exported`, which therefore has to outlive both the view
    // and the reading of the directory.
    const std::string_view zip(reinterpret_cast<const char*>(exported.result.bytes.data()),
                               exported.result.bytes.size());
    const auto entries = brivane::test::central_directory(zip);
    // Eleven fixed entries, two for the notes master and its relationships, two for each of the
    // three slides, and two for the single notes slide: 21.
    ASSERT_EQ(entries.size(), 11u + 2 + 3 * 2 + 2);
    for (const brivane::test::CentralEntry& entry : entries) {
        SCOPED_TRACE(entry.name);
        // Method 8 is deflate in the ZIP format.
        EXPECT_EQ(entry.method, 8);
        // A DOS date packs the years since 1980 above four bits of month and five bits of day.
        // 0x0021 is year 0, month 1, day 1: 1 January 1980, the earliest date the format can hold.
        // A fixed stamp keeps the clock out of the output, which the byte comparison below depends
        // on.
        EXPECT_EQ(entry.dos_date, 0x0021);
        EXPECT_EQ(entry.dos_time, 0);
        // Part names start with a slash inside [Content_Types].xml, but the ZIP entry names must
        // not.
        EXPECT_FALSE(entry.name.starts_with("/"));
    }
    // The same deck always gives the same file.
    EXPECT_EQ(export_deck(deck).result.bytes, exported.result.bytes);
}

// Follows the exported package as a reader would, from the slide list through the relationship ids
// to the part names, instead of trusting the order of the entries.
TEST(ExportPackage, EveryRelationshipAndSlideResolvesThroughTheReader) {
    model::Deck deck = deck_of(3);
    deck.slides[0].notes = "Premier";
    deck.slides[2].notes = "Troisième";
    Exported exported = export_deck(deck);
    const Package& package = exported.package;
    // The 3 and the 2 match the three slides and the two that have notes.
    EXPECT_EQ(expect_self_consistent(package), 5u + 3 + 2);

    auto presentation_rels = package.relationships("ppt/presentation.xml");
    ASSERT_TRUE(presentation_rels.has_value());
    xml::Document presentation = parsed(exported.part("ppt/presentation.xml"));
    std::vector<std::string> slides;
    // Starts at the first sldId and walks its siblings, so `slides` is filled in presentation
    // order. An id that matches no relationship adds nothing, and the comparison after the loop
    // then fails on the length.
    for (xml::Node id = read::descendant(presentation, "sldId"); id; id = id.next_sibling()) {
        const auto rid = read::rel_attr(id, "id");
        ASSERT_TRUE(rid.has_value());
        for (const Relationship& relationship : *presentation_rels) {
            if (relationship.id == *rid) slides.push_back(relationship.target);
        }
    }
    EXPECT_EQ(slides, (std::vector<std::string>{"ppt/slides/slide1.xml", "ppt/slides/slide2.xml",
                                                "ppt/slides/slide3.xml"}));
}

// Notes slides are numbered by their own count, not by the number of the slide they belong to: the
// notes of slide 3 are in notesSlide1.xml.
TEST(ExportNotes, NotesOnTheThirdOfFourSlidesMakeTheFirstNotesSlide) {
    model::Deck deck = deck_of(4);
    deck.slides[2].notes = "Conclure";
    Exported exported = export_deck(deck);

    std::vector<std::string> expected = fixed_entries;
    // The notes master comes before all the slides, and a notes slide comes just before the slide
    // that owns it, so notesSlide1 sits between slide 2 and slide 3.
    expected.insert(expected.end(), {"ppt/notesMasters/notesMaster1.xml", "ppt/notesMasters/_rels/notesMaster1.xml.rels",
                                     "ppt/slides/slide1.xml", "ppt/slides/_rels/slide1.xml.rels",
                                     "ppt/slides/slide2.xml", "ppt/slides/_rels/slide2.xml.rels",
                                     "ppt/notesSlides/notesSlide1.xml", "ppt/notesSlides/_rels/notesSlide1.xml.rels",
                                     "ppt/slides/slide3.xml", "ppt/slides/_rels/slide3.xml.rels",
                                     "ppt/slides/slide4.xml", "ppt/slides/_rels/slide4.xml.rels"});
    EXPECT_EQ(exported.entry_names(), expected);

    const Package& package = exported.package;
    // The links run both ways: the notes slide points back to its slide and to the notes master,
    // and the slide points to its notes slide below. An absent relationships part would give an
    // empty optional, which never equals the vector, so no separate check is needed here.
    EXPECT_EQ(package.relationships("ppt/notesSlides/notesSlide1.xml"),
              (std::vector<Relationship>{
                  {"rId1", "http://schemas.openxmlformats.org/officeDocument/2006/relationships/slide",
                   "ppt/slides/slide3.xml", false},
                  {"rId2", "http://schemas.openxmlformats.org/officeDocument/2006/relationships/notesMaster",
                   "ppt/notesMasters/notesMaster1.xml", false}}));
    auto slide_rels = package.relationships("ppt/slides/slide3.xml");
    ASSERT_TRUE(slide_rels.has_value());
    // Asserted rather than expected, because the next lines index the second element.
    ASSERT_EQ(slide_rels->size(), 2u);
    EXPECT_EQ((*slide_rels)[1].id, "rId2");
    EXPECT_EQ((*slide_rels)[1].target, "ppt/notesSlides/notesSlide1.xml");
    // A slide without notes has one relationship fewer than slide 3, the one to a notes slide.
    EXPECT_EQ(package.relationships("ppt/slides/slide4.xml")->size(), 1u);

    auto presentation_rels = package.relationships("ppt/presentation.xml");
    ASSERT_TRUE(presentation_rels.has_value());
    // Four slides and the notes master account for five of the seven. The notes master is numbered
    // last, so adding notes does not shift the ids of the others.
    ASSERT_EQ(presentation_rels->size(), 7u);
    EXPECT_EQ(presentation_rels->back().id, "rId7");
    EXPECT_EQ(presentation_rels->back().target, "ppt/notesMasters/notesMaster1.xml");
    // The searched text runs on into the opening of the slide list, which pins the order as well
    // as the content: the presentation schema wants the notes master list before the slide list.
    // The id has to be the rId7 found above.
    EXPECT_NE(exported.part("ppt/presentation.xml")
                  .find(R"(<p:notesMasterIdLst><p:notesMasterId r:id="rId7"/></p:notesMasterIdLst><p:sldIdLst>)"),
              std::string::npos);

    const std::string types = exported.part("[Content_Types].xml");
    // Matching up to the closing tag makes the notes master the last override of all.
    EXPECT_TRUE(types.ends_with(R"(<Override PartName="/ppt/notesMasters/notesMaster1.xml" ContentType=")" +
                                notes_master_type + R"("/></Types>)"));
    // The overrides are grouped by kind, unlike the entries: slide 4 is declared before
    // notesSlide1 here, although notesSlide1 comes first in the archive.
    EXPECT_LT(types.find("/ppt/slides/slide4.xml"), types.find("/ppt/notesSlides/notesSlide1.xml"));
}

TEST(ExportNotes, BlankNotesGiveNoNotesSlide) {
    // The last text is a no-break space, a line feed and an ideographic space, so blank covers
    // Unicode white space and not just the ASCII kind.
    for (const char* notes : {"", "   ", " \n\n\t ", "\xC2\xA0\n\xE3\x80\x80"}) {
        SCOPED_TRACE(notes);
        model::Deck deck = deck_of(1);
        deck.slides[0].notes = notes;
        Exported exported = export_deck(deck);
        // Eleven fixed entries and two for the slide. Blank notes must not bring in the notes
        // master either, which the next two checks confirm in the presentation and the content
        // types.
        EXPECT_EQ(exported.entry_names().size(), 13u);
        EXPECT_EQ(exported.part("ppt/presentation.xml").find("notesMaster"), std::string::npos);
        EXPECT_EQ(exported.part("[Content_Types].xml").find("notes"), std::string::npos);
    }
}

TEST(ExportNotes, EachLineOfTheUntrimmedNotesIsAParagraph) {
    model::Deck deck = deck_of(1);
    // Three line feeds give four paragraphs, the last one empty because the text ends with a line
    // feed. The leading spaces stay, and the bell character becomes a space, so the third line
    // reads back as "c ".
    deck.slides[0].notes = "  a & b\n\nc\x07\n";
    Exported exported = export_deck(deck);
    xml::Document notes = parsed(exported.part("ppt/notesSlides/notesSlide1.xml"));

    xml::Node shape = read::descendant(notes, "sp");
    EXPECT_EQ(read::attr(read::descendant(shape, "cNvPr"), "name"), "Notes");
    EXPECT_EQ(read::attr(read::descendant(shape, "cNvPr"), "id"), "2");
    EXPECT_EQ(read::attr(read::descendant(shape, "ph"), "type"), "body");
    EXPECT_EQ(read::attr(read::descendant(shape, "ph"), "idx"), "1");
    // Neither a background nor run properties are written, so the notes slide sets no look of its
    // own.
    EXPECT_FALSE(read::descendant(notes, "bg"));
    EXPECT_FALSE(read::descendant(notes, "rPr"));

    std::vector<std::string> paragraphs;
    for (xml::Node p = read::descendant(notes, "p"); p; p = p.next_sibling()) {
        const xml::Node t = read::descendant(p, "t");
        // A paragraph without text counts as "(empty)" only if it has no child at all. One holding
        // an empty run or stray properties would show as "?" and fail the comparison.
        paragraphs.push_back(t ? xml::text(t) : (p.first_child() ? "?" : "(empty)"));
    }
    EXPECT_EQ(paragraphs, (std::vector<std::string>{"  a & b", "(empty)", "c ", "(empty)"}));
}

// The width always becomes 960 points, and at 12700 EMU to the point that is 12192000. The height
// follows in proportion: 768 / 1024 * 960 is 720 points, or 9144000 EMU.
TEST(ExportSize, MapsTheWidthTo960PointsAndFallsBackTo16By9) {
    struct Case {
        double w;
        double h;
        std::int64_t cx;
        std::int64_t cy;
        bool warned;
    };
    const double nan = std::nan("");
    const double infinity = std::numeric_limits<double>::infinity();
    // A side that is zero, negative, NaN or infinite makes the whole size invalid, even when the
    // other side is good. The export then uses 960 by 540 points and still succeeds, with a
    // warning.
    const Case cases[] = {
        {1920, 1080, 12192000, 6858000, false},
        {1000, 1000, 12192000, 12192000, false},
        {1024, 768, 12192000, 9144000, false},
        // A deck far taller than wide keeps its proportions, beyond what PowerPoint offers.
        {100, 1000, 12192000, 121920000, false},
        {0, 1080, 12192000, 6858000, true},
        {1920, -5, 12192000, 6858000, true},
        {nan, 1080, 12192000, 6858000, true},
        {1920, infinity, 12192000, 6858000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        model::Deck deck = deck_of(1);
        deck.size = {c.w, c.h};
        Exported exported = export_deck(deck);
        xml::Document presentation = parsed(exported.part("ppt/presentation.xml"));
        const xml::Node size = read::descendant(presentation, "sldSz");
        EXPECT_EQ(read::attr_i64(size, "cx"), c.cx);
        EXPECT_EQ(read::attr_i64(size, "cy"), c.cy);
        const std::vector<InteropWarning> expected =
            c.warned ? std::vector<InteropWarning>{{std::nullopt, "deck",
                                                    "taille de deck invalide, export en 16:9 par défaut"}}
                     : std::vector<InteropWarning>{};
        EXPECT_EQ(exported.warnings(), expected);
    }
}

// Expected once for the whole deck, however many texts were cleaned, and with no slide given even
// when the character was in a slide's notes.
const InteropWarning control_characters{std::nullopt, "deck",
                                        "caractères de contrôle irreprésentables en XML remplacés par des espaces"};

// Both the title and the notes hold a forbidden character, yet one warning is expected.
TEST(ExportTextSafety, AnUnsafeTitleIsCleanedWithOneWarning) {
    model::Deck deck = deck_of(1, "& \" ' < >\x07|\xEF\xBF\xBE|\xF0\x9F\x98\x80");
    deck.slides[0].notes = "second\x01";
    Exported exported = export_deck(deck);
    EXPECT_EQ(exported.warnings(), std::vector<InteropWarning>{control_characters});
    const std::string core = exported.part("docProps/core.xml");
    // Cleaning and escaping are separate steps: the bell and U+FFFE turn into spaces, while the
    // five markup characters are kept and written as entities. The emoji, outside the 16-bit
    // range, passes unchanged.
    EXPECT_NE(core.find("<dc:title>&amp; &quot; &apos; &lt; &gt; | |\xF0\x9F\x98\x80</dc:title>"), std::string::npos);
    xml::Document document = parsed(core);
    EXPECT_EQ(xml::text(read::descendant(document, "title")), "& \" ' < > | |\xF0\x9F\x98\x80");
}

TEST(ExportTextSafety, EveryCarriedTextIsScannedButTheMonoFont) {
    struct Case {
        const char* label;
        // A plain function pointer is enough, since the lambdas in the table capture nothing.
        void (*spoil)(model::Deck&);
        bool warned;
    };
    // Each case spoils one text only, so a field left out of the scan shows up under its own
    // label. Several of them use the second slide, which also proves that the scan goes past the
    // first. A tab, a line feed and a carriage return are the control characters XML 1.0 allows
    // below U+0020, so they bring no warning.
    const Case cases[] = {
        {"theme name", [](model::Deck& d) { d.theme.name = "T\x02"; }, true},
        {"display font", [](model::Deck& d) { d.theme.fonts.display = "D\x0B"; }, true},
        {"body font", [](model::Deck& d) { d.theme.fonts.body = "B\xEF\xBF\xBF"; }, true},
        {"notes", [](model::Deck& d) { d.slides[1].notes = "n\x1B"; }, true},
        {"text content", [](model::Deck& d) { d.slides[1].elements.push_back(text_element("t\x08")); }, true},
        {"text family", [](model::Deck& d) { d.slides[1].elements.push_back(text_element("t", "F\x0C")); }, true},
        {"ill-formed UTF-8", [](model::Deck& d) { d.slides[1].notes = "caf\xE9"; }, true},
        {"mono font", [](model::Deck& d) { d.theme.fonts.mono = "M\x01"; }, false},
        {"tab, line feed, carriage return", [](model::Deck& d) { d.slides[0].notes = "a\tb\r\nc"; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        model::Deck deck = deck_of(2);
        c.spoil(deck);
        Exported exported = export_deck(deck);
        EXPECT_EQ(exported.warnings(), c.warned ? std::vector<InteropWarning>{control_characters}
                                                : std::vector<InteropWarning>{});
        // Every part stays well-formed UTF-8 XML.
        for (const auto& [name, bytes] : exported.package.parts) {
            // Read as text first, so that bytes that are not valid text fail here under the part's
            // name, before the XML parser sees them.
            auto text = exported.package.part_str(name);
            ASSERT_TRUE(text.has_value()) << name;
            // The cap of 2^20 bytes is ample for these small decks.
            EXPECT_TRUE(xml::parse(name, *text, std::size_t(1) << 20).has_value()) << name;
        }
    }
}

TEST(ExportTextSafety, AQuotationMarkInTheThemeNameIsEscapedInItsThreeNames) {
    model::Deck deck = deck_of(1);
    deck.theme.name = "Le \"bon\" thème";
    const std::string theme = export_deck(deck).part("ppt/theme/theme1.xml");
    // The quotation marks have to be entities because the name is written in attributes delimited
    // by the same mark. The three do not include the format scheme, which keeps its own fixed
    // name, as the next check shows.
    EXPECT_EQ(count_of(theme, "name=\"Le &quot;bon&quot; thème\""), 3u);
    EXPECT_NE(theme.find(R"(<a:fmtScheme name="Office">)"), std::string::npos);
}

// The warning is set off by font files in the assets, but what it lists is the families the deck
// uses: the theme's and those of the text elements, sorted and without duplicates.
TEST(ExportFonts, FontFilesAreNamedAsTheFamiliesThatTravelByName) {
    struct Case {
        const char* label;
        std::vector<std::string> assets;
        std::vector<std::string> families;  // of text elements
        std::optional<std::string> listed;
    };
    // Inter is both a theme font and a text family in the second case, and is listed once. Sorting
    // by bytes puts capitals first, so "Zilla" comes before "inter", and "Inter" and "inter" count
    // as two families. In the last case "assets/fontsx.ttf" is not under "assets/fonts/", so there
    // is no font file and no warning.
    const Case cases[] = {
        {"theme fonts only", {"assets/fonts/Inter.ttf"}, {}, "Inter"},
        {"with text elements", {"assets/fonts/Inter.ttf"}, {"Roboto", "Arial", "Inter"}, "Arial, Inter, Roboto"},
        {"byte order", {"assets/images/a.png", "assets/fonts/x.otf"}, {"inter", "Zilla"}, "Inter, Zilla, inter"},
        {"no font file", {"assets/images/a.png", "assets/fontsx.ttf"}, {"Roboto"}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        model::Deck deck = deck_of(2);
        for (const std::string& family : c.families) deck.slides[1].elements.push_back(text_element("x", family));
        bundle::AssetStore assets;
        // Three arbitrary bytes are enough, since the export does not need the content to be a
        // real font.
        for (const std::string& name : c.assets) assets.insert(name, {1, 2, 3});
        Exported exported = export_deck(deck, assets);
        std::vector<InteropWarning> expected;
        if (c.listed) {
            expected.push_back({std::nullopt, "assets/fonts/",
                                "polices embarquées non incluses dans le PPTX, les familles voyagent par leur nom "
                                "seul : " +
                                    *c.listed});
        }
        EXPECT_EQ(exported.warnings(), expected);
        // Checked in every case: the font files themselves never enter the package.
        for (const std::string& name : exported.entry_names()) EXPECT_FALSE(name.ends_with(".ttf")) << name;
    }
}

// The three causes are set up together in one deck: a control character in the title, an invalid
// size and a font file. The warnings must come as text, fonts, then size.
TEST(ExportWarnings, ComeInTheirFixedOrder) {
    model::Deck deck = deck_of(1, "t\x07");
    deck.size = {0, 0};
    bundle::AssetStore assets;
    assets.insert("assets/fonts/Inter.ttf", {0});
    Exported exported = export_deck(deck, assets);
    ASSERT_EQ(exported.warnings().size(), 3u);
    EXPECT_EQ(exported.warnings()[0], control_characters);
    EXPECT_EQ(exported.warnings()[1].context, "assets/fonts/");
    EXPECT_EQ(exported.warnings()[2].message, "taille de deck invalide, export en 16:9 par défaut");
}

TEST(ExportColours, TheAccentFillsEveryAccentAndLinkSlotWithoutItsAlpha) {
    model::Deck deck = deck_of(1);
    deck.theme.colors.accent = *Color::from_hex("#0F62FE80");
    const std::string theme = export_deck(deck).part("ppt/theme/theme1.xml");
    // The theme's colour scheme has six accents, a link and a followed link, which makes eight
    // slots. The final 80 of the hex colour is the alpha, and it is dropped.
    EXPECT_EQ(count_of(theme, R"(<a:srgbClr val="0F62FE"/>)"), 8u);
    EXPECT_EQ(theme.find("alpha"), std::string::npos);
}

// Unlike the theme colours, a slide background carries its alpha: 128 / 255 is 0.50196, written as
// 50196 hundred-thousandths. At 255 the colour is opaque and the alpha element is left out.
TEST(ExportColours, TheSlideBackgroundKeepsItsAlpha) {
    model::Deck deck = deck_of(2);
    deck.slides[0].background.color = {255, 0, 0, 128};
    deck.slides[1].background.color = {0, 128, 255, 255};
    Exported exported = export_deck(deck);
    EXPECT_NE(exported.part("ppt/slides/slide1.xml")
                  .find(R"(<p:bgPr><a:solidFill><a:srgbClr val="FF0000"><a:alpha val="50196"/></a:srgbClr>)"
                        R"(</a:solidFill><a:effectLst/></p:bgPr>)"),
              std::string::npos);
    EXPECT_NE(exported.part("ppt/slides/slide2.xml")
                  .find(R"(<p:bgPr><a:solidFill><a:srgbClr val="0080FF"/></a:solidFill><a:effectLst/></p:bgPr>)"),
              std::string::npos);
}

TEST(ExportZip, AFailingArchiveIsCannotWriteWithTheWritersText) {
    // Two parts under one name make the archive writer refuse the second. This is a failure that
    // can be provoked without touching the disk.
    const write::Part parts[] = {{"ppt/a.xml", "<a/>"}, {"ppt/a.xml", "<b/>"}};
    auto zip = write::zip_parts(parts);
    ASSERT_FALSE(zip.has_value());
    // The part after the colon is the archive writer's own message, passed on unchanged.
    EXPECT_EQ(zip.error().display(), "cannot write the PowerPoint package: File already exists");
}

}  // namespace
}  // namespace brivane::interop::test
