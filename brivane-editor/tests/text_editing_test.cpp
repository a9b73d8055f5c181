// Slide text edited in place: opening, the pointer and the double click while
// it is open, and the commit, routed into the template binding for generated
// text.

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-core/tests/template_test_support.hpp"
#include "brivane-editor/src/editor_state.hpp"
#include "brivane-editor/tests/editor_test_support.hpp"
#include "brivane-render/tests/support/test_font.hpp"

namespace brivane::editor {
namespace {

using test::element_id;
using test::list_value;
using test::text_value;

// The view: slide units are window pixels.
const viewport::Viewport unit_view{0, 0, 1};

class TextEditing : public testing::Test {
protected:
    void SetUp() override { cx.register_bundle_fonts(render::test_support::test_font_store()); }

    // Slide 'A' with texts 'a' (x 0) 'b' (x 150) and 'c' (x 300), 100 × 50 at y
    // 100, in the test font at size 20: every character 10 wide.
    static EditorState lettered() {
        EditorState state = test::editor_with({"abc"});
        for (model::Element& element : state.current().elements) text_of(element).font_family = render::test_support::test_family;
        for (model::Element& element : state.current().elements) text_of(element).font_size = 20;
        return state;
    }

    static model::TextElement& text_of(model::Element& element) {
        return std::get<model::TextElement>(std::get<model::KnownElementKind>(element.kind));
    }
    static const std::string& content_of(const model::Element& element) {
        return std::get<model::TextElement>(std::get<model::KnownElementKind>(element.kind)).content;
    }

    // Slide 'S' made from the template fixture: "titre", two items of "points"
    // (title and body each), the chart "graph" and the literal text "pied".
    static EditorState linked() {
        model::Deck deck = model::Deck::make("Liens");
        deck.templates.insert("test", test::fixture());
        deck.slides[0].id = test::slide_id('S');
        const auto applied = command::Command::apply(
            command::ApplyTemplate{test::slide_id('S'),
                                   "test",
                                   "t",
                                   {{"titre", text_value("Bilan")},
                                    {"points", list_value({{{"title", "Un"}, {"body", "A"}},
                                                           {{"title", "Deux"}, {"body", "B"}}})},
                                    {"donnees", list_value({{{"mois", "Jan"}, {"ventes", "1"}, {"couts", "2"}}})}},
                                   {}},
            deck);
        EXPECT_TRUE(applied.has_value());
        EditorState state;
        state.replace_document(std::move(deck), {}, {});
        state.revision = 0;
        return state;
    }

    static const model::Element& keyed(const EditorState& state, const std::string& key) {
        for (const model::Element& element : state.current().elements) {
            if (element.template_key == key) return element;
        }
        ADD_FAILURE() << "no element " << key;
        return state.current().elements.front();
    }

    // Opens the keyed element, types `text` over its whole text and commits.
    void retype(EditorState& state, const std::string& key, const std::string& text) {
        ASSERT_TRUE(state.begin_text_edit(cx, keyed(state, key).id));
        state.text_edit->editor.insert(text);
        state.commit_text_edit();
    }

