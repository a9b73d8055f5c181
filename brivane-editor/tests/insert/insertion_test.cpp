// New elements: the defaults of texts, shapes, images and preset charts, where
// they land on the slide, their asset names, and the editor's insertions.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-editor/src/editor_state.hpp"
#include "brivane-editor/src/insert/asset_path.hpp"
#include "brivane-editor/src/insert/defaults.hpp"
#include "brivane-editor/tests/editor_test_support.hpp"

namespace brivane::editor::insert {
namespace {

using test::element_id;

// A theme whose body font and colours tell themselves apart.
model::Theme test_theme() {
    // Starts from the default theme and changes just the values that new elements take over, so a
    // default that ignores the theme shows up in the comparison.
    model::Theme theme = model::Theme::default_theme();
    theme.fonts.body = "Source Serif";
    theme.colors.text = {1, 2, 3, 255};
    theme.colors.surface = {4, 5, 6, 255};
    return theme;
}

// One 1920 × 1080 slide 'A' holding 'a', with the test theme; new ids are 'n'.
struct Inserting : ::testing::Test {
    editor::EditorState state = [] {
        editor::EditorState s = test::editor_with({"a"});
        s.deck.theme = test_theme();
        return s;
    }();
    // Gives every new element the id 'n' for as long as the fixture lives, so the tests can name
    // what was inserted. Two insertions kept on one slide would share that id.
    model::ScopedIdSource ids{[] { return element_id('n').value; }};

