// What the inspector describes, which sections it lists and which of them
// are open, and how the header and the section headers are placed.

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-editor/tests/setter_fixture.hpp"
#include "brivane-panels/tests/inspector/inspector_fixture.hpp"
#include "brivane-ui/src/icon/icon.hpp"
#include "brivane-ui/src/widgets/palette.hpp"

namespace brivane::panels::inspector {
namespace {

using namespace test_support;
using enum SectionId;
using ui::test_support::only;

// One row of the table: the state to build, then what the header and the section list must show
// for it. The test hands set_up a fresh editor with one empty slide, so a case changes only what
// it needs.
struct KindCase {
    const char* name;
    // Builds the editor state of the case.
    void (*set_up)(editor::EditorState&);
    const char* kind_label;
    const char* title;
    std::vector<SectionId> sections;
    // One flag per entry of sections, in the same order. By default the first two sections of a
    // list are open, so Layout is open as second section of an image but closed as third section
    // of a text.
    std::vector<bool> expanded;
};

// No fill, no outline and no corner radius, so that only the tag can influence the title.
model::Element shape_tagged(std::string tag) {
    return shape_of({model::ShapeKind::from_tag(std::move(tag)), std::nullopt, std::nullopt, 0});
}
void hold_chart(editor::EditorState& editor, chart::ChartKind kind) { hold(editor, {chart_of(chart_kind(kind))}); }

// The slide is the subject unless exactly one element of the current slide is selected. Template
// is listed only for a linked subject: a free text on a bound slide goes without it, although the
// slide itself has it.
const KindCase kind_cases[] = {
    {"third of five slides",
     [](editor::EditorState& e) {
         e = brivane::test::editor_with({"", "", "a", "", ""});
         // The index counts from zero while the title counts from one, so 2 reads as slide 3.
         e.current_slide = 2;
     },
     "Slide", "Slide 3 sur 5", {Background, Notes}, {true, true}},
    {"slide bound to a template of the deck",
     [](editor::EditorState& e) { e = brivane::test::setter_editor(true); },
     "Slide", "Slide 1 sur 1", {Background, Notes, Template}, {true, true, false}},
    {"two selected elements",
     [](editor::EditorState& e) {
         hold(e, {text_of_size(20, 'a'), text_of_size(20, 'b')});
         // Holding several elements leaves just the first selected, so the pair has to be selected
         // explicitly.
         e.selection = brivane::test::ids("ab");
     },
     "Slide", "Slide 1 sur 1", {Background, Notes}, {true, true}},
    {"a selected id off the current slide",
     [](editor::EditorState& e) { e.selection = brivane::test::ids("z"); },
     "Slide", "Slide 1 sur 1", {Background, Notes}, {true, true}},
    {"text", [](editor::EditorState& e) { hold(e, {text_of_size(20)}); }, "Texte", "Zone de texte",
     {Font, Color, Layout}, {true, true, false}},
    {"linked text",
     [](editor::EditorState& e) {
         e = brivane::test::setter_editor(true);
         e.selection = {brivane::test::target_id(e, brivane::test::Text)};
     },
     "Texte", "Zone de texte", {Font, Color, Template, Layout}, {true, true, false, false}},
    {"free text on a bound slide",
     [](editor::EditorState& e) {
         e = brivane::test::setter_editor(true);
         e.selection = brivane::test::ids("f");
     },
     "Texte", "Zone de texte", {Font, Color, Layout}, {true, true, false}},
    {"star", [](editor::EditorState& e) { hold(e, {shape_tagged("star")}); }, "Forme", "Étoile",
     {Fill, Outline, Corners, Layout}, {true, true, false, false}},
    {"shape of another tag", [](editor::EditorState& e) { hold(e, {shape_tagged("cloud")}); }, "Forme",
     "Forme inconnue", {Fill, Outline, Corners, Layout}, {true, true, false, false}},
    {"image", [](editor::EditorState& e) { hold(e, {image_of("assets/media/photo-2.png")}); }, "Image",
     "photo-2.png", {Opacity, Layout}, {true, true}},
    {"pie", [](editor::EditorState& e) { hold_chart(e, chart::ChartKind::Pie); }, "Graphique", "Camembert",
     {Type, Series, Labels, Legend, Layout}, {true, true, false, false, false}},
    {"bars", [](editor::EditorState& e) { hold_chart(e, chart::ChartKind::Bars); }, "Graphique", "Barres",
     {Type, Series, Labels, Legend, AxisY, Layout}, {true, true, false, false, false, false}},
    {"lines", [](editor::EditorState& e) { hold_chart(e, chart::ChartKind::Lines); }, "Graphique", "Lignes",
     {Type, Series, Labels, Legend, AxisY, Layout}, {true, true, false, false, false, false}},
    {"scatter", [](editor::EditorState& e) { hold_chart(e, chart::ChartKind::Scatter); }, "Graphique",
     "Nuage de points", {Type, Series, Labels, Legend, AxisX, AxisY, Layout},
     {true, true, false, false, false, false, false}},
    {"unknown kind",
     [](editor::EditorState& e) {
         // An element of a kind the model does not know still has a position and size, so Layout
         // alone remains, open because it comes first.
         model::Element element = element_of(model::UnknownElementKind{});
         hold(e, {std::move(element)});
     },
     "Élément", "Type non pris en charge", {Layout}, {true}},
};

TEST_F(InspectorTest, EachSubjectListsItsSections) {
    // Which sections exist and which are open must not depend on the scale, so each case runs at
    // both.
    for (const double s : {1.0, 2.0}) {
        for (const KindCase& c : kind_cases) {
            SCOPED_TRACE(std::string(c.name) + " at scale " + std::to_string(s));
            // The inspector remembers section choices, so each case starts from a new one to see
            // the defaults.
            inspector = Inspector::make();
            editor = brivane::test::editor_with({""});
            // Reset before set_up, because some cases change only the selection and would
            // otherwise inherit the previous case's slides.
            c.set_up(editor);
            scale = s;
            // The labels, section list and open flags read below all come from this paint.
            const render::Recording out = paint();
            const std::vector<std::string> texts = labels(out);
            ASSERT_GE(texts.size(), 2u);
            EXPECT_EQ(texts[0], c.kind_label);
            EXPECT_EQ(texts[1], c.title);
            EXPECT_EQ(section_ids(), c.sections);
            EXPECT_EQ(expanded_flags(), c.expanded);
            // The badge goes with the Template section even while that is closed; its header
            // carries it then.
            const bool badge = std::ranges::count(texts, "LIÉ") == 1;
            EXPECT_EQ(badge, std::ranges::count(c.sections, Template) == 1);
        }
    }
}

TEST_F(InspectorTest, SectionTitlesAreUpperCasedWithTheirAccents) {
    // A scatter chart is the one subject in the table that lists both axes, so it covers all seven
    // chart titles. Closed sections still paint their header, so nothing needs opening first.
    hold({chart_of(chart_kind(chart::ChartKind::Scatter))});
    const std::vector<std::string> texts = labels(paint());
    for (const char* title : {"TYPE", "SÉRIES", "ÉTIQUETTES", "LÉGENDE", "AXE X", "AXE Y", "DISPOSITION"}) {
        EXPECT_EQ(std::ranges::count(texts, title), 1) << title;
    }
}

TEST_F(InspectorTest, HeaderAndSectionHeadersSitOnTheContentGrid) {
    for (const double s : {1.0, 2.0}) {
        SCOPED_TRACE(s);
        scale = s;
        // An image has just two sections, both open by default, which keeps the positions below
        // easy to add up.
        hold({image_of("assets/a.png")});
        const render::Recording out = paint();
        // The kind label's bottom at 20, the title's at 18.5 and right-aligned to 232.
        const model::Transform kind = frame_of(out, "Image").value();
        // Frames are measured from the content's origin, so the left edge is 0 here while the
        // zones below start at o.x.
        EXPECT_EQ(kind.x, 0);
        EXPECT_DOUBLE_EQ(kind.y + kind.h, 20 * s);
        const model::Transform title = frame_of(out, "a.png").value();
        EXPECT_DOUBLE_EQ(title.x + title.w, 232 * s);
        EXPECT_DOUBLE_EQ(title.y + title.h, 18.5 * s);

        // The first header at 36; the second after a separator over the whole panel.
        const Point o = origin();
        EXPECT_EQ(zone_of(Zone{Zone::Section{Opacity}}), (Rect{o.x, o.y + 36 * s, 232 * s, 14 * s}));
        // At scale 1 this is 36 + 22 + 32 = 90, so the second header starts at 122.
        const double cursor = 36 * s + 22 * s + 32 * s;  // the opacity stepper's bottom
        EXPECT_EQ(zone_of(Zone{Zone::Section{Layout}}), (Rect{o.x, o.y + cursor + 32 * s, 232 * s, 14 * s}));
        std::vector<Rect> separators;
        for (const render::ops::FillRect& fill : only<render::ops::FillRect>(out.ops)) {
            // Section separators are told from other fills by the hairline colour alone.
            if (fill.color == ui::palette::hairline) separators.push_back(fill.rect);
        }
        // The line lies halfway through the 32-point gap, and runs 18 past the content on both
        // sides: 18 + 232 + 18 = 268. There is only one, since none is drawn above the first
        // section.
        EXPECT_EQ(separators, (std::vector<Rect>{{-18 * s, cursor + 16 * s, 268 * s, 1 * s}}));
        // The second section of the list is open too: two rows of cells, 8 apart.
        EXPECT_DOUBLE_EQ(inspector.content_height, cursor + 32 * s + 22 * s + (32 + 8 + 32) * s);
    }
}

TEST_F(InspectorTest, TheChevronShowsWhetherASectionIsOpen) {
    scale = 2;
    hold({text_of_size(20)});
    const render::Recording out = paint();
    // Down (icon 8) on the open font section, right (icon 10) on the closed
    // layout section, each in a 10-point box 222 points in and 2 below the top.
    const auto chevron = [&](SectionId id, ui::Icon icon) {
        const Rect header = zone_of(Zone{Zone::Section{id}}).value();
        const Point o = origin();
        render::Recording expected;
        // The icon is painted a second time into its own recording as the reference. The zone's y
        // includes the origin and painted positions do not, so o.y is subtracted; 222 + 10 ends at
        // the content's right edge.
        ui::icon::paint(expected, icon, {222 * scale, header.y - o.y + 2 * scale, 10 * scale, 10 * scale},
                        ui::palette::muted);
        return holds_ops(out, expected);
    };
    EXPECT_TRUE(chevron(Font, ui::Icon::ChevronDown));
    EXPECT_TRUE(chevron(Layout, ui::Icon::ChevronRight));
    // The wrong icon must fail, which shows that the comparison can tell the two chevrons apart.
    EXPECT_FALSE(chevron(Layout, ui::Icon::ChevronDown));
}

TEST_F(InspectorTest, SectionChoicesOutliveTheSelection) {
    // The first element becomes the selected one, so the test starts on text a.
    hold({text_of_size(20, 'a'), text_of_size(30, 'b'), image_of("assets/c.png", 1, 'c')});
    const auto click = [&](SectionId id) {
        // A press on a header flips the stored choice and gives the caller no event. The flags
        // describe the last paint, so a new paint is needed before reading them.
        EXPECT_EQ(inspector.on_down(centre(zone_of(Zone{Zone::Section{id}}).value())), std::nullopt);
        paint();
    };
    paint();
    EXPECT_EQ(expanded_flags(), (std::vector{true, true, false}));
    click(Layout);
    EXPECT_EQ(expanded_flags(), (std::vector{true, true, true}));
    editor.selection = brivane::test::ids("b");
    paint();
    // The choice is stored per section and not per element, so Layout is open on text b although
    // it was clicked on text a.
    EXPECT_EQ(expanded_flags(), (std::vector{true, true, true}));

    // An open header never clicked closes, then opens again.
    click(Font);
    EXPECT_EQ(expanded_flags(), (std::vector{false, true, true}));
    click(Font);
    EXPECT_EQ(expanded_flags(), (std::vector{true, true, true}));

    // Collapsed on a text, collapsed on an image too, whatever its place there.
    click(Layout);
    editor.selection = brivane::test::ids("c");
    paint();
    EXPECT_EQ(section_ids(), (std::vector{Opacity, Layout}));
    // As second section of an image Layout would be open by default, but the stored choice takes
    // precedence over the position.
    EXPECT_EQ(expanded_flags(), (std::vector{true, false}));
}

TEST_F(InspectorTest, AHeaderTheLastPaintDidNotShowCountsAsOpen) {
    // The zone is put in by hand without any paint, so the inspector has no record of whether
    // Notes was open.
    inspector.zones = {{{Zone::Section{Notes}}, {0, 0, 10, 10}}};
    EXPECT_EQ(inspector.on_down({5, 5}), std::nullopt);
    // Toggling a section taken as open stores false, that is closed.
    EXPECT_EQ(inspector.section_choices[std::size_t(Notes)], false);
}

TEST_F(InspectorTest, ExpandAllOpensEverySection) {
    hold({chart_of(chart_kind(chart::ChartKind::Scatter))});
    inspector.expand_all();
    paint();
    // A scatter chart lists seven sections, five of which would start closed.
    EXPECT_EQ(expanded_flags(), std::vector<bool>(7, true));
    // The position normally decides the default; after expand_all it no longer matters, even for
    // 15, beyond the end of these lists.
    for (std::size_t position : {0u, 5u, 15u}) EXPECT_TRUE(inspector.is_expanded(Legend, position));
}

}  // namespace
}  // namespace brivane::panels::inspector
