// Export then import: what a deck keeps through a PowerPoint package, exactly or
// within the format's resolution, and what it knowingly loses, asserted so that the
// losses stay known. Then every corpus presentation, imported, exported and imported
// again.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-interop/src/pptx/write/xml_safe.hpp"
#include "brivane-interop/tests/export_test_support.hpp"

namespace brivane::interop::test {
namespace {

namespace fs = std::filesystem;

// The format's resolutions at 2 slide units per point: an EMU is 1/6350 unit, a
// font size a hundredth of a point (0.02 units), an angle 1/60000 degree.
constexpr double length_tolerance = 0.001;
// Half a step of 0.02 units, the furthest a size can move when rounded to the nearest step, plus a
// little for float arithmetic.
constexpr double font_size_tolerance = 0.01 + 1e-6;
// One whole step of the format's angles.
constexpr double angle_tolerance = 1.0 / 60000;

// The photo and the chart picture differ only in their last three bytes, so comparing whole
// contents tells whether one came back in place of the other.
const std::vector<std::uint8_t> photo_bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 7, 7, 7};
const std::vector<std::uint8_t> chart_png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 3, 1, 4};

// Looks through two nested variants: first whether the kind is known at all, then whether it is a
// text. Either miss gives null. The pointer refers into the element, so it must not outlive it.
const model::TextElement* text_of(const model::Element& element) {
    const auto* known = std::get_if<model::KnownElementKind>(&element.kind);
    return known ? std::get_if<model::TextElement>(known) : nullptr;
}
const model::ShapeElement* shape_of(const model::Element& element) {
    const auto* known = std::get_if<model::KnownElementKind>(&element.kind);
    return known ? std::get_if<model::ShapeElement>(known) : nullptr;
}
const model::ImageElement* image_of(const model::Element& element) {
    const auto* known = std::get_if<model::KnownElementKind>(&element.kind);
    return known ? std::get_if<model::ImageElement>(known) : nullptr;
}

// The family and the colour are the same for each text made here; the tests compare them with the
// element that was sent instead of repeating them.
model::Element text(std::string content, model::FontWeight weight, model::TextAlign align, float size,
                    model::Transform frame) {
    return model::Element::make(frame, model::KnownElementKind{model::TextElement{.content = std::move(content),
                                                                                  .font_family = "Fraunces",
                                                                                  .font_size = size,
                                                                                  .weight = weight,
                                                                                  .color = {180, 30, 60, 255},
                                                                                  .align = align}});
}

// The tag may be one without a preset in the format, such as "hexagon". An absent fill or stroke
// means none is drawn, which is expected to come back as absent.
model::Element shape(const char* tag, model::Transform frame, std::optional<Color> fill,
                     std::optional<model::Stroke> stroke, double radius = 0) {
    return model::Element::make(frame, model::KnownElementKind{model::ShapeElement{
                                           .shape = model::ShapeKind::from_tag(tag),
                                           .fill = fill,
                                           .stroke = stroke,
                                           .corner_radius = radius}});
}

// Only names the asset by its path. Its bytes have to be put in the AssetStore under the same path
// before the export.
model::Element image(std::string asset, model::Transform frame) {
    return model::Element::make(frame, model::KnownElementKind{model::ImageElement{std::move(asset)}});
}

// The length tolerance of 0.001 units is about six EMU (1/6350 is roughly 0.00016), enough for the
// rounding of a position and a side. Rotations are compared as plain numbers, so 0 and 360 degrees
// would count as different.
void expect_frame_near(const model::Transform& got, const model::Transform& want) {
    EXPECT_NEAR(got.x, want.x, length_tolerance);
    EXPECT_NEAR(got.y, want.y, length_tolerance);
    EXPECT_NEAR(got.w, want.w, length_tolerance);
    EXPECT_NEAR(got.h, want.h, length_tolerance);
    EXPECT_NEAR(got.rotation, want.rotation, angle_tolerance);
}

// A deck of every kind, each slide a group of cases.
struct EveryKind {
    // Four slides, filled one by one in the constructor. The tests address slides and elements by
    // index, so a change of order here has to be followed there. The "&" in the title has to
    // survive being written as XML.
    model::Deck deck = deck_of(4, "Bilan & perspectives");
    bundle::AssetStore assets;
    ChartRenders charts;

