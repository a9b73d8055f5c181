// Media in whole exports: parts shared per asset, relationships per slide, content
// type defaults, chart renders, and the package staying consistent for a reader.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-interop/src/pptx/read/lookup.hpp"
#include "brivane-interop/tests/export_test_support.hpp"

namespace brivane::interop::test {
namespace {

// A few bytes and not a whole picture, which is enough because the tests compare parts, names and
// types and never look at pixels.
const std::vector<std::uint8_t> png_bytes = {0x89, 'P', 'N', 'G', 1, 2, 3};
const std::vector<std::uint8_t> jpeg_bytes = {0xFF, 0xD8, 0xFF, 4, 5};

// The path is the link to the asset store: it has to equal the key given to insert. Nothing is
// checked here, so a test can name an asset that was never stored.
model::Element image(std::string asset) {
    return model::Element::make({0, 0, 640, 360, 0}, model::KnownElementKind{model::ImageElement{std::move(asset)}});
}

// Each call makes an element of its own. A render is attached afterwards through the id of the
// element, so a chart without an entry under its id has no render.
model::Element chart() {
    return model::Element::make({0, 0, 800, 450, 0}, model::KnownElementKind{Box(chart::ChartElement{})});
}

// "rId2 ../media/image1.png" for each relationship of the part's relationships.
std::vector<std::string> rels_of(const Exported& exported, const std::string& rels_part) {
    std::vector<std::string> out;
    xml::Document document = parsed(exported.part(rels_part));
    // Moves on without a name, so it takes whatever follows the first relationship; the root is
    // expected to hold nothing else.
    for (xml::Node rel = read::descendant(document, "Relationship"); rel; rel = rel.next_sibling()) {
        out.push_back(std::string(rel.attribute("Id").value()) + " " + rel.attribute("Target").value());
    }
    return out;
}

// The r:embed of every picture of the slide, in order.
std::vector<std::string> embeds_of(const Exported& exported, const std::string& slide_part) {
    std::vector<std::string> out;
    xml::Document document = parsed(exported.part(slide_part));
    // The first lookup takes the bare name, but next_sibling needs the name with its prefix. Only
    // siblings of the first picture are visited, which suits these flat slides. A slide with no
    // picture gives an empty node, and so an empty list.
    for (xml::Node pic = read::descendant(document, "pic"); pic; pic = pic.next_sibling("p:pic")) {
        out.push_back(read::descendant(pic, "blip").attribute("r:embed").value());
    }
    return out;
}

// The `Default` extensions of the content types, in order.
std::vector<std::string> defaults_of(const Exported& exported) {
    std::vector<std::string> out;
    xml::Document document = parsed(exported.part("[Content_Types].xml"));
    // Asking for siblings by name passes over the Override entries.
    for (xml::Node node = read::descendant(document, "Default"); node; node = node.next_sibling("Default")) {
        out.push_back(std::string(node.attribute("Extension").value()) + " " + node.attribute("ContentType").value());
    }
    return out;
}

// Keeps the order of entry_names, so the expected lists with two images depend on the order of the
// package entries too.
std::vector<std::string> media_entries(const Exported& exported) {
    std::vector<std::string> out;
    for (const std::string& name : exported.entry_names()) {
        if (name.starts_with("ppt/media/")) out.push_back(name);
    }
    return out;
}

// Both slides name the same path, so the bytes are stored once as image1.png, and each slide
// reaches that part through its own rId2. The text element placed first on slide 2 uses up no
// relationship id.
TEST(ExportMedia, AnAssetOnTwoSlidesIsOnePartWithItsOwnRelationshipOnEach) {
    model::Deck deck = deck_of(2);
    deck.slides[0].elements = {image("assets/photo.png")};
    deck.slides[1].elements = {text_element("Légende"), image("assets/photo.png")};
    bundle::AssetStore assets;
    assets.insert("assets/photo.png", png_bytes);
    Exported exported = export_deck(deck, assets);

    EXPECT_EQ(media_entries(exported), std::vector<std::string>{"ppt/media/image1.png"});
    EXPECT_EQ(exported.part("ppt/media/image1.png"), std::string(png_bytes.begin(), png_bytes.end()));
    // The extra parentheses are needed because the macro would otherwise split its arguments at
    // the commas inside the braces.
    EXPECT_EQ(defaults_of(exported),
              (std::vector<std::string>{"rels application/vnd.openxmlformats-package.relationships+xml",
                                        "xml application/xml", "png image/png"}));
    for (const char* slide : {"slide1.xml", "slide2.xml"}) {
        // Adds the slide name to a failure, since both turns of the loop run the same checks.
        SCOPED_TRACE(slide);
        EXPECT_EQ(rels_of(exported, std::string("ppt/slides/_rels/") + slide + ".rels"),
                  (std::vector<std::string>{"rId1 ../slideLayouts/slideLayout1.xml", "rId2 ../media/image1.png"}));
        EXPECT_EQ(embeds_of(exported, std::string("ppt/slides/") + slide), std::vector<std::string>{"rId2"});
    }
    EXPECT_TRUE(exported.warnings().empty());
    expect_self_consistent(exported.package);
}

// The elements are a, b, a. The first two become image1.png under rId2 and image2.jpg under rId3,
// and the third finds a again and reuses rId2. Notes get the next free id, rId4, after the media.
TEST(ExportMedia, AnAssetTwiceOnOneSlideHasOneRelationshipAndNotesComeLast) {
    model::Deck deck = deck_of(1);
    deck.slides[0].elements = {image("assets/a.png"), image("assets/b.jpg"), image("assets/a.png")};
    deck.slides[0].notes = "Dire bonjour";
    bundle::AssetStore assets;
    assets.insert("assets/a.png", png_bytes);
    assets.insert("assets/b.jpg", jpeg_bytes);
    Exported exported = export_deck(deck, assets);

    EXPECT_EQ(rels_of(exported, "ppt/slides/_rels/slide1.xml.rels"),
              (std::vector<std::string>{"rId1 ../slideLayouts/slideLayout1.xml", "rId2 ../media/image1.png",
                                        "rId3 ../media/image2.jpg", "rId4 ../notesSlides/notesSlide1.xml"}));
    EXPECT_EQ(embeds_of(exported, "ppt/slides/slide1.xml"), (std::vector<std::string>{"rId2", "rId3", "rId2"}));
    expect_self_consistent(exported.package);
}

// Unlike assets, renders are not merged: the two charts of slide 1 have equal bytes but give
// image1.png and image2.png.
TEST(ExportMedia, EveryChartIsItsOwnPartEvenWithTheSameRender) {
    model::Deck deck = deck_of(2);
    deck.slides[0].elements = {chart(), chart()};
    deck.slides[1].elements = {chart()};
    ChartRenders charts;
    // Reads the ids from the elements already in the deck, so that the keys match what is
    // exported. Slide 2 is left out to give one chart without a render.
    for (const model::Element& element : deck.slides[0].elements) charts[element.id] = {png_bytes, 16, 9};
    Exported exported = export_deck(deck, {}, charts);

    EXPECT_EQ(media_entries(exported), (std::vector<std::string>{"ppt/media/image1.png", "ppt/media/image2.png"}));
    EXPECT_EQ(embeds_of(exported, "ppt/slides/slide1.xml"), (std::vector<std::string>{"rId2", "rId3"}));
    EXPECT_TRUE(embeds_of(exported, "ppt/slides/slide2.xml").empty());
    // Slides count from 1, and elements from 2 because the shape tree has id 1. The numbering
    // starts again on each slide, so the only chart of slide 2 is "Graphique 2".
    const InteropWarning no_render{2, "Graphique 2", "graphique sans rendu fourni, élément ignoré"};
    EXPECT_EQ(exported.warnings(), std::vector<InteropWarning>{no_render});
    expect_self_consistent(exported.package);
}

// The four elements are numbered 2 to 5 in order, whether or not they are written. Media numbers
// go only to those that are, so p.png becomes image1.png and x.JPG becomes image2.jpg.
TEST(ExportMedia, DefaultsFollowTheExtensionsByteOrderAndUnsupportedOnesAreLeftOut) {
    model::Deck deck = deck_of(1);
    deck.slides[0].elements = {image("assets/photo.webp"), image("assets/p.png"), image("assets/x.JPG"),
                               image("assets/missing.png")};
    bundle::AssetStore assets;
    assets.insert("assets/photo.webp", {1});
    assets.insert("assets/p.png", png_bytes);
    assets.insert("assets/x.JPG", jpeg_bytes);
    Exported exported = export_deck(deck, assets);

    EXPECT_EQ(media_entries(exported), (std::vector<std::string>{"ppt/media/image1.png", "ppt/media/image2.jpg"}));
    // After the fixed rels and xml entries, jpg comes before png although the PNG was met first.
    // No webp default appears, since no part of that type is written.
    EXPECT_EQ(defaults_of(exported),
              (std::vector<std::string>{"rels application/vnd.openxmlformats-package.relationships+xml",
                                        "xml application/xml", "jpg image/jpeg", "png image/png"}));
    // The first asset is in the store but in an unsupported format, and the last was never
    // inserted; each skipped picture gets its own message and the export goes on.
    EXPECT_EQ(exported.warnings(),
              (std::vector<InteropWarning>{
                  {1, "Image 2", "média \"assets/photo.webp\" ignoré (formats pris en charge : PNG, JPEG)"},
                  {1, "Image 5", "média \"assets/missing.png\" introuvable dans le document, image ignorée"}}));
    // The pictures that are written keep their numbers.
    xml::Document slide = parsed(exported.part("ppt/slides/slide1.xml"));
    std::vector<std::string> names;
    for (xml::Node pic = read::descendant(slide, "pic"); pic; pic = pic.next_sibling("p:pic")) {
        names.push_back(read::descendant(pic, "cNvPr").attribute("name").value());
    }
    // Numbers 2 and 5 belong to the skipped pictures, so the names in the slide still agree with
    // those in the warnings.
    EXPECT_EQ(names, (std::vector<std::string>{"Image 3", "Image 4"}));
    expect_self_consistent(exported.package);
}

// Only the case of the extension changes: JPEG becomes jpeg and is not shortened to jpg. The
// content type has to be found under that lower-case name, here as the very first media extension
// the export meets.
TEST(ExportMedia, TheFirstMediaOfTheExportNamedInUpperCaseKeepsItsExtensionInLowerCase) {
    model::Deck deck = deck_of(1);
    deck.slides[0].elements = {image("assets/photo.JPEG")};
    bundle::AssetStore assets;
    assets.insert("assets/photo.JPEG", jpeg_bytes);
    Exported exported = export_deck(deck, assets);
    EXPECT_EQ(media_entries(exported), std::vector<std::string>{"ppt/media/image1.jpeg"});
    EXPECT_EQ(exported.package.content_type("ppt/media/image1.jpeg"), "image/jpeg");
    expect_self_consistent(exported.package);
}

}  // namespace
}  // namespace brivane::interop::test