    render::TextContext cx = render::TextContext::make();
};

TEST_F(TextEditing, OpeningSelectsTheWholeTextAndTheElementAlone) {
    EditorState state = lettered();
    state.selection = test::ids("ac");
    state.guides = {test::test_guide()};
    ASSERT_TRUE(state.begin_text_edit(cx, element_id('b')));
    EXPECT_EQ(state.text_edit->element, element_id('b'));
    EXPECT_EQ(state.text_edit->editor.selection(), (ui::text_edit::Selection{0, 5, false}));
    EXPECT_EQ(state.selection, test::ids("b"));
    EXPECT_TRUE(state.guides.empty());
    EXPECT_EQ(state.revision, 0u);
}

TEST_F(TextEditing, OpeningIsRefusedForWhatCannotBeEdited) {
    const std::pair<const char*, void (*)(EditorState&)> cases[] = {
        {"locked", [](EditorState& s) { s.current().elements[1].locked = true; }},
        {"a shape", [](EditorState& s) { s.current().elements[1].kind = model::KnownElementKind{model::ShapeElement{}}; }},
        {"missing", [](EditorState& s) { s.current().elements.erase(s.current().elements.begin() + 1); }},
        {"during a drag", [](EditorState& s) { test::start_test_drag(s, element_id('a')); }},
    };
    for (const auto& [name, setup] : cases) {
        EditorState state = lettered();
        setup(state);
        EXPECT_FALSE(state.begin_text_edit(cx, element_id('b'))) << name;
        EXPECT_FALSE(state.double_click(cx, unit_view, 160, 110)) << name;
        EXPECT_FALSE(state.text_edit) << name;
    }
}

TEST_F(TextEditing, ACommitIsOneUndoStepAndAnUnchangedOneNone) {
    EditorState state = lettered();
    ASSERT_TRUE(state.begin_text_edit(cx, element_id('a')));
    state.text_edit->editor.insert("Tit");
    state.text_edit->editor.insert("re");  // typed back as it was
    state.text_drag = true;
    state.commit_text_edit();
    EXPECT_FALSE(state.text_edit);
    EXPECT_FALSE(state.text_drag);
    EXPECT_EQ(state.revision, 0u);
    EXPECT_TRUE(state.history.undo_stack.empty());

    ASSERT_TRUE(state.begin_text_edit(cx, element_id('a')));
    state.text_edit->editor.insert("Neuf");
    // Opening another element commits this one first.
    ASSERT_TRUE(state.begin_text_edit(cx, element_id('b')));
    EXPECT_EQ(content_of(state.current().elements[0]), "Neuf");
    EXPECT_EQ(state.history.undo_stack.size(), 1u);
    state.escape();
    EXPECT_EQ(state.history.undo_stack.size(), 1u);
    state.undo();
    EXPECT_EQ(content_of(state.current().elements[0]), "Titre");
}

TEST_F(TextEditing, PressesInsideMoveTheCaretAndOutsideCommit) {
    EditorState state = lettered();
    state.current().elements[1].transform = {150, 100, 100, 50, 90};  // turned: x runs down the screen
    ASSERT_TRUE(state.begin_text_edit(cx, element_id('b')));
    // The frame's centre is (200, 125); its local x = 20 lies at screen y 95.
    EXPECT_TRUE(state.text_pointer_down(cx, unit_view, false, 210, 95));
    EXPECT_EQ(state.text_edit->editor.selection(), (ui::text_edit::Selection{2, 2, false}));
    EXPECT_TRUE(state.text_drag);
    EXPECT_TRUE(state.text_pointer_down(cx, unit_view, true, 210, 115));
    EXPECT_EQ(state.text_edit->editor.selection(), (ui::text_edit::Selection{2, 4, false}));
    state.text_pointer_move(cx, unit_view, 210, 85);
    EXPECT_EQ(state.text_edit->editor.selection(), (ui::text_edit::Selection{2, 1, false}));
    // The turned frame's edge belongs to it; just past it does not.
    state.text_edit->editor.insert("!");
    EXPECT_TRUE(state.text_pointer_down(cx, unit_view, false, 200, 75));
    EXPECT_FALSE(state.text_pointer_down(cx, unit_view, false, 200, 74));
    EXPECT_FALSE(state.text_edit);
    EXPECT_EQ(content_of(state.current().elements[1]), "T!tre");
    EXPECT_FALSE(state.text_pointer_down(cx, unit_view, false, 210, 95));
}

TEST_F(TextEditing, DoubleClickOpensWithTheWordSelectedAndSelectsAnotherInside) {
    EditorState state = lettered();
    model::TextElement& text = text_of(state.current().elements[1]);
    text.content = "un deux";
    ASSERT_TRUE(state.double_click(cx, unit_view, 185, 110));  // local x 35: "deux"
    EXPECT_EQ(state.text_edit->element, element_id('b'));
    EXPECT_EQ(state.text_edit->editor.selection(), (ui::text_edit::Selection{3, 7, false}));
    EXPECT_TRUE(state.double_click(cx, unit_view, 155, 110));
    EXPECT_EQ(state.text_edit->editor.selection(), (ui::text_edit::Selection{0, 2, false}));
    // Elsewhere: this edit ends, the one under the pointer opens.
    state.text_edit->editor.insert("deux");
    ASSERT_TRUE(state.double_click(cx, unit_view, 10, 110));
    EXPECT_EQ(state.text_edit->element, element_id('a'));
    EXPECT_EQ(content_of(state.current().elements[1]), "deux deux");
    EXPECT_FALSE(state.double_click(cx, unit_view, 10, 500));
    EXPECT_FALSE(state.text_edit);
}

TEST_F(TextEditing, GeneratedTextLandsWhereTheTemplateTakesIt) {
    {
        SCOPED_TRACE("a slot reference sets the slot");
        EditorState state = linked();
        retype(state, "titre", "Neuf");
        EXPECT_EQ(state.current().binding()->slots.at("titre"), text_value("Neuf"));
        EXPECT_EQ(content_of(keyed(state, "titre")), "Neuf");
        EXPECT_EQ(state.history.undo_stack.size(), 1u);
        state.undo();
        EXPECT_EQ(state.current().binding()->slots.at("titre"), text_value("Bilan"));
    }
    {
        SCOPED_TRACE("an item field changes that item only");
        EditorState state = linked();
        retype(state, "points[1].body", "Neuf");
        EXPECT_EQ(state.current().binding()->slots.at("points"),
                  list_value({{{"title", "Un"}, {"body", "A"}}, {{"title", "Deux"}, {"body", "Neuf"}}}));
        EXPECT_EQ(content_of(keyed(state, "points[1].body")), "Neuf");
        EXPECT_EQ(content_of(keyed(state, "points[0].body")), "A");
    }
    {
        SCOPED_TRACE("a literal text becomes a content override that regeneration keeps");
        EditorState state = linked();
        retype(state, "pied", "Neuf");
        EXPECT_EQ(state.current().binding()->overrides,
                  std::vector<tmpl::Override>{tmpl::Override::set("pied", "content", json::JsonBox("Neuf"))});
        retype(state, "titre", "Autre");
        EXPECT_EQ(content_of(keyed(state, "pied")), "Neuf");
    }
    {
        SCOPED_TRACE("without its template the element is edited itself");
        EditorState state = linked();
        state.deck.templates = {};
        retype(state, "titre", "Neuf");
        EXPECT_TRUE(std::holds_alternative<command::SetElementKind>(state.history.undo_stack.back()));
        EXPECT_EQ(state.current().binding()->slots.at("titre"), text_value("Bilan"));
    }
}

TEST_F(TextEditing, ARefusedRoutedCommitStillLandsTheText) {
    EditorState state = lettered();
    ASSERT_TRUE(state.begin_text_edit(cx, element_id('a')));
    state.text_edit->editor.insert("Neuf");
    const command::Command plain = *state.text_edit->commit_command(state.current().id);
    state.text_edit.reset();
    // The slide has no binding: the deck refuses the slot value.
    state.apply_routed_text(command::SetSlotValue{state.current().id, "titre", text_value("Neuf")}, plain);
    EXPECT_EQ(content_of(state.current().elements[0]), "Neuf");
    ASSERT_EQ(state.history.undo_stack.size(), 1u);
    state.undo();
    EXPECT_EQ(content_of(state.current().elements[0]), "Titre");
}

}  // namespace
}  // namespace brivane::editor