    EveryKind() {
        // The accent is the only theme colour that is not opaque; it shows that a theme colour
        // loses its alpha.
        deck.theme.colors = {.background = {245, 242, 234, 255},
                             .surface = {255, 255, 255, 255},
                             .text = {24, 27, 41, 255},
                             .accent = {15, 98, 254, 128}};
        deck.theme.fonts = {.display = "Fraunces", .body = "Inter", .mono = "Victor Mono"};

        // 1: text boxes.
        model::Slide& texts = deck.slides[0];
        // Unlike a theme colour, a slide's background is expected to keep its alpha, here 200.
        texts.background.color = {250, 240, 230, 200};
        // The size 48.5 units is 24.25 points, or 2425 hundredths, so it fits the format exactly.
        // The sizes 1e6 and 0.5 lie outside the range the format allows and test both limits. The
        // empty text has to stay last, since its test takes it from the back of the list.
        texts.elements = {
            text("Titre\nSous-titre", model::FontWeight::Bold, model::TextAlign::Center, 48.5f,
                 {100.25, 80.5, 1200, 200, 12.5}),
            text("Léger", model::FontWeight::Light, model::TextAlign::Right, 24, {100, 300, 600, 80, 0}),
            text("Moyen", model::FontWeight::Medium, model::TextAlign::Left, 24, {100, 400, 600, 80, 0}),
            text("Demi-gras", model::FontWeight::Semibold, model::TextAlign::Left, 24, {100, 500, 600, 80, 0}),
            text("a\rb", model::FontWeight::Regular, model::TextAlign::Left, 1e6f, {100, 600, 600, 80, 0}),
            text("minuscule", model::FontWeight::Regular, model::TextAlign::Left, 0.5f, {100, 700, 600, 80, 0}),
            text("", model::FontWeight::Regular, model::TextAlign::Left, 24, {100, 800, 600, 80, 0}),
        };
        // Set on the first text only to show that neither the lock nor the key comes back.
        texts.elements[0].locked = true;
        texts.elements[0].template_key = "title";

        // 2: shapes, and what the format has no place for.
        const model::Stroke outline{{24, 27, 41, 255}, 3.5};
        model::Slide& shapes = deck.slides[1];
        // The positions matter to the shapes test: the hexagon, which comes back as a rectangle,
        // is at index 6, and the element of unknown kind, which is dropped, at index 7. The line
        // has no height, because a line comes back as its centre line.
        shapes.elements = {
            shape("rectangle", {100, 100, 200, 100, 0}, Color{15, 98, 254, 255}, outline, 10),
            shape("ellipse", {400, 100, 150, 150, 30}, Color{0, 160, 90, 200}, std::nullopt),
            shape("line", {600, 150, 300, 0, 0}, std::nullopt, outline),
            shape("triangle", {1000, 100, 120, 100, 0}, Color{255, 200, 0, 255}, std::nullopt),
            shape("arrow", {1200, 100, 200, 80, 0}, Color{15, 98, 254, 255}, std::nullopt),
            shape("star", {1500, 100, 150, 150, 0}, Color{255, 200, 0, 255}, std::nullopt),
            shape("hexagon", {100, 400, 200, 150, 0}, Color{90, 90, 90, 255}, std::nullopt),
            model::Element::make({400, 400, 100, 100, 0}, model::UnknownElementKind{}),
            shape("rectangle", {600, 400, 200, 200, 0}, Color{15, 98, 254, 255}, outline),
        };
        // Applies to the last rectangle, which has both a fill and an outline, so that the folding
        // of the opacity can be seen in two colours.
        shapes.elements.back().opacity = 0.5f;

        // 3: pictures and notes.
        assets.insert("assets/photos/vue.png", photo_bytes);
        model::Slide& pictures = deck.slides[2];
        // The same asset at two sizes, and a third time on slide 4, to show that its bytes are
        // carried once.
        pictures.elements = {image("assets/photos/vue.png", {100, 100, 640, 360, 0}),
                             image("assets/photos/vue.png", {800, 100, 320, 180, 0})};
        pictures.elements[1].opacity = 0.4f;
        // The empty line in the middle and the line feed at the end are there to catch an import
        // that trims or joins paragraphs.
        pictures.notes = "Première ligne\n\nTroisième, après une ligne vide\n";

        // 4: a chart and the photo again.
        model::Slide& chart = deck.slides[3];
        chart.elements = {model::Element::make({160, 90, 1600, 900, 0}, model::KnownElementKind{Box(chart::ChartElement{})}),
                          image("assets/photos/vue.png", {0, 0, 100, 50, 0})};
        // Renders are found by element id, which exists only once the element has been made, so
        // this has to follow the assignment above. The picture is 3200 by 1800 pixels for a frame
        // of 1600 by 900: the frame that comes back must be the element's, not the picture's size.
        charts[chart.elements[0].id] = ChartRender{.png = chart_png, .width = 3200, .height = 1800};
    }
};

