// The --ui-snapshot mode's run without reference images: the selection it
// makes, the window it prepares, and the file it writes or does not write.

#include <filesystem>
#include <limits>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "brivane-app/src/snapshot/demo_chart.hpp"
#include "brivane-app/src/snapshot/demo_image.hpp"
#include "brivane-app/src/snapshot/run.hpp"
#include "brivane-app/src/snapshot/window.hpp"
#include "brivane-app/tests/export/export_fixture.hpp"
#include "brivane-app/tests/snapshot/snapshot_fixture.hpp"
#include "brivane-core/src/bundle/bundle.hpp"
#include "brivane-core/tests/env_setting.hpp"
#include "brivane-core/tests/temp_folder.hpp"
#include "brivane-editor/src/kind_field.hpp"
#include "brivane-panels/src/color_picker/color_target.hpp"

namespace brivane::app::snapshot {
namespace {

namespace fs = std::filesystem;

// Drives the snapshot mode from ready-made options to the PNG, either whole through run or in its
// steps. An editor is loaded from the demonstration or a deck, prepare_document applies the
// selection and document changes to it, and open_window builds the window's view, panels and
// popups from the result. Most tests stop there and read that state; the others read back the file
// that run wrote. The options are filled in by hand and never go through parse, so combinations it
// would refuse can reach these steps. Each test has temporary folders of its own for the home and
// the output.
class SnapshotRun : public ::testing::Test {
protected:
    SnapshotArgs args_to(const std::string& name) const {
        SnapshotArgs args;
        args.output = (folder / name).string();
        return args;
    }
    static LoadedEditor demo() {
        auto loaded = demo_editor();
        EXPECT_TRUE(loaded.has_value());
        return std::move(*loaded);
    }
    // The demonstration deck prepared and its window opened as `args` ask.
    static std::pair<LoadedEditor, Window> window_of(const SnapshotArgs& args) {
        // The document has to be prepared before the window opens, because the window depends on
        // the selection made there: the colour picker's target, for one, follows it. The editor is
        // returned along with the window so that a test can also look at its assets.
        LoadedEditor loaded = demo();
        EXPECT_TRUE(prepare_document(args, loaded).has_value());
        auto window = open_window(args, loaded, snapshot_canvas);
        EXPECT_TRUE(window.has_value()) << window.error().message;
        return {std::move(loaded), std::move(*window)};
    }

