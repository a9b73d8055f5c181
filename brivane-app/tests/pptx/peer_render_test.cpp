// Exported decks as another reader draws them: LibreOffice turns the PowerPoint
// file into PDF pages, Poppler draws each page at the slide's size in pixels, and
// each page is compared with the editor's own render of its slide. At most 2 % of
// a page's pixels may differ by more than 48 in a channel: anti-aliasing, hinting
// and picture filtering differ between the two, a misplaced or misdrawn element
// does not pass. The figure of every page is printed; the pictures of a failing
// page are kept in the test build's "peer-failures" folder.
//
// Opt-in: runs only with BRIVANE_PEER_TESTS=1 and `soffice` and `pdftoppm` on the
// PATH (`BRIVANE_PEER_TESTS=1 tools/setup`); skips otherwise.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-app/src/document/decode_assets.hpp"
#include "brivane-app/src/pptx/export_package.hpp"
#include "brivane-app/src/snapshot/editors.hpp"
#include "brivane-app/src/stress.hpp"
#include "brivane-app/tests/pixel_difference.hpp"
#include "brivane-app/tests/snapshot/snapshot_fixture.hpp"
#include "brivane-core/tests/temp_folder.hpp"
#include "brivane-editor/src/insert/defaults.hpp"
#include "brivane-interop/tests/peer_support.hpp"
#include "brivane-render/src/headless/headless_renderer.hpp"
#include "brivane-render/src/scene/text_context.hpp"