// Sends the deck of every kind through one export and import, then lets each test compare one
// aspect of `imported` with `every`. GoogleTest makes a new fixture for each test, so the tests
// share no state, and the round trip runs again for each.
class RoundTrip : public ::testing::Test {
protected:
    // The checks are ASSERTs because a fatal failure in SetUp keeps the test body from running;
    // the bodies can then rely on a valid import with as many slides as were sent.
    void SetUp() override {
        exported = export_deck(every.deck, every.assets, every.charts);
        auto result = pptx_to_deck(exported.result.bytes);
        ASSERT_TRUE(result.has_value()) << result.error().debug();
        imported = std::move(*result);
        ASSERT_EQ(imported.deck.slides.size(), every.deck.slides.size());
    }

    // Does not check the index; SetUp has made sure that 0 to 3 exist.
    const model::Slide& slide(std::size_t i) const { return imported.deck.slides[i]; }

    EveryKind every;
    Exported exported;
    PptxImport imported;
};

TEST_F(RoundTrip, TheDeckKeepsItsSizeThemeTitleBackgroundsAndNotes) {
    const model::Deck& deck = imported.deck;
    EXPECT_EQ(deck.size, (model::Size{1920, 1080}));
    EXPECT_EQ(deck.title, "Bilan & perspectives");
    const model::ThemeColors& colors = every.deck.theme.colors;
    EXPECT_EQ(deck.theme.colors.background, colors.background);
    EXPECT_EQ(deck.theme.colors.surface, colors.surface);
    EXPECT_EQ(deck.theme.colors.text, colors.text);
    // Theme colours travel without their alpha.
    EXPECT_EQ(deck.theme.colors.accent, (Color{15, 98, 254, 255}));
    EXPECT_EQ(deck.theme.fonts.display, "Fraunces");
    EXPECT_EQ(deck.theme.fonts.body, "Inter");
    // Only states that the font is not the one sent; which font the import puts in its place is
    // left open.
    EXPECT_NE(deck.theme.fonts.mono, "Victor Mono") << "the format has no place for the mono font";
    for (std::size_t i = 0; i < deck.slides.size(); ++i) {
        SCOPED_TRACE(i);
        // Compared with the deck that was sent, so slide 1 has to bring back its own colour and
        // the others the one they were made with.
        EXPECT_EQ(deck.slides[i].background.color, every.deck.slides[i].background.color);
        EXPECT_EQ(deck.slides[i].size, (model::Size{1920, 1080}));
    }
    // The notes are compared whole, with their empty line and final line feed. A slide without
    // notes must come back with none, not with an empty text.
    EXPECT_EQ(slide(2).notes, every.deck.slides[2].notes);
    EXPECT_EQ(slide(0).notes, std::nullopt);
}

TEST_F(RoundTrip, TextBoxesKeepTheirTextFamilyAlignmentColourAndFrame) {
    const std::vector<model::Element>& sent = every.deck.slides[0].elements;
    const std::vector<model::Element>& got = slide(0).elements;
    ASSERT_EQ(got.size(), sent.size());
    struct Expected {
        std::string content;
        model::FontWeight weight;
        float size;
    };
    using W = model::FontWeight;
    // One row for each of the first six texts, in the order they were sent; the seventh, the empty
    // one, is checked after the loop. At 2 units per point the limits of 4000 pt and 1 pt read as
    // 8000 and 2.
    const Expected expected[] = {
        {"Titre\nSous-titre", W::Bold, 48.5f},
        {"Léger", W::Regular, 24},     // light has no place: regular
        {"Moyen", W::Regular, 24},     // medium too
        {"Demi-gras", W::Bold, 24},    // semibold becomes bold
        {"a\nb", W::Regular, 8000},    // a carriage return reads as a line feed; 4000 pt at most
        {"minuscule", W::Regular, 2},  // 1 pt at least
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].content);
        const model::TextElement* text = text_of(got[i]);
        // An ASSERT, because the lines below follow the pointer.
        ASSERT_NE(text, nullptr);
        const model::TextElement& original = *text_of(sent[i]);
        EXPECT_EQ(text->content, expected[i].content);
        EXPECT_EQ(text->font_family, original.font_family);
        EXPECT_EQ(text->align, original.align);
        EXPECT_EQ(text->color, original.color);
        EXPECT_EQ(text->weight, expected[i].weight);
        EXPECT_NEAR(text->font_size, expected[i].size, font_size_tolerance);
        expect_frame_near(got[i].transform, sent[i].transform);
        // The import gives new ids, so elements can only be matched by their position.
        EXPECT_NE(got[i].id, sent[i].id);
    }
    // Locks and template keys do not travel.
    EXPECT_FALSE(got[0].locked);
    EXPECT_EQ(got[0].template_key, std::nullopt);
    // An empty text box comes back as the invisible rectangle that carried it.
    const model::ShapeElement* empty = shape_of(got.back());
    // Checked before use: had the box come back as a text, shape_of would give null.
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->shape.tag, model::ShapeKind::Rectangle);
    EXPECT_EQ(empty->fill, std::nullopt);
    EXPECT_EQ(empty->stroke, std::nullopt);
    expect_frame_near(got.back().transform, sent.back().transform);
}