    test::TempFolder home;
    // Built from home's path, so it must stay declared after home. Members are destroyed in
    // reverse order, so the setting also ends before the folder goes.
    test::HomeSetting home_setting{home.path().c_str()};
    // Kept apart from home, so that counting the files in here is not disturbed by what a run may
    // leave there.
    test::TempFolder folder;
};

// Gives null unless exactly one element is selected, it is on the current slide and it is of this
// kind, so a single ASSERT_NE covers all three. The result points into the loaded editor, which
// must outlive it and keep its elements unchanged meanwhile.
template <class Kind>
const Kind* selected_kind(const LoadedEditor& loaded) {
    if (loaded.state.selection.size() != 1) return nullptr;
    for (const model::Element& e : loaded.state.current().elements) {
        if (e.id == loaded.state.selection[0]) return editor::kind_data<Kind>(e);
    }
    return nullptr;
}

TEST_F(SnapshotRun, TheEditorFrameAndThePresenterView) {
    const SnapshotArgs editor = args_to("editor.png");
    ASSERT_TRUE(run(editor).has_value());
    // Read back from the disk, so the check covers the written PNG and not just the drawing in
    // memory.
    const render::DecodedImage frame = test::read_png(editor.output);
    EXPECT_EQ(frame.width, 2896u);
    EXPECT_EQ(frame.height, 1812u);
    // The desk under the bottom left corner, where no panel reaches.
    EXPECT_EQ(test::pixel(frame, 0, 1811), (std::array<std::uint8_t, 4>{0xF2, 0xF1, 0xED, 0xFF}));

    SnapshotArgs presenter = args_to("presenter.png");
    presenter.presenter = true;
    ASSERT_TRUE(run(presenter).has_value());
    const render::DecodedImage view = test::read_png(presenter.output);
    EXPECT_EQ(view.width, 2896u);
    EXPECT_EQ(view.height, 1812u);
    EXPECT_EQ(test::pixel(view, 0, 0), (std::array<std::uint8_t, 4>{0x17, 0x18, 0x1C, 0xFF}));
    // The last column and row of a 2896 × 1812 image. Two opposite corners share the dark
    // background, which also tells this view from the editor's light desk.
    EXPECT_EQ(test::pixel(view, 2895, 1811), (std::array<std::uint8_t, 4>{0x17, 0x18, 0x1C, 0xFF}));
}

TEST_F(SnapshotRun, FailuresWriteNothing) {
    // A deck whose only slide has neither a shape nor a chart.
    const fs::path empty = folder / "vide.deck";
    // This file is the one entry the folder may hold at the end of the test.
    ASSERT_TRUE(bundle::save_deck(empty, model::Deck::make("Vide"), {}).has_value());
    struct Case {
        const char* label;
        SnapshotArgs args;
        // Left empty, the wording is not compared and the failure alone counts.
        std::string message;
    };
    std::vector<Case> cases;
    {
        SnapshotArgs a = args_to("out.png");
        // parse refuses this pair of options; set by hand, it reaches the run's own check of what
        // is really selected.
        a.select = Select::None;
        a.color_picker = true;
        cases.push_back({"nothing selected", a, "--color-picker exige une forme ou un texte sélectionné"});
        a.select = Select::Image;
        cases.push_back({"an image selected", a, "--color-picker exige une forme ou un texte sélectionné"});
        a = args_to("out.png");
        // The default selection asks for a shape and this slide has none, so nothing ends up
        // selected even though the options agree with each other.
        a.open = empty.string();
        a.color_picker = true;
        cases.push_back({"no shape on the slide", a, "--color-picker exige une forme ou un texte sélectionné"});
        a = args_to("out.png");
        // The selection keeps its default, a shape, so the data panel has no chart to show.
        a.chart_data = true;
        cases.push_back({"no chart", a, "--chart-data exige un graphique sélectionné"});
        a = args_to("out.png");
        a.open = (folder / "absent.deck").string();
        // The expected text comes from the same failing open, so the case follows the bundle's
        // wording.
        cases.push_back({"no deck", a, bundle::open_deck(*a.open).error().display()});
        a = args_to("out.png");
        a.set_fill = "#12";
        cases.push_back({"fill that does not read", a, "--set-fill invalide"});
        a = args_to("out.png");
        a.output = (folder / "absent" / "out.png").string();
        cases.push_back({"no folder", a, ""});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const auto result = run(c.args);
        ASSERT_FALSE(result.has_value());
        if (!c.message.empty()) {
            EXPECT_EQ(result.error().message, c.message);
        }
        EXPECT_FALSE(fs::exists(c.args.output));
    }
    // Also catches what the check of each output path cannot see: a partial file left under
    // another name, or the "absent" folder created along the way.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), {}), 1);  // the deck alone
}

TEST_F(SnapshotRun, AZoomPastTheLimitDrawsTheLimit) {
    SnapshotArgs far = args_to("1000.png");
    far.zoom = 1000;
    SnapshotArgs limit = args_to("200.png");
    limit.zoom = 200;
    EXPECT_EQ(window_of(far).second.view.zoom, editor::viewport::max_zoom);
    // The whole view is compared, so the position must come from the limited zoom as well, not
    // from the one asked for.
    EXPECT_EQ(window_of(far).second.view, window_of(limit).second.view);
    // What "1e400" reads as.
    SnapshotArgs infinite = args_to("inf.png");
    infinite.zoom = std::numeric_limits<double>::infinity();
    // Had infinity entered the arithmetic for the position, it could have left NaN there, which
    // equals nothing; equality shows that the limit is applied in time.
    EXPECT_EQ(window_of(infinite).second.view, window_of(limit).second.view);
    ASSERT_TRUE(run(far).has_value());
    ASSERT_TRUE(run(limit).has_value());
    // Holds as long as drawing and encoding are repeatable and the PNG records neither its own
    // name nor a time.
    EXPECT_TRUE(test::read_bytes(far.output) == test::read_bytes(limit.output));
}

TEST_F(SnapshotRun, TheView) {
    SnapshotArgs args = args_to("out.png");
    const editor::viewport::Viewport fitted = window_of(args).second.view;
    // The 1920 × 1080 slide fitted into the stage (408, 180, 1856, 1504) less 60 px on every side.
    EXPECT_DOUBLE_EQ(fitted.zoom, 1736.0 / 1920);
    // The width decides the zoom: 1736 / 1920 is about 0.904, while the height would allow 1384 /
    // 1080, about 1.28. The page thus fills the width between the margins and starts at 408 + 60 =
    // 468.
    EXPECT_DOUBLE_EQ(fitted.x, 408 + (1856 - 1736) / 2.0);
    // At that zoom the page is 976.5 px high, so centring it on the stage gives 180 + 527.5 / 2 =
    // 443.75.
    EXPECT_DOUBLE_EQ(fitted.y, 180 + (1504 - 1080 * fitted.zoom) / 2);

    args.pan = std::pair(10.0, -5.0);
    const editor::viewport::Viewport panned = window_of(args).second.view;
    // A pan is given in logical pixels and the view counts two to each, so 10 and -5 move the page
    // by 20 and -10.
    EXPECT_DOUBLE_EQ(panned.x, fitted.x + 20);
    EXPECT_DOUBLE_EQ(panned.y, fitted.y - 10);
    EXPECT_EQ(panned.zoom, fitted.zoom);

    // Pushed far away, 96 px of the page stay on the stage.
    args.pan = std::pair(1e6, -1e6);
    const editor::viewport::Viewport far = window_of(args).second.view;
    // The stage ends at 2264, so the page's left edge is stopped at 2168.
    EXPECT_DOUBLE_EQ(far.x, 408 + 1856 - 96);
    // Upwards it is the bottom edge that is held, at 276, so the page's height at the current zoom
    // has to enter the limit.
    EXPECT_DOUBLE_EQ(far.y + 1080 * far.zoom, 180 + 96);

    // 50 % is one slide unit per point, about the stage's centre (1336, 932).
    args.pan.reset();
    args.zoom = 50;
    const editor::viewport::Viewport half = window_of(args).second.view;
    EXPECT_EQ(half.zoom, 1.0);
    // The slide point under the stage's centre stays put. Fitted, that is (1336 - 468) / 0.904,
    // slide unit 960; at zoom 1 the page's left edge must then be at 1336 - 960 = 376.
    EXPECT_DOUBLE_EQ(half.x, 1336 - (1336 - fitted.x) / fitted.zoom);
    // A percentage that parse would accept, as it is positive, but below what the view allows.
    args.zoom = 0.001;
    EXPECT_EQ(window_of(args).second.view.zoom, editor::viewport::min_zoom);
}

TEST_F(SnapshotRun, WhatIsSelected) {
    SnapshotArgs args = args_to("out.png");
    for (Select select : {Select::None, Select::Text, Select::Shape}) {
        args.select = select;
        LoadedEditor loaded = demo();
        ASSERT_TRUE(prepare_document(args, loaded).has_value());
        const auto& elements = loaded.state.current().elements;
        // The expected selection: the first element of the kind in the slide's order, or empty for
        // Select::None.
        std::vector<model::ElementId> first;
        for (const model::Element& e : elements) {
            const bool text = editor::kind_data<model::TextElement>(e) != nullptr;
            const bool shape = editor::kind_data<model::ShapeElement>(e) != nullptr;
            if ((select == Select::Text && text) || (select == Select::Shape && shape)) {
                first.push_back(e.id);
                break;
            }
        }
        // Without this guard, a demonstration slide lacking the kind would pass by comparing two
        // empty selections.
        if (select != Select::None) {
            ASSERT_EQ(first.size(), 1u) << "the demonstration slide lacks that kind";
        }
        EXPECT_EQ(loaded.state.selection, first);
    }

    args.select = Select::Chart;
    // Rows asked for against rows made: 4 when not given, and at least 1. parse refuses 0, so that
    // case exists only for options set by hand.
    for (auto [rows, count] : {std::pair<std::optional<std::uint64_t>, std::uint64_t>{std::nullopt, 4}, {12, 12},
                               {0, 1}}) {
        args.chart_kind = ChartKind::Donut;
        args.chart_data_rows = rows;
        // Loaded afresh each time, because preparing adds a chart to the slide.
        LoadedEditor loaded = demo();
        ASSERT_TRUE(prepare_document(args, loaded).has_value());
        const chart::ChartElement* chart = selected_kind<chart::ChartElement>(loaded);
        ASSERT_NE(chart, nullptr);
        EXPECT_EQ(*chart, demo_chart(ChartKind::Donut, count));
        // The chart is appended to the slide's elements, so it is the last one.
        EXPECT_EQ(loaded.state.current().elements.back().transform.w, 1200);
    }
}

TEST_F(SnapshotRun, TheDemonstrationImage) {
    SnapshotArgs args = args_to("out.png");
    args.select = Select::Image;
    LoadedEditor loaded = demo();
    ASSERT_TRUE(prepare_document(args, loaded).has_value());
    const model::ImageElement* image = selected_kind<model::ImageElement>(loaded);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->asset, "assets/photo-demo.png");
    const model::Transform& frame = loaded.state.current().elements.back().transform;
    EXPECT_EQ(frame.w, 760);
    EXPECT_EQ(frame.h, 420);
    // The picture has to be in two places: decoded in loaded.assets, and as PNG bytes in the
    // state's own assets. The element holds just the name that joins them.
    const auto decoded = loaded.assets.get("assets/photo-demo.png");
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->width(), 4u);
    const auto& stored = loaded.state.assets.entries();
    ASSERT_TRUE(stored.contains("assets/photo-demo.png"));
    const render::DecodedImage pixels = *render::decode_image(stored.at("assets/photo-demo.png"));
    // Of the four pixels read, those where x + y is even are blue and those where it is odd are
    // grey.
    EXPECT_EQ(test::pixel(pixels, 0, 0), (std::array<std::uint8_t, 4>{0x0F, 0x62, 0xFE, 0xFF}));
    EXPECT_EQ(test::pixel(pixels, 3, 3), (std::array<std::uint8_t, 4>{0x0F, 0x62, 0xFE, 0xFF}));
    EXPECT_EQ(test::pixel(pixels, 2, 1), (std::array<std::uint8_t, 4>{0xD9, 0xD6, 0xCE, 0xFF}));
    EXPECT_EQ(test::pixel(pixels, 1, 2), (std::array<std::uint8_t, 4>{0xD9, 0xD6, 0xCE, 0xFF}));

