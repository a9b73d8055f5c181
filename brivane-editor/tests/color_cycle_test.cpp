// The toolbar's colour button: every selected text and shape to its next theme colour.

#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-editor/src/editor_state.hpp"
#include "brivane-editor/tests/editor_test_support.hpp"
#include "brivane-editor/tests/setter_fixture.hpp"

namespace brivane::editor {
namespace {

using test::element_id;
using test::kind_of;

// The four theme colours all differ, so each one has a single place in the cycle, and the foreign
// colour matches none of them.
const Color background{250, 250, 247, 255};
const Color surface{255, 255, 255, 255};
const Color text{24, 27, 41, 255};
const Color accent{15, 98, 254, 255};
const Color foreign{1, 2, 3, 255};

// Slide 'A' holding a text 't', a shape 's', an image 'i' and a chart 'c'.
EditorState mixed_editor(Color text_color, std::optional<Color> fill) {
    // An empty string lists no letters, so this is one slide without elements, to be filled below.
    EditorState state = test::editor_with({""});
    state.deck.theme.colors = {background, surface, text, accent};
    std::vector<model::Element>& elements = state.current().elements;
    elements.push_back(test::text_element(element_id('t'), {0, 0, 10, 10, 0}));
    std::get<model::TextElement>(std::get<model::KnownElementKind>(elements.back().kind)).color = text_color;
    // The shape, image and chart all start as text elements, which supplies their id and frame,
    // and then have their kind replaced.
    elements.push_back(test::text_element(element_id('s'), {0, 0, 10, 10, 0}));
    elements.back().kind = model::KnownElementKind{
        model::ShapeElement{.shape = model::ShapeKind::from_tag("ellipse"), .fill = fill, .stroke = {}, .corner_radius = 0}};
    elements.push_back(test::text_element(element_id('i'), {0, 0, 10, 10, 0}));
    elements.back().kind = model::KnownElementKind{model::ImageElement{"assets/a.png"}};
    elements.push_back(test::text_element(element_id('c'), {0, 0, 10, 10, 0}));
    elements.back().kind = model::KnownElementKind{Box<chart::ChartElement>(chart::ChartElement{})};
    // Everything is selected, including the image and the chart, so the tests can check that those
    // two are passed over.
    state.selection = test::ids("tsic");
    return state;
}

// The cycle runs background, surface, text, accent and back to background, while a colour outside
// the theme goes to the accent. Text and shape start from the same colour in each row and must end
// on the same one.
TEST(ColorCycle, TextsAndShapesTakeTheNextThemeColour) {
    struct Row {
        const char* name;
        Color from;
        Color to;
    };
    const Row rows[] = {
        {"accent", accent, background}, {"background", background, surface}, {"surface", surface, text},
        {"text", text, accent},         {"a foreign colour", foreign, accent},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EditorState state = mixed_editor(row.from, row.from);
        const model::Element image = state.current().elements[2];
        const model::Element chart = state.current().elements[3];
        state.cycle_selection_color();
        EXPECT_EQ(kind_of<model::TextElement>(state.current().elements[0]).color, row.to);
        EXPECT_EQ(kind_of<model::ShapeElement>(state.current().elements[1]).fill, row.to);
        EXPECT_EQ(state.current().elements[2], image);
        EXPECT_EQ(state.current().elements[3], chart);
        // One step per element that changed, not one for the whole press.
        EXPECT_EQ(state.history.undo_stack.size(), 2u);
        EXPECT_EQ(state.selection, test::ids("tsic"));

        // The shape was recorded last, after the text, so a single undo restores its fill and
        // leaves the text with its new colour.
        state.undo(test::text_cx());
        EXPECT_EQ(kind_of<model::ShapeElement>(state.current().elements[1]).fill, row.from);
        EXPECT_EQ(kind_of<model::TextElement>(state.current().elements[0]).color, row.to);
    }
}

// Four presses bring the text from the surface back to the surface.
TEST(ColorCycle, ASurfaceTextGoesRoundTheThemeAndAShapeWithoutFillTakesTheAccent) {
    EditorState state = mixed_editor(surface, std::nullopt);
    const Color expected[] = {text, accent, background, surface};
    for (Color colour : expected) {
        state.cycle_selection_color();
        EXPECT_EQ(kind_of<model::TextElement>(state.current().elements[0]).color, colour);
    }
    // Starting without a fill, the shape took accent, background, surface and then text over the
    // same four presses.
    EXPECT_EQ(kind_of<model::ShapeElement>(state.current().elements[1]).fill, text);
}

// A press that lands on the colour an element already has must leave no step behind, even while
// another selected element does change.
TEST(ColorCycle, AnElementWhoseColourWouldNotChangeRecordsNothing) {
    // Surface and background coincide: from that colour the cycle gives the surface.
    EditorState state = mixed_editor(background, accent);
    // The text's colour now matches two theme entries. It is taken as the background, whose
    // successor is the surface, here the same colour, so only the shape moves, from accent to
    // background.
    state.deck.theme.colors.surface = background;
    state.cycle_selection_color();
    EXPECT_EQ(kind_of<model::TextElement>(state.current().elements[0]).color, background);
    EXPECT_EQ(kind_of<model::ShapeElement>(state.current().elements[1]).fill, background);
    EXPECT_EQ(state.history.undo_stack.size(), 1u);
    EXPECT_EQ(state.revision, 1u);
}

// Presses during a drag and during a text edit must do nothing. Once both have ended, the same
// selection gives overrides, because the slide is linked to a template.
TEST(ColorCycle, LinkedElementsGetOverridesAndABusyEditorNothing) {
    EditorState state = test::setter_editor(true);
    state.selection = {test::target_id(state, test::Target::Text), test::target_id(state, test::Target::Chart),
                       test::target_id(state, test::Target::Shape)};
    const model::Deck before = state.deck;
    test::start_test_drag(state, state.selection[0]);
    state.cycle_selection_color();
    // Ends the gesture by hand: the drag is cleared, then the transaction that start_test_drag
    // opened is committed, so that the text edit is the only thing blocking the next press.
    state.drag = {};
    state.history.commit();
    test::open_test_text_edit(state, state.selection[0]);
    state.cycle_selection_color();
    state.text_edit.reset();
    EXPECT_EQ(state.deck, before);
    EXPECT_EQ(state.revision, 0u);

    state.cycle_selection_color();
    const model::ThemeColors& theme = state.deck.theme.colors;
    // The chart is selected between the text and the shape, yet it gets no override. The remaining
    // two follow the order of the selection.
    const std::vector<tmpl::Override> expected = {
        tmpl::Override::set("titre", "color", json::JsonBox(json::to_json_value(theme.accent))),
        tmpl::Override::set("forme", "fill", json::JsonBox(json::to_json_value(theme.background))),
    };
    EXPECT_EQ(test::slide_overrides(state), expected);
    // Exactly the two colour changes: committing the drag's empty transaction added no step of its
    // own.
    EXPECT_EQ(state.history.undo_stack.size(), 2u);
}

}  // namespace
}  // namespace brivane::editor