TEST_F(RoundTrip, ShapesKeepTheirKindColoursOutlineAndCorners) {
    const std::vector<model::Element>& sent = every.deck.slides[1].elements;
    const std::vector<model::Element>& got = slide(1).elements;
    // The element of unknown kind does not travel.
    ASSERT_EQ(got.size(), sent.size() - 1);
    // The kinds expected back, in the order of the imported elements. The seventh, a rectangle,
    // stands for the hexagon, and the eighth is the half transparent rectangle.
    const model::ShapeKind::Tag kinds[] = {model::ShapeKind::Rectangle, model::ShapeKind::Ellipse,
                                           model::ShapeKind::Line,      model::ShapeKind::Triangle,
                                           model::ShapeKind::Arrow,     model::ShapeKind::Star,
                                           model::ShapeKind::Rectangle, model::ShapeKind::Rectangle};
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        // Steps over the unknown element, which has no counterpart: up to index 6 the lists run
        // side by side, then got[7] belongs to sent[8]. This also makes it valid to follow
        // shape_of(original) below, which would be null for the unknown kind.
        const model::Element& original = sent[i < 7 ? i : i + 1];
        const model::ShapeElement* shape = shape_of(got[i]);
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(shape->shape.tag, kinds[i]);
        expect_frame_near(got[i].transform, original.transform);
        const model::ShapeElement& before = *shape_of(original);
        // The half transparent rectangle is left out, since its colours come back with other
        // alphas; they are checked after the loop. Opacity 1 is an exact float, so comparing with
        // == is sound.
        if (original.opacity == 1.0f) {
            EXPECT_EQ(shape->fill, before.fill);
            EXPECT_EQ(shape->stroke.has_value(), before.stroke.has_value());
            if (shape->stroke && before.stroke) {
                EXPECT_EQ(shape->stroke->color, before.stroke->color);
                EXPECT_NEAR(shape->stroke->width, before.stroke->width, length_tolerance);
            }
        }
        // Only a rectangle is expected to carry a corner radius, 10 for the first one. The
        // hexagon's own kind is not Rectangle, so 0 is expected for it although it comes back as
        // one.
        EXPECT_NEAR(shape->corner_radius, before.shape.tag == model::ShapeKind::Rectangle ? before.corner_radius : 0,
                    length_tolerance);
    }
    // The element's opacity is folded into its colours' alphas.
    const model::Element& faded = got.back();
    EXPECT_EQ(faded.opacity, 1.0f);
    // Half of 255 is 127.5, which comes back as 128 in the fill and in the outline, while the
    // element itself is fully opaque again.
    EXPECT_EQ(shape_of(faded)->fill, (Color{15, 98, 254, 128}));
    EXPECT_EQ(shape_of(faded)->stroke->color, (Color{24, 27, 41, 128}));
    // A kind the format has no preset for comes back as a rectangle.
    EXPECT_EQ(shape_of(got[6])->shape, model::ShapeKind::from_tag("rectangle"));
}