    // New elements go to the end of the list, on top of the others.
    const model::Element& inserted() const { return state.current().elements.back(); }
};

// The caller names the expected kind. If the element holds another one, std::get throws and the
// test fails.
template <class Kind>
const Kind& kind_of(const model::Element& element) {
    return std::get<Kind>(std::get<model::KnownElementKind>(element.kind));
}

// A chart is held in a Box inside the variant, hence the extra dereference.
const chart::ChartElement& chart_of(const model::Element& element) {
    return *kind_of<Box<chart::ChartElement>>(element);
}

model::ShapeKind shape(model::ShapeKind::Tag tag) { return {tag, {}}; }

TEST_F(Inserting, DefaultsLandCentredAndSelected) {
    struct Case {
        const char* name;
        void (*insert)(editor::EditorState&);
        model::Transform frame;
    };
    // Each frame is centred on 1920 × 1080. The text box, 420 × 44.8, starts at x = (1920 - 420) /
    // 2 = 750 and y = (1080 - 44.8) / 2 = 517.6. A line gets a frame only 24 high, where the other
    // shapes get 270.
    const Case cases[] = {
        // The text box opens for typing; ended untouched, it stays as inserted.
        {"text",
         [](editor::EditorState& s) {
             s.insert_text(test::text_cx());
             s.commit_text_edit(test::text_cx());
         },
         {750, 517.6, 420, 44.8, 0}},
        {"rectangle", [](editor::EditorState& s) { s.insert_shape(shape(model::ShapeKind::Rectangle)); },
         {720, 405, 480, 270, 0}},
        {"ellipse", [](editor::EditorState& s) { s.insert_shape(shape(model::ShapeKind::Ellipse)); },
         {720, 405, 480, 270, 0}},
        {"unknown shape", [](editor::EditorState& s) { s.insert_shape(model::ShapeKind::from_tag("nuage")); },
         {720, 405, 480, 270, 0}},
        {"line", [](editor::EditorState& s) { s.insert_shape(shape(model::ShapeKind::Line)); },
         {720, 528, 480, 24, 0}},
        {"chart", [](editor::EditorState& s) { s.insert_chart_element(chart::ChartElement{}); },
         {360, 202.5, 1200, 675, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy that hides the fixture's state, so every case starts with just 'a' on the slide
        // and an empty history.
        editor::EditorState state = this->state;
        c.insert(state);
        ASSERT_EQ(state.current().elements.size(), 2u);
        const model::Element& element = state.current().elements.back();
        EXPECT_EQ(element.id, element_id('n'));
        // The position comes from halving a difference such as 1080 - 44.8, which may round, so it
        // is compared with a small tolerance. The sizes are compared exactly.
        EXPECT_DOUBLE_EQ(element.transform.x, c.frame.x);
        EXPECT_DOUBLE_EQ(element.transform.y, c.frame.y);
        EXPECT_EQ(element.transform.w, c.frame.w);
        EXPECT_EQ(element.transform.h, c.frame.h);
        EXPECT_EQ(element.transform.rotation, 0);
        EXPECT_EQ(element.opacity, 1.0f);
        EXPECT_FALSE(element.locked);
        EXPECT_FALSE(element.template_key);
        EXPECT_EQ(state.selection, std::vector{element_id('n')});
        EXPECT_EQ(state.history.undo_stack.size(), 1u);
        // Also holds for the text case, where closing the untouched edit must add neither a
        // revision nor a second step.
        EXPECT_EQ(state.revision, 1u);

        // Nothing at all while a gesture runs.
        editor::EditorState busy = this->state;
        test::start_test_drag(busy, element_id('a'));
        // The text case calls commit_text_edit here although no edit was opened, and that must
        // change nothing either.
        c.insert(busy);
        EXPECT_EQ(busy.current().elements.size(), 1u);
        EXPECT_EQ(busy.revision, 0u);
    }
}

// Text takes the theme's body font and text colour. A closed shape is filled with the surface
// colour and has no outline, whereas a line has no fill and a stroke of 3 in the text colour.
TEST(Defaults, KindsFollowTheTheme) {
    const model::Theme theme = test_theme();
    EXPECT_EQ(kind_of<model::TextElement>(default_text_element(theme, 1920, 1080)),
              (model::TextElement{"Texte", "Source Serif", 32, model::FontWeight::Regular, {1, 2, 3, 255},
                                  model::TextAlign::Left}));
    EXPECT_EQ(kind_of<model::ShapeElement>(default_shape_element(shape(model::ShapeKind::Star), theme, 1920, 1080)),
              (model::ShapeElement{shape(model::ShapeKind::Star), Color{4, 5, 6, 255}, std::nullopt, 0}));
    EXPECT_EQ(kind_of<model::ShapeElement>(default_shape_element(shape(model::ShapeKind::Line), theme, 1920, 1080)),
              (model::ShapeElement{shape(model::ShapeKind::Line), std::nullopt, model::Stroke{{1, 2, 3, 255}, 3}, 0}));
    // Centred on a slide of any size.
    const model::Transform centred = default_text_element(theme, 1000, 1000).transform;
    // The box keeps its size of 420 × 44.8 on a smaller slide and only its position changes: (1000
    // - 420) / 2 = 290.
    EXPECT_EQ(centred.x, 290);
    EXPECT_DOUBLE_EQ(centred.y, 477.6);
}

TEST(Defaults, ImagesKeepOnePixelPerUnitUnlessTooLarge) {
    struct Case {
        std::uint32_t w, h;
        model::Transform frame;
    };
    // For 1000 × 4000 the height sets the factor, 1080 / 4000 = 0.27, so the frame is 270 wide and
    // starts at x = 825. With both sides 0 the image becomes 1 × 1 and is still centred, at
    // (959.5, 539.5).
    const Case cases[] = {
        {4000, 1000, {0, 300, 1920, 480, 0}},
        {100, 50, {910, 515, 100, 50, 0}},
        {0, 50, {959.5, 515, 1, 50, 0}},
        {0, 0, {959.5, 539.5, 1, 1, 0}},
        {1000, 4000, {825, 0, 270, 1080, 0}},
        {1920, 1080, {0, 0, 1920, 1080, 0}},
    };
    for (const Case& c : cases) {
        const model::Element image = image_element("assets/x.png", c.w, c.h, 1920, 1080);
        EXPECT_EQ(kind_of<model::ImageElement>(image).asset, "assets/x.png");
        EXPECT_DOUBLE_EQ(image.transform.x, c.frame.x) << c.w << "×" << c.h;
        EXPECT_DOUBLE_EQ(image.transform.y, c.frame.y) << c.w << "×" << c.h;
        EXPECT_DOUBLE_EQ(image.transform.w, c.frame.w) << c.w << "×" << c.h;
        EXPECT_DOUBLE_EQ(image.transform.h, c.frame.h) << c.w << "×" << c.h;
    }
}

TEST(Defaults, ChartPresets) {
    struct Case {
        ChartPreset preset;
        chart::ChartKind kind;
        // The defaults describe a plain chart, so a row lists only what sets its preset apart.
        chart::Stacking stacking = chart::Stacking::None;
        bool area = false;
        double inner_ratio = 0;
    };
    const Case cases[] = {
        {ChartPreset::Bars, chart::ChartKind::Bars},
        {ChartPreset::StackedBars, chart::ChartKind::Bars, chart::Stacking::Stacked},
        {ChartPreset::Lines, chart::ChartKind::Lines},
        {ChartPreset::Areas, chart::ChartKind::Lines, chart::Stacking::None, true},
        {ChartPreset::Pie, chart::ChartKind::Pie},
        {ChartPreset::Donut, chart::ChartKind::Pie, chart::Stacking::None, false, 0.5},
        {ChartPreset::Scatter, chart::ChartKind::Scatter},
    };
    // The loop reads both lists with the same index, so they must be equally long. A new preset
    // needs a row here, at the same position as in chart_presets.
    ASSERT_EQ(std::size(cases), chart_presets.size());
    for (std::size_t i = 0; i < chart_presets.size(); ++i) {
        const Case& c = cases[i];
        ASSERT_EQ(chart_presets[i], c.preset) << "menu order";
        const model::Element element = default_chart_element_preset(c.preset, 1920, 1080);
        // A preset chart is 960 × 540, half the slide each way, smaller than the 1200 × 675 that
        // insert_chart_element gives above.
        EXPECT_EQ(element.transform, (model::Transform{480, 270, 960, 540, 0}));
        const chart::ChartElement& chart = chart_of(element);
        EXPECT_EQ(chart.kind, c.kind) << i;
        EXPECT_EQ(chart.stacking, c.stacking) << i;
        EXPECT_EQ(chart.area, c.area) << i;
        EXPECT_EQ(chart.inner_ratio, c.inner_ratio) << i;

        EXPECT_EQ(chart.categories, (std::vector<std::string>{"T1", "T2", "T3"}));
        ASSERT_EQ(chart.series.size(), 2u);
        // A scatter chart keeps its data in points and leaves the values empty, and the other
        // presets do the reverse. The numbers are the same in both forms: 42, 55 and 61 become the
        // heights at x = 1, 2 and 3.
        if (c.preset == ChartPreset::Scatter) {
            EXPECT_EQ(chart.series[0].label, "Série A");
            EXPECT_EQ(chart.series[1].label, "Série B");
            EXPECT_EQ(chart.series[0].points, (std::vector<chart::Point>{{1, 42}, {2, 55}, {3, 61}}));
            EXPECT_EQ(chart.series[1].points, (std::vector<chart::Point>{{1, 28}, {2, 31}, {3, 35}}));
            EXPECT_TRUE(chart.series[0].values.empty());
            EXPECT_TRUE(chart.series[1].values.empty());
        } else {
            EXPECT_EQ(chart.series[0].label, "Ventes");
            EXPECT_EQ(chart.series[1].label, "Coûts");
            EXPECT_EQ(chart.series[0].values, (std::vector<double>{42, 55, 61}));
            EXPECT_EQ(chart.series[1].values, (std::vector<double>{28, 31, 35}));
            EXPECT_TRUE(chart.series[0].points.empty());
        }
        for (const chart::Serie& serie : chart.series) {
            // No series has a colour of its own, so none is written into a new chart.
            EXPECT_EQ(serie.color, std::nullopt);
            EXPECT_EQ(serie.stroke_width, 3);
            EXPECT_EQ(serie.dash, chart::Dash::Solid);
            EXPECT_FALSE(serie.points_visible);
            EXPECT_EQ(serie.point_size, 8);
            EXPECT_EQ(serie.opacity, 1.0f);
        }
        EXPECT_EQ(chart.orientation, chart::Orientation::Vertical);
        EXPECT_EQ(chart.bar_width_ratio, 0.7);
        EXPECT_EQ(chart.corner_radius, 0);
        EXPECT_EQ(chart.area_opacity, 0.25f);
        EXPECT_EQ(chart.value_labels, chart::ValueLabels{});
        EXPECT_FALSE(chart.value_labels.visible);
        EXPECT_EQ(chart.label_size, 18.0f);
        EXPECT_EQ(chart.legend, (chart::Legend{true, chart::LegendPosition::Right}));
        // The two axes differ only in the fifth field, which is false for x and true for y.
        EXPECT_EQ(chart.axis_x, (chart::Axis{true, std::nullopt, std::nullopt, std::nullopt, false, std::nullopt}));
        EXPECT_EQ(chart.axis_y, (chart::Axis{true, std::nullopt, std::nullopt, std::nullopt, true, std::nullopt}));
    }
}

TEST(AssetPath, NamesAreSafeAndFree) {
    // The store already holds these.
    bundle::AssetStore assets;
    // Both the plain photo name and its "-2" form are taken, so the search has to go on to "-3".
    for (const char* taken : {"assets/Photo--t--2024.PNG", "assets/Photo--t--2024-2.PNG", "assets/a.b.c.png",
                              "assets/image", "assets/notes"}) {
        assets.insert(taken, {1});
    }
    struct Case {
        std::string_view file;
        const char* fresh;  // in an empty store
        const char* free;   // in `assets`
    };
    // Each character outside the permitted set becomes one "-", and runs are not merged: the space
    // and the é after "Photo" give two. Dashes and dots are then trimmed from both ends, which
    // turns "../../etc/passwd" into "etc-passwd". If nothing remains, the name is "image". The
    // number goes before the last dot, as in "a.b.c-2.png", or at the end when there is no
    // extension.
    const Case cases[] = {
        {"Photo été 2024.PNG", "assets/Photo--t--2024.PNG", "assets/Photo--t--2024-3.PNG"},
        {"a.b.c.png", "assets/a.b.c.png", "assets/a.b.c-2.png"},
        {".png", "assets/png", "assets/png"},
        {"///", "assets/image", "assets/image-2"},
        {"", "assets/image", "assets/image-2"},
        {"日本語", "assets/image", "assets/image-2"},
        {"notes", "assets/notes", "assets/notes-2"},
        {"-.x.-", "assets/x", "assets/x"},
        {"my_file-1.jpg", "assets/my_file-1.jpg", "assets/my_file-1.jpg"},
        {"a\xFF\xFE" "b.png", "assets/a--b.png", "assets/a--b.png"},
        {"../../etc/passwd", "assets/etc-passwd", "assets/etc-passwd"},
        // One "-" per character, however many bytes it takes.
        {"\U0001F600.png", "assets/png", "assets/png"},
        {"caf\xE9.png", "assets/caf-.png", "assets/caf-.png"},
        {"-_x_-.jpeg.", "assets/_x_-.jpeg", "assets/_x_-.jpeg"},
        {"noext", "assets/noext", "assets/noext"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(unique_asset_path({}, c.file), c.fresh) << c.file;
        // A name the store does not hold comes back unchanged, so for those rows both columns are
        // the same.
        EXPECT_EQ(unique_asset_path(assets, c.file), c.free) << c.file;
    }
}

TEST_F(Inserting, AnImageIsStoredOutsideTheHistory) {
    const std::optional<std::string> name = state.insert_image("Photo été 2024.PNG", {1, 2, 3}, 4000, 1000);
    ASSERT_EQ(name, "assets/Photo--t--2024.PNG");
    EXPECT_EQ(state.assets.entries().at(*name), (bundle::AssetStore::Bytes{1, 2, 3}));
    EXPECT_EQ(kind_of<model::ImageElement>(inserted()).asset, *name);
    // At 4000 × 1000 the image is too wide for the slide and is scaled down to its full width.
    EXPECT_DOUBLE_EQ(inserted().transform.w, 1920);
    EXPECT_EQ(state.selection, std::vector{element_id('n')});

    // The same name again is taken: the second copy gets its own.
    state.undo(test::text_cx());
    EXPECT_EQ(state.current().elements.size(), 1u);
    EXPECT_TRUE(state.assets.get(*name)) << "undo keeps the asset";
    EXPECT_EQ(state.insert_image("Photo été 2024.PNG", {4}, 10, 10), "assets/Photo--t--2024-2.PNG");

    test::start_test_drag(state, element_id('a'));
    EXPECT_EQ(state.insert_image("autre.png", {5}, 10, 10), std::nullopt);
    // The refused image must not reach the store either, since assets lie outside the history and
    // no undo would remove it.
    EXPECT_FALSE(state.assets.get("assets/autre.png"));
}

TEST_F(Inserting, InsertElementNeedsNoIdleEditor) {
    test::start_test_drag(state, element_id('a'));
    // Unlike insert_shape or insert_image, this call also works during a drag, so a caller that
    // wants an idle editor has to check for it first.
    state.insert_element(default_chart_element_preset(ChartPreset::Donut, 1920, 1080));
    EXPECT_EQ(chart_of(inserted()).inner_ratio, 0.5);
    EXPECT_EQ(state.selection, std::vector{element_id('n')});
}

}  // namespace
}  // namespace brivane::editor::insert
