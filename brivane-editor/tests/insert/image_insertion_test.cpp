// Images inserted into a document through the editor: their asset and frame.

#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-editor/src/editor_state.hpp"
#include "brivane-editor/tests/editor_test_support.hpp"

namespace brivane::editor::insert {
namespace {

// Passes a file name, bytes and a pixel size to the editor's insert_image, then checks the stored
// asset and the element that refers to it. Assets made by store_of hold the single byte 1, which
// tells them apart from newly inserted bytes. An editor busy with a drag or a text edit must
// refuse the image and store nothing.
bundle::AssetStore store_of(std::initializer_list<const char*> names) {
    bundle::AssetStore store;
    for (const char* name : names) store.insert(name, {1});
    return store;
}

TEST(InsertImage, StoresTheBytesAndCentresTheImageNeverEnlarged) {
    struct Case {
        std::uint32_t width, height;
        model::Transform frame;
    };
    // The image shrinks by the tighter of the two limits. For 1000 × 2160 these are 1920 / 1000
    // and 1080 / 2160, so the factor is 0.5, giving 500 × 1080 at x = (1920 - 500) / 2 = 710.
    const Case cases[] = {
        {4000, 1000, {0, 300, 1920, 480, 0}},
        {100, 50, {910, 515, 100, 50, 0}},
        {1920, 1080, {0, 0, 1920, 1080, 0}},
        {1000, 2160, {710, 0, 500, 1080, 0}},
        // A side of 0 counts as one pixel.
        {0, 50, {959.5, 515, 1, 50, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
        editor::EditorState state = test::editor_with({"a"});
        state.assets = store_of({"assets/logo.png"});
        const std::optional<std::string> name = state.insert_image("logo.png", {7, 8, 9}, c.width, c.height);
        ASSERT_EQ(name, "assets/logo-2.png");
        EXPECT_EQ(state.assets.get(*name).value()[0], 7);
        // The asset that already had the wanted name must keep its own bytes.
        EXPECT_EQ(state.assets.get("assets/logo.png").value()[0], 1);

        const model::Slide& slide = state.current();
        ASSERT_EQ(slide.elements.size(), 2u);
        const model::Element& image = slide.elements.back();
        EXPECT_EQ(image.transform, c.frame);
        EXPECT_EQ(image.kind, model::ElementKind(model::KnownElementKind(model::ImageElement{*name})));
        EXPECT_EQ(state.selection, std::vector{image.id});

        // One step; the asset outlives its undo.
        state.undo(test::text_cx());
        EXPECT_EQ(state.current().elements.size(), 1u);
        EXPECT_TRUE(state.assets.get(*name));
    }
}

TEST(InsertImage, NothingWhileTheEditorIsBusy) {
    editor::EditorState state = test::editor_with({"a"});
    test::start_test_drag(state, test::element_id('a'));
    EXPECT_EQ(state.insert_image("logo.png", {1}, 10, 10), std::nullopt);
    // The refusal has to come before the bytes are stored, or an asset that no element uses would
    // be left behind.
    EXPECT_TRUE(state.assets.empty());
    EXPECT_EQ(state.current().elements.size(), 1u);

    state = test::editor_with({"a"});
    test::open_test_text_edit(state, test::element_id('a'));
    EXPECT_EQ(state.insert_image("logo.png", {1}, 10, 10), std::nullopt);
    EXPECT_TRUE(state.assets.empty());
}

}  // namespace
}  // namespace brivane::editor::insert
