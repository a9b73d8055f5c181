// A document read from its file the way the editor and the window-less modes
// read it: the templates it lacks found, its images decoded, its failure kept;
// and the launch document read while the editor starts, taken once, for its own
// path only.

#include "brivane-app/src/document/load.hpp"
#include "brivane-app/src/document/early_read.hpp"

#include <vector>

#include <gtest/gtest.h>

#include "brivane-core/src/stdlib.hpp"
#include "brivane-core/tests/env_setting.hpp"
#include "brivane-core/tests/temp_folder.hpp"
#include "brivane-editor/src/editor_state.hpp"
#include "brivane-render/src/codec/png_encoder.hpp"

namespace brivane::app::document {
namespace {

TEST(LoadDocument, FindsTheTemplatesItLacksAndDecodesItsImages) {
    test::TempFolder folder;
    test::TempFolder home;
    // The home is an empty temporary folder, so that templates kept by whoever runs the test
    // cannot take part.
    test::HomeSetting home_setting{home.path().c_str()};
    editor::EditorState state;
    const std::vector<tmpl::Template> standard = stdlib::standard_templates();
    ASSERT_FALSE(standard.empty());
    ASSERT_TRUE(state.insert_template_slide(stdlib::standard_pack, standard.front()));
    // The slide made from the template stays while the deck's own list of templates is emptied, so
    // the saved file uses a template it does not carry. Loading has to put it back, which the
    // lookup by pack and id checks.
    state.deck.templates = {};
    const std::vector<std::uint8_t> pixels(2 * 3 * 4, 0x80);
    const auto png = render::encode_png(pixels, 2, 3, render::PngPixels::Rgba8);
    ASSERT_TRUE(png.has_value());
    bundle::AssetStore assets;
    assets.insert("assets/photo.png", *png);
    const std::filesystem::path path = folder.path() / "lie.deck";
    ASSERT_TRUE(bundle::save_deck(path, state.deck, assets).has_value());

    const std::expected<LoadedDocument, bundle::BundleError> loaded = load(path, render::PictureDecode::now);

    ASSERT_TRUE(loaded.has_value());
    EXPECT_NE(loaded->deck.templates.get(stdlib::standard_pack, standard.front().id), nullptr);
    // The loaded document holds the picture twice under one name: its encoded bytes in `assets`
    // and the picture for painting in `images`.
    EXPECT_TRUE(loaded->assets.get("assets/photo.png"));
    ASSERT_TRUE(loaded->images.get("assets/photo.png"));
    EXPECT_EQ(loaded->images.get("assets/photo.png")->height(), 3u);
}

TEST(LoadDocument, AFileThatIsNoBundleGivesTheBundleReadersError) {
    test::TempFolder folder;
    const std::filesystem::path missing = folder.path() / "absent.deck";
    const std::expected<LoadedDocument, bundle::BundleError> loaded =
        load(missing, render::PictureDecode::in_background);
    ASSERT_FALSE(loaded.has_value());
    // The expected text comes from open_deck on the same path, so the test holds load to passing
    // the reader's error on without fixing its wording here.
    EXPECT_EQ(loaded.error().display(), bundle::open_deck(missing).error().display());
}

TEST(EarlyRead, GivesWhatOpeningTheFileGivesOnceAndForItsPathOnly) {
    test::TempFolder folder;
    const std::filesystem::path path = folder / "talk.deck";
    bundle::AssetStore assets;
    // Three bytes are no JPEG, yet the read succeeds: at this stage assets are only bytes, and
    // they must equal what open_deck gives.
    assets.insert("assets/a.jpg", {1, 2, 3});
    ASSERT_TRUE(bundle::save_deck(path, model::Deck::make("Essai"), assets).has_value());

    EarlyRead early(path);
    // Asking for another path gives nothing and must not use up the read, since the next call
    // still gets it.
    EXPECT_FALSE(early.take(folder / "other.deck").has_value());
    const std::optional<OpenedBundle> read = early.take(path);
    const OpenedBundle opened = bundle::open_deck(path);
    // Two layers are tested: the optional says whether there was an early read for this path, the
    // expected inside it whether the file opened.
    ASSERT_TRUE(read && read->has_value() && opened.has_value());
    EXPECT_EQ((*read)->deck, opened->deck);
    EXPECT_EQ((*read)->assets, opened->assets);
    // The first successful take hands the result over, so the same path now gives nothing.
    EXPECT_FALSE(early.take(path).has_value());

    const std::filesystem::path missing = folder / "absent.deck";
    // A read that failed is still handed over, as an error inside a filled optional, so the caller
    // can tell it from having no early read. The result outlives the temporary EarlyRead it came
    // from.
    const std::optional<OpenedBundle> failed = EarlyRead(missing).take(missing);
    ASSERT_TRUE(failed && !failed->has_value());
    EXPECT_EQ(failed->error().display(), bundle::open_deck(missing).error().display());

    // Built without a path, it has nothing to give, even for a file that exists.
    EXPECT_FALSE(EarlyRead().take(path).has_value());
}

}  // namespace
}  // namespace brivane::app::document