namespace brivane::app::pptx_flows {
namespace {

namespace fs = std::filesystem;

// A pixel counts only above this: a difference of 48 is still alike, 49 is not.
constexpr int peer_channel_tolerance = 48;
// A share of the page, itself still allowed: on a page of 1920 x 1080 pixels it is 41,472 pixels.
constexpr double peer_pixels_off_allowed = 0.02;

// One slide drawn both ways. The two pictures are compared only once their sizes are found equal.
struct PeerPage {
    render::DecodedImage editor;
    render::DecodedImage reader;
};

model::Element shape_of(const char* tag, model::Transform frame, std::optional<Color> fill,
                        std::optional<model::Stroke> stroke) {
    return model::Element::make(frame, model::KnownElementKind{model::ShapeElement{
                                           .shape = model::ShapeKind::from_tag(tag),
                                           .fill = fill,
                                           .stroke = stroke,
                                           .corner_radius = 0}});
}

// The colour is the same for all texts, so they differ only in font, size, weight, alignment and
// frame.
model::Element text_of(std::string content, model::Transform frame, std::string family, float size,
                       model::FontWeight weight, model::TextAlign align = model::TextAlign::Left) {
    return model::Element::make(frame, model::KnownElementKind{model::TextElement{.content = std::move(content),
                                                                                  .font_family = std::move(family),
                                                                                  .font_size = size,
                                                                                  .weight = weight,
                                                                                  .color = {24, 27, 41, 255},
                                                                                  .align = align}});
}

// What the decks of the demonstration and of the test mode leave out: lines of
// every kind, frames turned inside out, unwrapped and weighted texts, charts and a
// faded picture.
bundle::DeckBundle peer_items_deck() {
    bundle::DeckBundle built{model::Deck::make("Éléments"), {}};
    model::Deck& deck = built.deck;
    const model::Theme& theme = deck.theme;
    const double w = deck.size.w;
    const double h = deck.size.h;
    // Replaces whatever slides the new deck came with by exactly three empty ones, filled by index
    // below.
    deck.slides.assign(3, model::Slide::empty(w, h));
    const model::Stroke ink{{24, 27, 41, 255}, 6};
    const Color accent = theme.colors.accent;

    model::Element turned_line = editor::insert::default_shape_element(model::ShapeKind::from_tag("line"), theme, w, h);
    // A frame is x, y, width, height and rotation. The default line is turned by 90 here and by 30
    // below, and the list that follows adds one across the diagonal of its frame size, 600 by 300.
    turned_line.transform = {1300, 100, 480, 24, 90};
    model::Element slanted_line = editor::insert::default_shape_element(model::ShapeKind::from_tag("line"), theme, w, h);
    slanted_line.transform = {1100, 700, 600, 40, 30};
    // Negative widths and heights, such as the arrow's -300 and the triangle's -160, are the
    // frames turned inside out; one rectangle is turned by 20 as well. The lines cover the default
    // style, a stroke without a fill and a fill without a stroke.
    deck.slides[0].elements = {
        editor::insert::default_shape_element(model::ShapeKind::from_tag("line"), theme, w, h),
        shape_of("line", {100, 100, 600, 300, 0}, std::nullopt, ink),
        std::move(turned_line),
        std::move(slanted_line),
        shape_of("line", {100, 900, 500, 10, 0}, accent, std::nullopt),
        shape_of("arrow", {1000, 850, -300, 150, 0}, accent, ink),
        shape_of("triangle", {200, 780, 200, -160, 0}, accent, std::nullopt),
        shape_of("rectangle", {1650, 850, -200, 150, 20}, accent, ink),
        shape_of("star", {720, 40, 300, 220, 0}, accent, std::nullopt),
        shape_of("arrow", {1000, 330, 320, 110, 0}, accent, std::nullopt),
    };

    const auto inter = "Inter";
    const auto mono = "IBM Plex Mono";
    // The first two texts have a width of 0 and are the unwrapped ones: their line break is the
    // one written in the string. The others have real frames and go through the weights in both
    // fonts, with centred and right-aligned text among them.
    deck.slides[1].elements = {
        text_of("Sans largeur\nni retour à la ligne", {100, 80, 0, 60, 0}, inter, 40, model::FontWeight::Regular),
        text_of("Centré\nsans largeur aucune", {900, 80, 0, 60, 0}, inter, 40, model::FontWeight::Regular,
                model::TextAlign::Center),
        text_of("Un texte qui tient sur sa ligne dans le cadre", {100, 260, 1700, 80, 0}, inter, 56,
                model::FontWeight::Regular),
        text_of("Léger", {100, 420, 500, 80, 0}, inter, 56, model::FontWeight::Light),
        text_of("Moyen", {600, 420, 500, 80, 0}, inter, 56, model::FontWeight::Medium),
        text_of("Demi-gras", {1100, 420, 700, 80, 0}, inter, 56, model::FontWeight::Semibold),
        text_of("Valeur 42", {100, 560, 600, 80, 0}, mono, 56, model::FontWeight::Medium),
        text_of("Valeur 43", {700, 560, 600, 80, 0}, mono, 56, model::FontWeight::Semibold),
        text_of("Valeur 44", {1300, 560, 600, 80, 0}, mono, 56, model::FontWeight::Bold),
        text_of("Centré dans son cadre,\nsur deux lignes", {100, 720, 1700, 200, 0}, inter, 48,
                model::FontWeight::Regular, model::TextAlign::Center),
        text_of("Tourné", {1400, 860, 400, 80, 20}, inter, 48, model::FontWeight::Bold, model::TextAlign::Right),
    };

    // The name has to match the one the image element below refers to, since that is how the
    // picture is found.
    built.assets.insert("assets/photo.png", stress::image_png(4));
    model::Element photo = model::Element::make({1000, 620, 800, 450, 0}, model::ImageElement{"assets/photo.png"});
    photo.opacity = 0.5f;
    model::Element bars = editor::insert::default_chart_element_preset(editor::insert::ChartPreset::Bars, w, h);
    // The default frames are replaced so that the three charts and the picture share one slide.
    bars.transform = {60, 60, 960, 540, 0};
    model::Element donut = editor::insert::default_chart_element_preset(editor::insert::ChartPreset::Donut, w, h);
    donut.transform = {1000, 40, 880, 520, 0};
    model::Element lines = editor::insert::default_chart_element_preset(editor::insert::ChartPreset::Lines, w, h);
    lines.transform = {60, 620, 900, 420, 0};
    deck.slides[2].elements = {std::move(bars), std::move(donut), std::move(lines), std::move(photo)};
    return built;
}

class PeerRendering : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip raised in SetUp keeps the test's body from running, so no test here has to check
        // for the two programs itself.
        if (auto reason = brivane::test::peer_skip_reason({"soffice", "pdftoppm"})) GTEST_SKIP() << *reason;
    }