TEST_F(RoundTrip, PicturesKeepTheirBytesOnceAndChartsComeBackAsPictures) {
    // The photo shown three times is one asset, named after its media part.
    ASSERT_EQ(imported.assets.entries().size(), 2u);
    // The entry that comes first is image1. The path it was inserted under,
    // "assets/photos/vue.png", is not restored.
    const auto& [photo_name, photo] = *imported.assets.entries().begin();
    EXPECT_EQ(photo_name, "assets/media/image1.png");
    EXPECT_EQ(photo, photo_bytes);
    // The chart's render is the second media part, as the photo on slide 3 comes before it.
    const auto chart_bytes = imported.assets.get("assets/media/image2.png");
    ASSERT_TRUE(chart_bytes.has_value());
    EXPECT_TRUE(std::ranges::equal(*chart_bytes, chart_png));

    const std::vector<model::Element>& sent = every.deck.slides[2].elements;
    ASSERT_EQ(slide(2).elements.size(), 2u);
    // Both pictures must refer to the one asset while each keeps its own frame and opacity.
    for (std::size_t i = 0; i < 2; ++i) {
        const model::Element& got = slide(2).elements[i];
        ASSERT_NE(image_of(got), nullptr);
        EXPECT_EQ(image_of(got)->asset, "assets/media/image1.png");
        expect_frame_near(got.transform, sent[i].transform);
        // A picture's opacity travels as its alphaModFix.
        EXPECT_NEAR(got.opacity, sent[i].opacity, 1e-5);
    }

    ASSERT_EQ(slide(3).elements.size(), 2u);
    const model::Element& chart = slide(3).elements[0];
    ASSERT_NE(image_of(chart), nullptr);
    EXPECT_EQ(image_of(chart)->asset, "assets/media/image2.png");
    // The frame is that of the chart element, although the render has twice as many pixels each
    // way.
    expect_frame_near(chart.transform, every.deck.slides[3].elements[0].transform);
    EXPECT_EQ(image_of(slide(3).elements[1])->asset, "assets/media/image1.png");
}

// Lines and frames of negative sides come back as the frames readers draw, which
// the editor draws alike: the line along its old centre line, the box with
// positive sides.
TEST(RoundTripFrames, LinesAndFramesOfNegativeSidesComeBackAsDrawn) {
    // The frames are chosen so that a wrong sign or a lost half height shows: lines with a height,
    // one of them rotated and one with both sides negative, and boxes with one or both sides
    // negative.
    model::Deck deck = deck_of(1);
    const model::Stroke outline{{24, 27, 41, 255}, 3};
    deck.slides[0].elements = {
        shape("line", {600, 150, 300, 40, 30}, std::nullopt, outline),
        shape("line", {900, 400, -300, -40, 0}, std::nullopt, outline),
        shape("rectangle", {300, 100, -200, 100, 15}, Color{15, 98, 254, 255}, std::nullopt),
        shape("ellipse", {300, 300, -200, -150, 0}, Color{15, 98, 254, 255}, std::nullopt),
    };
    const Exported exported = export_deck(deck);
    auto imported = pptx_to_deck(exported.result.bytes);
    ASSERT_TRUE(imported.has_value()) << imported.error().debug();
    // Normalising such frames must not be reported as a loss.
    EXPECT_TRUE(imported->report.warnings.empty());
    const std::vector<model::Element>& got = imported->deck.slides[0].elements;
    ASSERT_EQ(got.size(), 4u);
    // A line keeps its centre and loses its height: 150 + 40 / 2 = 170. The centre (750, 170) is
    // the same before and after, so the rotation of 30 degrees can stay as it is.
    expect_frame_near(got[0].transform, {600, 170, 300, 0, 30});
    // The sides -300 and -40 from (900, 400) cover x from 600 to 900 and y from 360 to 400, so the
    // centre line lies at 380.
    expect_frame_near(got[1].transform, {600, 380, 300, 0, 0});
    // A negative side moves the origin: 300 - 200 = 100, with the width now 200. The ellipse below
    // does so on both axes, with 300 - 150 = 150 for y.
    expect_frame_near(got[2].transform, {100, 100, 200, 100, 15});
    expect_frame_near(got[3].transform, {100, 150, 200, 150, 0});
    EXPECT_EQ(shape_of(got[0])->shape.tag, model::ShapeKind::Line);
    EXPECT_EQ(shape_of(got[1])->stroke, outline);
}

