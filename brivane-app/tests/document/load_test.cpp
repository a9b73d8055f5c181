// A document read from its file the way the editor and the window-less modes
// read it: the templates it lacks found, its images decoded, its failure kept.

#include "brivane-app/src/document/load.hpp"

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
    test::HomeSetting home_setting{home.path().c_str()};
    editor::EditorState state;
    const std::vector<tmpl::Template> standard = stdlib::standard_templates();
    ASSERT_FALSE(standard.empty());
    ASSERT_TRUE(state.insert_template_slide(stdlib::standard_pack, standard.front()));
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
    EXPECT_EQ(loaded.error().display(), bundle::open_deck(missing).error().display());
}

}  // namespace
}  // namespace brivane::app::document