    // LibreOffice's pages of the exported deck beside the editor's renders of its
    // slides, each at the deck's size in slide units as pixels.
    std::vector<PeerPage> draw_both(const std::string& name, const model::Deck& deck,
                                    const bundle::AssetStore& assets) {
        // Comes before the export and the editor's render, which both follow on this thread and
        // deal with the deck's texts.
        render::register_thread_bundle_fonts(assets);
        // Decoded once and handed to both the export and the editor's render, so the two start
        // from the same pictures.
        const render::RenderAssets pictures = document::decode_assets(assets);
        auto exported = export_package(deck, assets, pictures, {});
        EXPECT_TRUE(exported.has_value()) << exported.error().message;
        // The ASSERT macros return without a value, which a function with a result does not allow.
        // So a failure is recorded by EXPECT and the function returns an empty list itself.
        if (!exported) return {};
        const fs::path package = folder / (name + ".pptx");
        // The stream is a temporary, closed at the end of this statement, so the package is
        // complete on disk before LibreOffice opens it.
        std::ofstream(package, std::ios::binary)
            .write(reinterpret_cast<const char*>(exported->bytes.data()), std::streamsize(exported->bytes.size()));

        EXPECT_TRUE(brivane::test::soffice_convert(package, "pdf", folder, folder));
        const fs::path pdf = folder / (name + ".pdf");
        EXPECT_TRUE(fs::exists(pdf)) << "LibreOffice could not load the package";
        // One pixel for each slide unit, and the same numbers go to both Poppler and the editor's
        // renderer.
        const std::uint32_t width = render::pixel_length(deck.size.w);
        const std::uint32_t height = render::pixel_length(deck.size.h);
        const fs::path pages = folder / (name + "-pages");
        // A folder of its own, so that listing it finds page pictures and not the package or the
        // PDF.
        fs::create_directory(pages);
        // Both lengths are given, which makes Poppler fit each page to exactly this many pixels
        // whatever size the PDF page has.
        const brivane::test::Finished drawn = brivane::test::run_program(
            {"pdftoppm", "-png", "-scale-to-x", std::to_string(width), "-scale-to-y", std::to_string(height),
             pdf.string(), (pages / "page").string()},
            folder);
        EXPECT_EQ(drawn.status, 0);
        // "page-01.png", "page-02.png", …: the numbers are padded alike, so name
        // order is page order.
        std::vector<fs::path> files;
        // A directory is listed in no particular order, hence the sort that follows.
        for (const fs::directory_entry& entry : fs::directory_iterator(pages)) files.push_back(entry.path());
        std::ranges::sort(files);
        EXPECT_EQ(files.size(), deck.slides.size());

        auto renderer = render::HeadlessRenderer::create();
        EXPECT_TRUE(renderer.has_value());
        std::vector<PeerPage> out;
        // Without a renderer the loop does not start. With a wrong number of pages it stops at the
        // shorter list, so neither index runs past its end.
        for (std::size_t i = 0; renderer && i < std::min(files.size(), deck.slides.size()); ++i) {
            // The last argument is pixels per slide unit: a deck 1920 wide drawn 1920 pixels wide
            // gives 1.
            auto rgba = renderer->render_rgba(deck.slides[i], pictures, width, height, double(width) / deck.size.w);
            EXPECT_TRUE(rgba.has_value());
            if (!rgba) return {};
            out.push_back({{width, height, std::move(*rgba)}, brivane::test::read_png(files[i])});
        }
        return out;
    }