    // An opened deck that already holds the name: the picture is decoded
    // under the name its element gets.
    const fs::path deck = folder / "photo.deck";
    bundle::AssetStore store;
    store.insert("assets/photo-demo.png", {demo_image_png.begin(), demo_image_png.end()});
    ASSERT_TRUE(bundle::save_deck(deck, model::Deck::make("Photo"), store).has_value());
    auto opened = open_editor(deck);
    ASSERT_TRUE(opened.has_value()) << opened.error().message;
    ASSERT_TRUE(prepare_document(args, *opened).has_value());
    image = selected_kind<model::ImageElement>(*opened);
    ASSERT_NE(image, nullptr);
    // The name is taken, so the new asset gets a numbered one instead of replacing the deck's
    // picture.
    EXPECT_EQ(image->asset, "assets/photo-demo-2.png");
    EXPECT_NE(opened->assets.get("assets/photo-demo-2.png"), nullptr);
}

TEST_F(SnapshotRun, ThePopupsOpenAsAUserWouldHaveOpenedThem) {
    SnapshotArgs args = args_to("out.png");
    {
        args.select = Select::Text;
        args.font_picker = true;
        args.font_filter = "In";
        const auto [loaded, window] = window_of(args);
        ASSERT_TRUE(window.chrome.inspector.font_picker.has_value());
        // The filter has to arrive as the field's text, as if it had been typed.
        EXPECT_EQ(window.chrome.inspector.font_picker->filter_field.text(), "In");
    }
    {
        // Starting again from fresh options keeps the previous block's switches out of this one.
        args = args_to("out.png");
        args.context_menu = true;
        const auto [loaded, window] = window_of(args);
        ASSERT_TRUE(window.chrome.context_menu.has_value());
        // Slides count from 0, so 1 is the second.
        EXPECT_EQ(window.chrome.context_menu->slide, 1u);
        ASSERT_EQ(window.chrome.context_menu->items.size(), 1u);
        EXPECT_TRUE(window.chrome.context_menu->items[0].enabled);
        // At the centre of the second thumbnail.
        EXPECT_EQ(window.chrome.thumb_at(window.chrome.context_menu->at), 1u);
    }
    {
        args = args_to("out.png");
        args.color_picker = true;
        args.set_fill = "#12AB34";
        const auto [loaded, window] = window_of(args);
        ASSERT_TRUE(window.chrome.inspector.color_picker.has_value());
        const panels::color_picker::ColorPicker& picker = *window.chrome.inspector.color_picker;
        EXPECT_EQ(picker.target, panels::color_picker::ColorTarget{panels::color_picker::ColorTarget::Fill{}});
        // The fill is applied before the picker opens, so the picker starts from the new colour;
        // six digits give it a full alpha of 0xFF.
        EXPECT_EQ(picker.color(), (Color{0x12, 0xAB, 0x34, 0xFF}));
        // The picker's field is drawn from an image, which must be among the editor's decoded
        // assets by the time the window is open.
        EXPECT_NE(loaded.assets.get(panels::color_picker::field_asset), nullptr);
    }
    {
        args = args_to("out.png");
        args.select = Select::Text;
        args.color_picker = true;
        const auto [loaded, window] = window_of(args);
        ASSERT_TRUE(window.chrome.inspector.color_picker.has_value());
        // The same switch with a text selected aims at the text's colour instead of a fill.
        EXPECT_EQ(window.chrome.inspector.color_picker->target,
                  panels::color_picker::ColorTarget{panels::color_picker::ColorTarget::Text{}});
    }
    {
        args = args_to("out.png");
        args.select = Select::None;
        args.edit_notes = true;
        const auto [loaded, window] = window_of(args);
        ASSERT_TRUE(window.chrome.inspector.notes_open());
        EXPECT_EQ(window.chrome.inspector.notes_editor->text(), "Insister sur le délai de mise en œuvre et le budget.");
    }
}

