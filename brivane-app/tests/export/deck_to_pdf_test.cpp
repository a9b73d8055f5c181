// Decks exported as PDF: pages of the slides' pictures, the size checks made
// before a slide is rendered, and the same file however many workers help.

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-app/src/export/deck_to_pdf.hpp"
#include "brivane-app/src/export/slide_pixels.hpp"
#include "brivane-app/src/stress.hpp"
#include "brivane-app/tests/export/export_fixture.hpp"
#include "brivane-app/tests/export/pdf_reader.hpp"
#include "brivane-core/tests/temp_folder.hpp"

namespace brivane::app::export_ {
namespace {

using Steps = std::vector<std::pair<std::size_t, std::size_t>>;

// The file the export wrote, with the steps it reported.
std::expected<std::vector<std::uint8_t>, std::string> exported(const model::Deck& deck, Steps& steps,
                                                               unsigned workers, const render::RenderAssets& assets = {}) {
    // The folder lives only as long as this call, so the file is read into memory before
    // returning.
    const test::TempFolder folder;
    const std::filesystem::path path = folder / "export.pdf";
    // The callback appends to the caller's vector without a lock, so it relies on the export
    // making its progress calls one at a time, with several workers too. As steps belongs to the
    // caller, the steps reported before a failure can still be counted.
    auto written = deck_to_pdf(deck, assets, deck.title, path,
                               [&](std::size_t k, std::size_t n) { steps.emplace_back(k, n); }, workers);
    if (!written) return std::unexpected(std::move(written.error().message));
    const std::string bytes = test::file_bytes(path);
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

TEST(DeckToPdf, ThreeSlidesGiveThreePagesOfTheirPictures) {
    const model::Deck deck = test::small_deck(3, 1920, 1080, "Trois");
    Steps steps;
    auto bytes = exported(deck, steps, 4);
    ASSERT_TRUE(bytes.has_value()) << bytes.error();
    // Steps count from 1 and come in slide order even though four workers share the slides.
    EXPECT_EQ(steps, (Steps{{1, 3}, {2, 3}, {3, 3}}));

    const test::PdfFile pdf = test::read_pdf(*bytes);
    // Objects 1 to 3 belong to the whole document, with 3 written before 2. After them slide i,
    // counted from 0, owns three in a row: the page 3i+4, its picture 3i+5 and its drawing
    // commands 3i+6. The last slide here, i = 2, has 10, 11 and 12.
    EXPECT_EQ(pdf.file_order(), (std::vector<std::uint32_t>{1, 3, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(pdf.object(2)->value("Count"), "3");
    EXPECT_EQ(pdf.object(3)->value("Title"), "(Trois)");
    for (std::uint32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pdf.object(3 * i + 4)->value("MediaBox"), "[0 0 1920 1080]");
        const test::PdfObject& picture = *pdf.object(3 * i + 5);
        // Pictures have 2 px per slide unit: 1920 × 2 = 3840 and 1080 × 2 = 2160.
        EXPECT_EQ(picture.number_value("Width"), 3840u);
        EXPECT_EQ(picture.number_value("Height"), 2160u);
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print both sides on a mismatch, and
        // each is 24,883,200 bytes.
        EXPECT_TRUE(test::inflate(*picture.data, 3840 * 2160 * 3) == test::rendered_rgb(deck.slides[i], {}));
        // A PDF image fills a unit square, so the matrix stretches it to the full 1920 × 1080
        // page.
        EXPECT_EQ(pdf.object(3 * i + 6)->data, "q\n1920 0 0 1080 0 0 cm\n/S Do\nQ");
    }
}

TEST(DeckToPdf, SlideSizes) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double w, h;
        std::expected<SlidePixels, ExportError> pixels;
    };
    // Each side is doubled, rounded and then checked against 0 and the limit of 16384. 8192 gives
    // exactly 16384 and passes, while 8192.25 gives 16384.5, rounds to 16385 and fails. 0.2 gives
    // 0.4 and rounds to 0. Negative and NaN sides become 0, and 1e21 stops at the largest 32-bit
    // value. That last row breaks both rules, and its message shows that the zero side is reported
    // first.
    const Case cases[] = {
        {1920, 1080, SlidePixels{3840, 2160}},
        {0.25, 100, SlidePixels{1, 200}},  // 0.5 rounds away from zero
        {8192, 0.75, SlidePixels{16384, 2}},
        {0.2, 100, std::unexpected(ExportError{"taille non exportable : 0x200 px (slide de 0.2x100 pt)"})},
        {-5, 1080, std::unexpected(ExportError{"taille non exportable : 0x2160 px (slide de -5x1080 pt)"})},
        {nan, 1080, std::unexpected(ExportError{"taille non exportable : 0x2160 px (slide de nanx1080 pt)"})},
        {1e21, 0, std::unexpected(ExportError{"taille non exportable : 4294967295x0 px (slide de 1000000000000000000000x0 pt)"})},
        {8200, 1080, std::unexpected(ExportError{"16400x2160 px dépasse la limite de texture du GPU (16384 px par côté)"})},
        {100, 8192.25, std::unexpected(ExportError{"200x16385 px dépasse la limite de texture du GPU (16384 px par côté)"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        EXPECT_EQ(slide_pixels(model::Slide::empty(c.w, c.h), 16384), c.pixels);
    }
}

// A failing slide ends the export before anything of it is rendered, with the
// sequential export's message, whatever the number of workers.
TEST(DeckToPdf, TheFirstFailingSlideEndsTheExport) {
    struct Case {
        const char* name;
        std::vector<std::pair<double, double>> sizes;
        const char* message;
        std::size_t steps;
    };
    const Case cases[] = {
        {"first slide too thin", {{0.2, 100}, {96, 54}}, "slide 1 : taille non exportable : 0x200 px (slide de 0.2x100 pt)", 1},
        {"second slide too wide", {{96, 54}, {8200, 1080}, {96, 54}},
         "slide 2 : 16400x2160 px dépasse la limite de texture du GPU (16384 px par côté)", 2},
        {"two failures, the first wins", {{96, 54}, {96, 54}, {0, 54}, {8200, 10}},
         "slide 3 : taille non exportable : 0x108 px (slide de 0x54 pt)", 3},
        {"no slides", {}, "aucune slide à exporter", 0},
    };
    for (const Case& c : cases) {
        // One worker is the sequential case; four may reach a later bad slide early, yet the
        // message must still name the first one.
        for (unsigned workers : {1u, 4u}) {
            SCOPED_TRACE(c.name + std::string(" with ") + std::to_string(workers) + " workers");
            model::Deck deck = test::small_deck(c.sizes.size(), 96, 54);
            for (std::size_t i = 0; i < c.sizes.size(); ++i) deck.slides[i].size = {c.sizes[i].first, c.sizes[i].second};
            Steps steps;
            EXPECT_EQ(exported(deck, steps, workers), std::unexpected(std::string(c.message)));
            // A slide's step is reported before its size is refused, so a failure on slide 2
            // leaves two steps, and an empty deck leaves none.
            EXPECT_EQ(steps.size(), c.steps);
        }
    }
}

TEST(DeckToPdf, OneWorkerOrFourWriteTheSameFile) {
    const bundle::DeckBundle stress = stress::build_deck(5);
    render::RenderAssets assets;
    // The photos are decoded once, under the names the slides use, and both exports draw from the
    // same set.
    for (const auto& [name, bytes] : stress.assets.entries()) ASSERT_TRUE(assets.insert_encoded(name, bytes));
    Steps one_steps, four_steps;
    auto one = exported(stress.deck, one_steps, 1, assets);
    auto four = exported(stress.deck, four_steps, 4, assets);
    ASSERT_TRUE(one.has_value() && four.has_value());
    EXPECT_TRUE(*one == *four);
    EXPECT_EQ(one_steps, four_steps);
    // Three objects for the document and three per slide, 18 for five slides.
    EXPECT_EQ(test::read_pdf(*one).objects.size(), 3u + 3 * 5);
}

// Each page goes to the temporary file once the pages before it are there:
// with one worker, the first two pages are in it when the fifth slide starts.
TEST(DeckToPdf, PagesGoToTheFileAsTheyAreMade) {
    const test::TempFolder folder;
    const std::filesystem::path path = folder / "export.pdf";
    const model::Deck deck = test::small_deck(5, 96, 54);
    std::string when_last_started;
    auto written = deck_to_pdf(
        deck, {}, deck.title, path,
        [&](std::size_t k, std::size_t n) {
            // Steps are reported as a slide starts, so k == n is the moment the fifth slide
            // begins, with the earlier pages already handled by the single worker.
            if (k != n) return;
            for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
                // The temporary file's name is not known here, so it is found by its extension.
                if (entry.path().extension() == ".tmp") when_last_started = test::file_bytes(entry.path());
            }
        },
        1);
    ASSERT_TRUE(written.has_value()) << written.error().message;
    const std::string file = test::file_bytes(path);
    // What was on disk at that moment has to be the beginning of the final file, so nothing
    // already written is changed later. An empty string would pass this check too; the next one
    // rules that out.
    EXPECT_TRUE(file.starts_with(when_last_started));
    // Object 9 is 3 × 1 + 6, the last one of the second page.
    EXPECT_NE(when_last_started.find("9 0 obj"), std::string::npos) << when_last_started.size();
    EXPECT_EQ(test::files_in(folder.path()), std::vector<std::string>{"export.pdf"});
}

// A failure leaves an older file as it was, and nothing beside it.
TEST(DeckToPdf, AFailureLeavesTheOlderFile) {
    struct Case {
        const char* name;
        double third_slide_width;
        std::string folder;
        std::string message;
    };
    const Case cases[] = {
        {"a slide too thin", 0.2, "", "slide 3 : taille non exportable : 0x108 px (slide de 0.2x54 pt)"},
        {"a folder that is not there", 96, "absent", "No such file or directory"},
    };
    for (const Case& c : cases) {
        for (unsigned workers : {1u, 4u}) {
            SCOPED_TRACE(c.name + std::string(" with ") + std::to_string(workers) + " workers");
            const test::TempFolder folder;
            // The unnamed stream is destroyed at the end of the statement, which flushes and
            // closes the file before the export looks at it.
            std::ofstream(folder / "export.pdf") << "ancien";
            model::Deck deck = test::small_deck(5, 96, 54);
            deck.slides[2].size.w = c.third_slide_width;
            // With an empty c.folder the path is still export.pdf in the test folder, since
            // appending "" adds no more than a separator. With "absent" the target's folder does
            // not exist, and the system's message comes back without a slide number.
            EXPECT_EQ(deck_to_pdf(deck, {}, deck.title, folder.path() / c.folder / "export.pdf", {}, workers),
                      std::unexpected(ExportError{c.message}));
            EXPECT_EQ(test::file_bytes(folder / "export.pdf"), "ancien");
            EXPECT_EQ(test::files_in(folder.path()), std::vector<std::string>{"export.pdf"});
        }
    }
}

// What this program writes for four slides of shapes and photos, however many
// workers help: a change here changes the bytes of every PDF exported from now on.
TEST(DeckToPdf, KeepsItsExactBytes) {
    // The slides have lost their texts, so the fixed values below do not depend on the fonts of
    // the machine running the test.
    const test::PictureDeck pictures = test::picture_deck(4);
    for (unsigned workers : {1u, 4u}) {
        SCOPED_TRACE(workers);
        Steps steps;
        auto bytes = exported(pictures.deck, steps, workers, pictures.assets);
        ASSERT_TRUE(bytes.has_value()) << bytes.error();
        const std::string file(bytes->begin(), bytes->end());
        // Checked apart from the fingerprint, so a failure tells whether the length changed or
        // just the content.
        EXPECT_EQ(file.size(), 473891u);
        EXPECT_EQ(test::export_fingerprint(file), 0xDABABA6C4BE677EFull);
    }
}

}  // namespace
}  // namespace brivane::app::export_