    // Every page within the bound, each page's figure printed.
    void expect_pages_alike(const std::string& name, const model::Deck& deck, const bundle::AssetStore& assets) {
        const std::vector<PeerPage> pages = draw_both(name, deck, assets);
        // draw_both returns a short or empty list after a failure. Without this check the pages
        // left out would go by uncompared.
        ASSERT_EQ(pages.size(), deck.slides.size());
        for (std::size_t i = 0; i < pages.size(); ++i) {
            const PeerPage& page = pages[i];
            // pixel_difference needs two pictures of one size, so a differing size ends the test
            // before it is called.
            ASSERT_EQ(page.reader.width, page.editor.width);
            ASSERT_EQ(page.reader.height, page.editor.height);
            const brivane::test::PixelDifference diff =
                brivane::test::pixel_difference(page.editor, page.reader, peer_channel_tolerance);
            const std::string label = name + " page " + std::to_string(i + 1);
            // Printed before the bound is checked, so passing pages show how near they come to it.
            std::printf("peer: %s: %.2f %% of the pixels differ by more than %d\n", label.c_str(), diff.share * 100,
                        peer_channel_tolerance);
            if (diff.share <= peer_pixels_off_allowed) continue;
            // Under the working directory of the test run and not in the fixture's temporary
            // folder, next to the pictures of other failing pages.
            const fs::path failures = fs::current_path() / "peer-failures";
            fs::create_directories(failures);
            // Pages are numbered from 1, so the first page of the deck "demo" gives
            // "demo-page-1-editor.png" and its two companions.
            const std::string stem = name + "-page-" + std::to_string(i + 1);
            brivane::test::write_png_file(failures / (stem + "-editor.png"), page.editor.rgba, page.editor.width,
                                          page.editor.height);
            brivane::test::write_png_file(failures / (stem + "-libreoffice.png"), page.reader.rgba,
                                          page.reader.width, page.reader.height);
            brivane::test::write_png_file(failures / (stem + "-diff.png"), diff.picture, page.editor.width,
                                          page.editor.height);
            // Does not end the loop, so the remaining pages are still compared and their pictures
            // kept.
            ADD_FAILURE() << label << ": " << diff.share * 100 << " % of the pixels differ by more than "
                          << peer_channel_tolerance << "; its pictures are in " << failures;
        }
    }

    // Has to stay declared before folder: members are initialised in the order of declaration, and
    // folder refers to the path held in here. GoogleTest makes a new fixture for each test, so
    // each gets its own.
    const brivane::test::TempFolder temp;
    const fs::path& folder = temp.path();
};

// The first argument names the package, the PDF, the printed figures and the failure pictures. It
// differs between the three tests, so their pictures do not overwrite each other in the shared
// folder.
TEST_F(PeerRendering, TheDemonstrationDeckDrawsAsInTheEditor) {
    auto demo = snapshot::demo_editor();
    ASSERT_TRUE(demo.has_value()) << demo.error().message;
    expect_pages_alike("demo", demo->state.deck, demo->state.assets);
}

TEST_F(PeerRendering, TheTestDeckDrawsAsInTheEditor) {
    // Kept in a variable because the deck and its assets are both passed on by reference.
    const bundle::DeckBundle built = stress::build_deck(45);
    expect_pages_alike("stress", built.deck, built.assets);
}

// Covers what the other two decks leave out; a new kind of element to compare can be added in
// peer_items_deck without touching the comparison.
TEST_F(PeerRendering, LinesTextsChartsAndPicturesDrawAsInTheEditor) {
    const bundle::DeckBundle built = peer_items_deck();
    expect_pages_alike("items", built.deck, built.assets);
}

}  // namespace
}  // namespace brivane::app::pptx_flows
