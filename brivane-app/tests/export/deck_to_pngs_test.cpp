// Decks exported as one PNG file per slide: names, sizes, what stays after a
// failure, and the same files however many workers help.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-app/src/export/deck_to_pngs.hpp"
#include "brivane-app/src/export/exported_name.hpp"
#include "brivane-app/tests/export/export_fixture.hpp"
#include "brivane-core/tests/temp_folder.hpp"

namespace brivane::app::export_ {
namespace {

namespace fs = std::filesystem;

std::expected<std::vector<fs::path>, std::string> exported(const model::Deck& deck, const fs::path& folder,
                                                           std::string_view stem, unsigned workers = 4,
                                                           const render::RenderAssets& assets = {}) {
    // The empty braces stand for the progress callback, which these tests do not use.
    auto written = deck_to_pngs(deck, assets, folder, stem, {}, workers);
    if (!written) return std::unexpected(std::move(written.error().message));
    // The export's result has another error type than this function, so the vector of paths is
    // moved out and wrapped again.
    return std::move(*written);
}

TEST(ExportedName, StaysOneFileOfAtMost255Bytes) {
    const std::string e_acute = "\xC3\xA9";
    struct Case {
        std::string stem;
        std::string suffix;
        std::string name;
    };
    // The limit covers stem and suffix together and counts bytes: ".pdf" leaves 251 for the stem.
    // 250 letters and a two-byte é make 252, so the é is dropped whole and the name is one byte
    // short of the limit. With 249 letters the é ends exactly at 251 and stays. Slashes and NUL
    // bytes become dashes, and the NUL row gives its length explicitly because a plain literal
    // would end at the NUL.
    const Case cases[] = {
        {"Bilan", ".pdf", "Bilan.pdf"},
        {"Sans titre", "-slide-01.png", "Sans titre-slide-01.png"},
        {"../x/y", "-slide-01.png", "..-x-y-slide-01.png"},
        {std::string("a\0b", 3), ".pdf", "a-b.pdf"},
        {"archive.v2", ".pdf", "archive.v2.pdf"},
        {std::string(300, 'x'), ".pdf", std::string(251, 'x') + ".pdf"},
        // A two-byte letter across the limit is left out whole.
        {std::string(250, 'x') + e_acute + "y", ".pdf", std::string(250, 'x') + ".pdf"},
        {std::string(249, 'x') + e_acute + "y", ".pdf", std::string(249, 'x') + e_acute + ".pdf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(exported_name(c.stem, c.suffix), c.name);
        EXPECT_LE(exported_name(c.stem, c.suffix).size(), 255u);
    }
    // Slide numbers are padded to at least two digits and simply grow beyond 99.
    EXPECT_EQ(png_file_name("Bilan", 1), "Bilan-slide-01.png");
    EXPECT_EQ(png_file_name("Bilan", 10), "Bilan-slide-10.png");
    EXPECT_EQ(png_file_name("Bilan", 100), "Bilan-slide-100.png");
}

TEST(DeckToPngs, OneFilePerSlideInOrder) {
    const test::TempFolder folder;
    auto written = exported(test::small_deck(12, 96, 54), folder.path(), "Bilan");
    ASSERT_TRUE(written.has_value()) << written.error();
    ASSERT_EQ(written->size(), 12u);
    std::vector<std::string> names;
    // File numbers start at 1 while the returned paths are indexed from 0, hence k - 1.
    for (std::size_t k = 1; k <= 12; ++k) {
        const fs::path expected = folder / png_file_name("Bilan", k);
        EXPECT_EQ((*written)[k - 1], expected);
        EXPECT_EQ(test::png_size(test::file_bytes(expected)), (std::pair{192u, 108u}));
        names.push_back(expected.filename().string());
    }
    EXPECT_EQ(names.front(), "Bilan-slide-01.png");
    EXPECT_EQ(names.back(), "Bilan-slide-12.png");
    // files_in sorts by name. Two-digit numbers make that the slide order for these 12 files:
    // without the padding, 10 would sort before 2.
    EXPECT_EQ(test::files_in(folder.path()), names);
}

TEST(DeckToPngs, AFullSizeSlideAsTheRendererWritesIt) {
    const test::TempFolder folder;
    const model::Deck deck = test::small_deck(1, 1920, 1080);
    auto written = exported(deck, folder.path(), "Plein");
    ASSERT_TRUE(written.has_value());
    const std::string png = test::file_bytes(folder / "Plein-slide-01.png");
    EXPECT_EQ(test::png_size(png), (std::pair{3840u, 2160u}));
    auto renderer = render::HeadlessRenderer::create();
    // The reference is the same slide written straight to a file by the renderer, at the size and
    // the scale of 2 that the export uses. The export has to match it byte for byte, not just
    // pixel for pixel.
    ASSERT_TRUE(renderer->render_png(deck.slides[0], {}, 3840, 2160, folder / "direct.png", 2.0));
    EXPECT_TRUE(png == test::file_bytes(folder / "direct.png"));
}

TEST(DeckToPngs, ATitleCannotLeaveTheFolder) {
    const test::TempFolder root;
    // The target sits one level below the temporary root, so a file escaping through "../" would
    // land where the last check lists it.
    const fs::path folder = root / "slides";
    fs::create_directory(folder);
    ASSERT_TRUE(exported(test::small_deck(1, 96, 54), folder, "../x/y").has_value());
    EXPECT_EQ(test::files_in(folder), std::vector<std::string>{"..-x-y-slide-01.png"});
    EXPECT_EQ(test::files_in(root.path()), std::vector<std::string>{"slides"});
}

TEST(DeckToPngs, AFailureKeepsTheEarlierFiles) {
    for (unsigned workers : {1u, 4u}) {
        SCOPED_TRACE(workers);
        const test::TempFolder folder;
        model::Deck deck = test::small_deck(5, 96, 54);
        // A width of 0.2 becomes 0.4 px and rounds to 0, so the third slide is refused.
        deck.slides[2].size = {0.2, 54};
        EXPECT_EQ(exported(deck, folder.path(), "Bilan", workers),
                  std::unexpected(std::string("slide 3 : taille non exportable : 0x108 px (slide de 0.2x54 pt)")));
        // With four workers, slides 4 and 5 may be under way when slide 3 fails, but their files
        // must not appear: what remains is the unbroken run before the failure.
        EXPECT_EQ(test::files_in(folder.path()), (std::vector<std::string>{"Bilan-slide-01.png", "Bilan-slide-02.png"}));
    }
}

TEST(DeckToPngs, FilesAreReplacedAndWriteFailuresReported) {
    const test::TempFolder folder;
    std::ofstream(folder / "Bilan-slide-01.png") << "ancien";
    ASSERT_TRUE(exported(test::small_deck(1, 96, 54), folder.path(), "Bilan").has_value());
    EXPECT_EQ(test::png_size(test::file_bytes(folder / "Bilan-slide-01.png")), (std::pair{192u, 108u}));

    const fs::path missing = folder / "absent";
    // Both slides would fail here; the error names the first one's file.
    EXPECT_EQ(exported(test::small_deck(2, 96, 54), missing, "Bilan"),
              std::unexpected("cannot write " + (missing / "Bilan-slide-01.png").string() +
                              ": No such file or directory"));
}

TEST(DeckToPngs, OneWorkerOrFourWriteTheSameFiles) {
    const test::TempFolder one, four;
    // Nine slides are more than four workers can take at once, so workers have to come back for
    // more.
    const model::Deck deck = test::small_deck(9, 160, 90);
    ASSERT_TRUE(exported(deck, one.path(), "Bilan", 1).has_value());
    ASSERT_TRUE(exported(deck, four.path(), "Bilan", 4).has_value());
    // The names have to match before the loop below, which reads each of them in both folders.
    ASSERT_EQ(test::files_in(one.path()), test::files_in(four.path()));
    for (const std::string& name : test::files_in(one.path())) {
        EXPECT_TRUE(test::file_bytes(one / name) == test::file_bytes(four / name)) << name;
    }
}

// What this program writes for four slides of shapes and photos, however many
// workers help: a change here changes every PNG exported from now on.
TEST(DeckToPngs, KeepTheirExactBytes) {
    const test::PictureDeck pictures = test::picture_deck(4);
    // One value per slide, in slide order, checked against the returned paths and not a directory
    // listing.
    const std::uint64_t fingerprints[] = {0xD01D81D1659B5C39ull, 0xD821B3325AAE670Eull, 0xA06581448CF783C1ull,
                                          0x59908F89DC1516D0ull};
    for (unsigned workers : {1u, 4u}) {
        SCOPED_TRACE(workers);
        const test::TempFolder folder;
        auto written = exported(pictures.deck, folder.path(), "Photos", workers, pictures.assets);
        ASSERT_TRUE(written.has_value()) << written.error();
        ASSERT_EQ(written->size(), 4u);
        for (std::size_t k = 0; k < 4; ++k) {
            EXPECT_EQ(test::export_fingerprint(test::file_bytes((*written)[k])), fingerprints[k]) << k + 1;
        }
    }
}

}  // namespace
}  // namespace brivane::app::export_
