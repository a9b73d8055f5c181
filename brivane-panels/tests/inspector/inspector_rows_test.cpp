// The inspector's composite rows: the colour rows with their swatches and
// disc, the series, and the template with its overrides.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-editor/tests/setter_fixture.hpp"
#include "brivane-panels/src/inspector/content.hpp"
#include "brivane-panels/tests/inspector/inspector_fixture.hpp"
#include "brivane-render/src/chart/chart_colors.hpp"
#include "brivane-ui/src/widgets/box.hpp"
#include "brivane-ui/src/widgets/palette.hpp"

namespace brivane::panels::inspector {
namespace {

using namespace test_support;
using color_picker::ColorTarget;
using ui::test_support::calls;
using ui::test_support::only;
using ui::test_support::text_of;

// The picker test below sets no theme yet expects ink for a text and blue for a shape without fill
// or outline, so these two must stay equal to what the fixture deck yields. The cases also need
// all four colours to differ, since a swatch is told apart by its colour.
constexpr Color ink{24, 27, 41, 255};
constexpr Color blue{15, 98, 254, 255};
constexpr Color page{250, 250, 247, 255};
constexpr Color white{255, 255, 255, 255};

// The index in the expected value counts within the list after duplicates are dropped. With ink as
// both third and fourth theme colour, page moves from index 2 to index 1.
TEST(ThemeSwatches, ListEachThemeColourOnceInTheirOrder) {
    const struct {
        const char* name;
        // Swatches come out in the order third, fourth, first, second of these members: {page,
        // white, ink, blue} gives ink, blue, page, white.
        model::ThemeColors theme;
        // Without a current colour, or with one that matches no theme colour, there is no index.
        // Alpha is part of the match, so 254 and 255 are two colours.
        std::optional<Color> current;
        ThemeSwatches expected;
    } cases[] = {
        {"four colours", {page, white, ink, blue}, blue, {{ink, blue, page, white}, 1}},
        {"text and accent equal", {page, white, ink, ink}, page, {{ink, page, white}, 1}},
        {"all equal", {ink, ink, ink, ink}, std::nullopt, {{ink}, std::nullopt}},
        {"alpha tells apart", {page, white, ink, {24, 27, 41, 254}}, Color{24, 27, 41, 254},
         {{ink, {24, 27, 41, 254}, page, white}, 1}},
        {"no match", {page, white, ink, blue}, Color{1, 2, 3, 255}, {{ink, blue, page, white}, std::nullopt}},
    };
    for (const auto& c : cases) EXPECT_EQ(theme_swatches(c.theme, c.current), c.expected) << c.name;
}

TEST(RainbowDisc, SixBandsClippedToACircleThenOutlined) {
    render::Recording out;
    // A square of 42 pixels is the disc's 21 points at scale 2, the size the colour rows give it.
    paint_rainbow_disc(out, {60, 10, 42, 42}, 2);
    // The clip is popped before the outline is stroked, so the clip that rounds the bands does not
    // apply to the outline.
    EXPECT_EQ(calls(out.ops), "push_clip fill_rect*6 pop_clip stroke_ellipse");
    // Half of the 42-pixel side, which turns the rounded clip into a full circle.
    EXPECT_EQ(std::get<render::ops::PushClip>(out.ops[0]).radius, 21);
    const std::vector<render::ops::FillRect> bands = only<render::ops::FillRect>(out.ops);
    // Six bands share the 42 pixels, 7 each, so the last one starts at 60 + 5 × 7 = 95 and ends
    // exactly at the disc's right edge, 102.
    EXPECT_EQ(bands[0].rect, (Rect{60, 10, 7, 42}));
    EXPECT_EQ(bands[5].rect, (Rect{95, 10, 7, 42}));
    EXPECT_EQ(bands[0].color, ui::palette::rgba(0xF24444FF));
    EXPECT_EQ(bands[5].color, ui::palette::rgba(0xF244F2FF));
    const auto outline = std::get<render::ops::StrokeEllipse>(out.ops.back());
    EXPECT_EQ(outline.stroke, (render::Stroke{2, ui::palette::hairline}));
}

// Swatches and disc lie inside the row's own rectangle, so the order of the zones decides what a
// press there means.
TEST_F(InspectorTest, AColourRowFindsItsSwatchesAndDiscBeforeTheRow) {
    scale = 2;
    editor.deck.theme.colors = {page, white, ink, ink};  // text and accent equal: three swatches
    hold({shape_of({model::ShapeKind::from_tag("ellipse"), page, std::nullopt, 0})});
    // Painting also fills inspector.zones, which on_down searches; a press before the paint would
    // not meet these rows.
    const render::Recording out = paint();

    // The first section's zones: three swatches 30 points apart, the disc, the row.
    const Point o = origin();
    // The first section header starts 36 points down and its content 22 below that, which gives
    // 58, doubled by the scale.
    const double y = o.y + 58 * 2;
    const Rect row{o.x, y, 464, 42};
    // In pixels at scale 2 the swatches are 30 × 2 = 60 apart, and with three of them the disc
    // lands at 180. With four distinct theme colours it would be one step further right.
    std::vector<ui::Hit<Zone>> expected{
        {{Zone::Event{E{E::SetShapeFill{ink}}}}, {o.x, y, 42, 42}},
        {{Zone::Event{E{E::SetShapeFill{page}}}}, {o.x + 60, y, 42, 42}},
        {{Zone::Event{E{E::SetShapeFill{white}}}}, {o.x + 120, y, 42, 42}},
        {{Zone::Event{E{E::ToggleColorPicker{{ColorTarget::Fill{}}, page}}}}, {o.x + 180, y, 42, 42}},
        {{Zone::ColorRow{{ColorTarget::Fill{}}}}, row},
    };
    // The zone at index 0 belongs to the section header, hence i + 1 below and six zones for five
    // expected ones. It is an ASSERT because the loop indexes without checking.
    ASSERT_GE(inspector.zones.size(), 6u);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(inspector.zones[i + 1].item, expected[i].item) << i;
        EXPECT_EQ(inspector.zones[i + 1].rect, expected[i].rect) << i;
    }
    // This point is inside both the swatch and the row behind it, and the swatch wins because its
    // zone comes first.
    EXPECT_EQ(inspector.on_down(centre(expected[1].rect)), E{E::SetShapeFill{page}});
    // Four pixels from the right end only the row itself is hit, and a row alone gives no event.
    EXPECT_EQ(inspector.on_down({row.x + row.w - 4, centre(row).y}), std::nullopt);