TEST(RoundTripPicture, APictureAtHalfOpacityComesBackAtHalfOpacity) {
    model::Deck deck = deck_of(1, "Photo");
    bundle::AssetStore assets;
    assets.insert("assets/photos/vue.png", photo_bytes);
    deck.slides[0].elements = {image("assets/photos/vue.png", {100, 100, 640, 360, 0})};
    deck.slides[0].elements[0].opacity = 0.5f;
    const Exported exported = export_deck(deck, assets, {});
    const auto result = pptx_to_deck(exported.result.bytes);
    ASSERT_TRUE(result.has_value()) << result.error().debug();
    ASSERT_EQ(result->deck.slides.at(0).elements.size(), 1u);
    // Compared exactly, without the tolerance that 0.4 needs above, as 0.5 has an exact binary
    // form.
    EXPECT_EQ(result->deck.slides[0].elements[0].opacity, 0.5f);
}

// ---- the corpus

std::vector<std::uint8_t> read_file(const fs::path& path) {
    // Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
    // vector, not an error.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A text as the package carries it: characters XML cannot hold become spaces, and
// line ends read back as line feeds.
std::string as_carried(std::string_view text) {
    // Copied to a string in the same statement, because the view may refer to the temporary that
    // xml_safe returns.
    const std::string safe(write::xml_safe(text).view());
    std::string out;
    // A carriage return before a line feed is dropped and the line feed stands for both; any other
    // becomes a line feed. So "a\r\nb" and "a\rb" both give "a\nb", and "a\r" gives "a\n". The end
    // of the text is tested first, so safe[i + 1] is read only where it exists.
    for (std::size_t i = 0; i < safe.size(); ++i) {
        if (safe[i] != '\r') {
            out += safe[i];
        } else if (i + 1 == safe.size() || safe[i + 1] != '\n') {
            out += '\n';
        }
    }
    return out;
}

// Keeps the order of the elements and passes over those that are not texts. Both sides of the
// comparison go through as_carried, so a difference only in line ends, or in characters XML cannot
// hold, does not count.
std::vector<std::string> texts_of(const model::Slide& slide) {
    std::vector<std::string> out;
    for (const model::Element& element : slide.elements) {
        if (const model::TextElement* text = text_of(element)) out.push_back(as_carried(text->content));
    }
    return out;
}

// Compares the first import with the second, not with the file, so whatever the first import
// leaves out is not judged here. Only the number of slides, the notes and the texts are compared.
TEST(RoundTripCorpus, EveryImportedPresentationExportsAndImportsAgainAlike) {
    const fs::path folder = fs::path(BRIVANE_CORPUS_DIR) / "pptx";
    if (!fs::is_directory(folder)) GTEST_SKIP() << "no corpus at " << folder;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() == ".pptx") files.push_back(entry.path());
    }
    // A directory is listed in no particular order; sorting makes the output and the first failure
    // the same from run to run.
    std::ranges::sort(files);
    if (files.empty()) GTEST_SKIP() << "no .pptx in " << folder;

    for (const fs::path& file : files) {
        const std::string name = file.filename().string();
        SCOPED_TRACE(name);
        const auto first = pptx_to_deck(read_file(file));
        // A presentation that the import refuses is passed over, not counted as a failure. Once it
        // has been read, though, a failed export or second import ends the whole test, and the
        // files after it are not tried.
        if (!first) continue;
        const auto exported = deck_to_pptx(first->deck, first->assets, {});
        ASSERT_TRUE(exported.has_value()) << exported.error().debug();
        std::cout << name << ": " << exported->report.warnings.size() << " export warnings\n";
        // The warnings are printed for the reader and never make the test fail. A warning that
        // belongs to no slide is printed without a slide number.
        for (const InteropWarning& warning : exported->report.warnings) {
            std::cout << "  " << (warning.slide ? "slide " + std::to_string(*warning.slide) + ", " : "")
                      << warning.context << " : " << warning.message << "\n";
        }
        const auto second = pptx_to_deck(exported->bytes);
        ASSERT_TRUE(second.has_value()) << second.error().debug();
        const model::Deck& before = first->deck;
        const model::Deck& after = second->deck;
        // Has to hold before the loop, which uses one index for both decks.
        ASSERT_EQ(after.slides.size(), before.slides.size());
        for (std::size_t i = 0; i < before.slides.size(); ++i) {
            SCOPED_TRACE(i + 1);
            const std::optional<std::string>& notes = before.slides[i].notes;
            // Absent notes must stay absent; notes that exist are compared in the form the package
            // carries them.
            EXPECT_EQ(after.slides[i].notes, notes ? std::optional(as_carried(*notes)) : std::nullopt);
            EXPECT_EQ(texts_of(after.slides[i]), texts_of(before.slides[i]));
        }
    }
}

}  // namespace
}  // namespace brivane::interop::test