TEST_F(SnapshotRun, TheDataPanelAndTheInspectorScroll) {
    SnapshotArgs args = args_to("out.png");
    args.select = Select::Chart;
    args.chart_data = true;
    // The sign is that of a wheel: a negative value moves towards the end, so -200 becomes an
    // offset of 200.
    args.chart_data_scroll = -200;
    {
        // Without rows the scroll is not applied.
        const auto [loaded, window] = window_of(args);
        ASSERT_TRUE(window.chrome.chart_data_open());
        EXPECT_EQ(window.chrome.chart_data->grid.scroll, 0);
    }
    // Giving the rows is what lets the scroll take effect.
    args.chart_data_rows = 40;
    {
        const auto [loaded, window] = window_of(args);
        ASSERT_TRUE(window.chrome.chart_data_open());
        EXPECT_EQ(window.chrome.chart_data->grid.scroll, 200);
    }

    args = args_to("out.png");
    args.select = Select::Chart;
    args.expand_inspector = true;
    args.inspector_scroll = -1e9;
    {
        const auto [loaded, window] = window_of(args);
        const panels::inspector::Inspector& inspector = window.chrome.inspector;
        // The content must be taller than the view, or there would be no distance to scroll and
        // the next check would prove little.
        EXPECT_GT(inspector.content_height, inspector.view_height);
        // A huge scroll stops where the end of the content meets the bottom of the view.
        EXPECT_EQ(inspector.scroll, inspector.content_height - inspector.view_height);
    }
    args.inspector_scroll = 50;
    // A positive value scrolls back, and from the top there is nowhere to go, so the offset stays
    // at 0.
    EXPECT_EQ(window_of(args).second.chrome.inspector.scroll, 0);
}

}  // namespace
}  // namespace brivane::app::snapshot