    // The ring goes round the current colour only: the page swatch, grown by 3 points.
    std::vector<Rect> rings;
    for (const auto& stroke : only<render::ops::StrokeEllipse>(out.ops)) {
        // The disc's outline is a stroked ellipse too, in the hairline colour, so only accent
        // strokes count as rings.
        if (stroke.stroke.color == ui::palette::accent) rings.push_back(stroke.rect);
    }
    // Painted rectangles are relative to the content's origin, unlike zones, so y is 58 × 2 = 116
    // without o.y.
    EXPECT_EQ(rings, (std::vector<Rect>{ui::grown({60, 116, 42, 42}, 6)}));
}

TEST_F(InspectorTest, ColourRowsOpenThePickerOnTheirOwnColour) {
    const struct {
        const char* name;
        model::Element element;
        ColorTarget target;
        Color colour;
    } cases[] = {
        {"text", text_of_size(20), {ColorTarget::Text{}}, ink},
        {"shape without fill", shape_of({model::ShapeKind::from_tag("star"), std::nullopt, std::nullopt, 0}),
         {ColorTarget::Fill{}}, blue},
        {"outline", shape_of({model::ShapeKind::from_tag("star"), page, model::Stroke{page, 3}, 0}),
         {ColorTarget::Stroke{}}, page},
        {"shape without outline", shape_of({model::ShapeKind::from_tag("star"), page, std::nullopt, 0}),
         {ColorTarget::Stroke{}}, blue},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        hold({c.element});
        paint();
        // The event holds both the target and the colour the row resolved, so finding its zone
        // checks the two together. In the outline case fill and stroke are both page and only the
        // target separates them.
        const E toggle{E::ToggleColorPicker{c.target, c.colour}};
        EXPECT_EQ(inspector.on_down(centre(zone_of(toggle).value())), toggle);
    }
    // The slide's background.
    hold({}, false);
    // With nothing selected the inspector describes the slide, so the background is set on the
    // current slide rather than on an element.
    editor.current().background.color = white;
    paint();
    EXPECT_TRUE(zone_of(E{E::ToggleColorPicker{{ColorTarget::Background{}}, white}}));
    EXPECT_TRUE(zone_of(E{E::SetBackground{ink}}));
}

TEST_F(InspectorTest, SeriesRowsStackByChartKind) {
    chart::ChartElement chart = chart_kind(chart::ChartKind::Lines, 2);
    // Only the second serie gets a colour of its own; the first is left to fall back on the
    // palette.
    chart.series[1].color = page;
    hold({chart_of(chart)});
    const render::Recording out = paint();

    const Rect first = zone_of(Zone{Zone::ColorRow{{ColorTarget::Serie{0}}}}).value();
    const Rect second = zone_of(Zone{Zone::ColorRow{{ColorTarget::Serie{1}}}}).value();
    // A dot row, then stroke, dash, points and opacity, 6 apart; the next serie 8 below.
    EXPECT_DOUBLE_EQ(second.y - first.y, 21 + 4 * (6 + 32) + 8);
    const Rect edit = zone_of(E{E::EditChartData{}}).value();
    // The last serie has the same height as the others, 21 + 4 × 38 = 173, but the edit button
    // follows after 10 instead of the 8 between series.
    EXPECT_DOUBLE_EQ(edit.y - second.y, 21 + 4 * (6 + 32) + 10);

    // Without a colour of its own a serie takes the chart palette's by index.
    const E first_dot{E::ToggleColorPicker{{ColorTarget::Serie{0}}, render::palette_color(0)}};
    EXPECT_EQ(zone_of(first_dot), (Rect{first.x, first.y, 21, 21}));
    EXPECT_TRUE(zone_of(E{E::ToggleColorPicker{{ColorTarget::Serie{1}}, page}}));
    const model::Transform label = frame_of(out, "Série 2").value();
    // The name starts 10 after the 21-wide dot.
    EXPECT_DOUBLE_EQ(label.x, 31);
}

TEST_F(InspectorTest, AChartWithoutSeriesShowsTheirHeaderOnly) {
    hold({chart_of(chart_kind(chart::ChartKind::Bars, 0))});
    const render::Recording out = paint();
    EXPECT_EQ(text_of(out.ops).find("Modifier les données"), std::string::npos);
    EXPECT_FALSE(zone_of(E{E::EditChartData{}}));
    const std::vector<std::string> texts = labels(out);
    const auto series = std::ranges::find(texts, "SÉRIES");
    ASSERT_NE(series, texts.end());
    // The next section's title directly follows, so no serie name or button text is painted
    // between the two headers.
    EXPECT_EQ(*(series + 1), "ÉTIQUETTES");
}

// The linked shape of the setter fixture, its Template section open.
class TemplateRows : public InspectorTest {
protected:
    void SetUp() override {
        editor = brivane::test::setter_editor(true);
        editor.selection = {brivane::test::target_id(editor, brivane::test::Shape)};
        // The Template section starts closed by default, and its rows are painted only when it is
        // open.
        inspector.expand_all();
    }
};

TEST_F(TemplateRows, TheOverrideCountDecidesTheMessageAndTheRevert) {
    const struct {
        int overrides;
        const char* message;
        bool revert;
    } cases[] = {
        {0, "Aucune surcharge locale sur cet élément.", false},
        {1, "1 surcharge locale sur cet élément, conservée si l'IA régénère la slide.", true},
        {3, "3 surcharges locales sur cet élément, conservées si l'IA régénère la slide.", true},
    };
    // Each step sets a different property, so each one adds exactly one override to the count.
    const auto override = [&](int n) {
        if (n == 0) editor.set_shape_fill(page);
        if (n == 1) editor.set_corner_radius(12);
        if (n == 2) editor.set_stroke_width(4);
    };
    // Kept across the cases, which must therefore be listed by rising count: the last case only
    // adds the second and third override to the first.
    int made = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.overrides);
        while (made < c.overrides) override(made++);
        // Checks the fixture's count first, so that a wrong message below can only come from the
        // inspector.
        ASSERT_EQ(editor.element_override_count(editor.selection.front()), std::size_t(c.overrides));
        const render::Recording out = paint();
        EXPECT_NE(text_of(out.ops).find(c.message), std::string::npos);
        EXPECT_TRUE(frame_of(out, "T"));  // the template's name
        const model::Transform revert = frame_of(out, "Revenir au template").value();
        // Frames are relative to the content while presses are in panel coordinates, so the origin
        // is added back.
        const Point at{origin().x + revert.x + 4, origin().y + revert.y + revert.h / 2};
        // With no override the label is still painted but gives no event. on_down only returns the
        // event and leaves the editor as it is, so the overrides are still there for the next
        // case.
        EXPECT_EQ(inspector.on_down(at), c.revert ? std::optional(E{E::RevertToTemplate{}}) : std::nullopt);
        std::optional<render::ColorWord> colour;
        for (const render::GlyphRun& run : only<render::GlyphRun>(out.ops)) {
            if (run.text == "Revenir au template") colour = run.color;
        }
        EXPECT_EQ(colour, c.revert ? ui::palette::accent : ui::palette::muted);
        const model::Transform detach = frame_of(out, "Détacher").value();
        // Detaching is offered whatever the number of overrides.
        EXPECT_EQ(inspector.on_down({origin().x + detach.x + 4, origin().y + detach.y + detach.h / 2}),
                  E{E::DetachTemplate{}});
    }
}

TEST_F(TemplateRows, TheSlideShowsItsTemplateWithoutOverrides) {
    // An empty selection makes the slide the subject, and the slide's link has no override message
    // or revert.
    editor.selection.clear();
    const render::Recording out = paint();
    EXPECT_EQ(text_of(out.ops).find("surcharge"), std::string::npos);
    EXPECT_FALSE(frame_of(out, "Revenir au template"));
    EXPECT_TRUE(zone_of(E{E::DetachTemplate{}}));
    // Open, the section shows "LIÉ" on the template's row and not on its header.
    EXPECT_EQ(std::ranges::count(labels(out), "LIÉ"), 1);
    const model::Transform name = frame_of(out, "T").value();
    const model::Transform badge = frame_of(out, "LIÉ").value();
    EXPECT_DOUBLE_EQ(name.x, 32);
    // The badge is aligned by its right edge, 11 short of the 232-wide content, so its own width
    // does not matter.
    EXPECT_DOUBLE_EQ(badge.x + badge.w, 232 - 11);
    EXPECT_DOUBLE_EQ(name.y + name.h / 2, badge.y + badge.h / 2);
}

}  // namespace
}  // namespace brivane::panels::inspector
