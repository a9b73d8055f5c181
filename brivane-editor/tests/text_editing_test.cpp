// Slide text edited in place: opening, the pointer and the double click while
// it is open, and the commit, routed into the template binding for generated
// text; Escape, undo and redo that end it keeping the text; the text box
// opened by its insertion; frames grown to their text and presses that find a
// text where it runs outside its frame.

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-core/src/frame_turn.hpp"
#include "brivane-core/src/json/json_writer.hpp"
#include "brivane-core/tests/template_test_support.hpp"
#include "brivane-editor/src/editor_state.hpp"
#include "brivane-editor/src/text_reach.hpp"
#include "brivane-editor/tests/editor_test_support.hpp"
#include "brivane-editor/tests/setter_fixture.hpp"
#include "brivane-render/src/scene/paint_text.hpp"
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
    static const model::TextElement& text_of_const(const model::Element& element) {
        return std::get<model::TextElement>(std::get<model::KnownElementKind>(element.kind));
    }
    static const std::string& content_of(const model::Element& element) { return text_of_const(element).content; }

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
        state.commit_text_edit(cx);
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
    state.commit_text_edit(cx);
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
    state.escape(cx);
    EXPECT_EQ(state.history.undo_stack.size(), 1u);
    state.undo(cx);
    EXPECT_EQ(content_of(state.current().elements[0]), "Titre");
}

// A file is to be written with what the edit holds: the text lands as a
// commit lands it, and the edit stays open as it was.
TEST_F(TextEditing, LandingTheTextKeepsTheEditOpenAsItWas) {
    EditorState state = lettered();
    ASSERT_TRUE(state.begin_text_edit(cx, element_id('a')));
    state.text_edit->editor.insert("Neuf");
    state.text_edit->editor.set_selection(1, 3);
    state.text_drag = true;
    state.land_text_edit(cx);
    EXPECT_EQ(content_of(state.current().elements[0]), "Neuf");
    ASSERT_EQ(state.history.undo_stack.size(), 1u);
    ASSERT_TRUE(state.text_edit);
    EXPECT_EQ(state.text_edit->element, element_id('a'));
    EXPECT_EQ(state.text_edit->editor.selection(), (ui::text_edit::Selection{1, 3, false}));
    EXPECT_TRUE(state.text_drag) << "a selection drag goes on";
    EXPECT_FALSE(state.text_edit->changed()) << "it holds what the element holds";
    EXPECT_TRUE(state.text_edit->editor.can_undo()) << "its typing history is kept";
    EXPECT_EQ(state.text_edit->landed_since, 0u) << "where its typing began";
    // Landed again after more typing: a step of its own, the start kept.
    state.text_edit->editor.insert("x");
    state.land_text_edit(cx);
    EXPECT_EQ(content_of(state.current().elements[0]), "Nxf");
    EXPECT_EQ(state.history.undo_stack.size(), 2u);
    EXPECT_EQ(state.text_edit->landed_since, 0u);
    // Nothing typed since: nothing lands.
    state.land_text_edit(cx);
    EXPECT_EQ(state.history.undo_stack.size(), 2u);

    // A box inserted for typing lands with its insertion, as one step that
    // counts as the one before the typing.
    EditorState inserted = lettered();
    inserted.insert_text(cx);
    inserted.text_edit->editor.insert("Bonjour");
    inserted.land_text_edit(cx);
    EXPECT_EQ(content_of(inserted.current().elements.back()), "Bonjour");
    EXPECT_EQ(inserted.history.undo_stack.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<history::NoTransaction>(inserted.history.transaction));
    ASSERT_TRUE(inserted.text_edit);
    EXPECT_EQ(inserted.text_edit->landed_since, 1u);
    inserted.undo(cx);
    EXPECT_EQ(inserted.current().elements.size(), 3u) << "one undo takes the box and its text";

    // A generated text lands in its slot; the regenerated element is edited on.
    EditorState generated = linked();
    ASSERT_TRUE(generated.begin_text_edit(cx, keyed(generated, "titre").id));
    const model::ElementId title = generated.text_edit->element;
    generated.text_edit->editor.insert("Neuf");
    generated.land_text_edit(cx);
    EXPECT_EQ(generated.current().binding()->slots.at("titre"), text_value("Neuf"));
    ASSERT_TRUE(generated.text_edit);
    EXPECT_EQ(generated.text_edit->element, title);
    EXPECT_EQ(keyed(generated, "titre").id, title);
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
        state.undo(cx);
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
    state.undo(cx);
    EXPECT_EQ(content_of(state.current().elements[0]), "Titre");
}

TEST_F(TextEditing, EscapeEndsTheEditKeepingWhatWasTyped) {
    EditorState state = lettered();
    ASSERT_TRUE(state.begin_text_edit(cx, element_id('a')));
    state.text_edit->editor.insert("Un paragraphe");
    state.text_drag = true;
    state.escape(cx);
    EXPECT_FALSE(state.text_edit);
    EXPECT_FALSE(state.text_drag);
    EXPECT_EQ(content_of(state.current().elements[0]), "Un paragraphe");
    EXPECT_EQ(state.selection, test::ids("a"));
    ASSERT_EQ(state.history.undo_stack.size(), 1u);
    // The next Escape, with nothing open, empties the selection as before.
    state.escape(cx);
    EXPECT_TRUE(state.selection.empty());
    state.undo(cx);
    EXPECT_EQ(content_of(state.current().elements[0]), "Titre");
}

TEST_F(TextEditing, UndoAndRedoEndTheEditFirst) {
    EditorState state = lettered();
    ASSERT_TRUE(state.begin_text_edit(cx, element_id('a')));
    state.text_edit->editor.insert("Neuf");
    state.undo(cx);
    EXPECT_FALSE(state.text_edit);
    EXPECT_EQ(content_of(state.current().elements[0]), "Titre") << "landed, then taken back";
    ASSERT_EQ(state.history.redo_stack.size(), 1u);
    // What is typed before a redo is a change of its own: nothing is left to redo.
    ASSERT_TRUE(state.begin_text_edit(cx, element_id('c')));
    state.text_edit->editor.insert("Autre");
    state.redo(cx);
    EXPECT_FALSE(state.text_edit);
    EXPECT_EQ(content_of(state.current().elements[2]), "Autre");
    EXPECT_EQ(content_of(state.current().elements[0]), "Titre");
    EXPECT_TRUE(state.history.redo_stack.empty());
}

TEST_F(TextEditing, AnInsertedTextBoxTakesWhatIsTypedInTheSameStep) {
    EditorState state = lettered();
    state.insert_text(cx);
    ASSERT_EQ(state.current().elements.size(), 4u);
    const model::ElementId box = state.current().elements.back().id;
    ASSERT_TRUE(state.text_edit);
    EXPECT_EQ(state.text_edit->element, box);
    EXPECT_EQ(state.text_edit->editor.selection(), (ui::text_edit::Selection{0, 5, false})) << "\"Texte\" selected";
    EXPECT_EQ(state.selection, std::vector{box});
    EXPECT_TRUE(state.history.is_modified());
    state.text_edit->editor.insert("Bonjour");
    state.commit_text_edit(cx);
    EXPECT_EQ(content_of(state.current().elements.back()), "Bonjour");
    ASSERT_EQ(state.history.undo_stack.size(), 1u);
    state.undo(cx);
    EXPECT_EQ(state.current().elements.size(), 3u);
    state.redo(cx);
    ASSERT_EQ(state.current().elements.size(), 4u);
    EXPECT_EQ(state.current().elements.back().id, box);
    EXPECT_EQ(content_of(state.current().elements.back()), "Bonjour");

    // Left without typing, the box stays as it was inserted, one step.
    EditorState untouched = lettered();
    untouched.insert_text(cx);
    untouched.escape(cx);
    EXPECT_EQ(content_of(untouched.current().elements.back()), "Texte");
    EXPECT_EQ(untouched.history.undo_stack.size(), 1u);
    EXPECT_TRUE(untouched.history.is_modified());

    // Refused while a text is edited or a gesture runs.
    for (const bool dragging : {false, true}) {
        EditorState busy = lettered();
        if (dragging) {
            test::start_test_drag(busy, element_id('a'));
        } else {
            ASSERT_TRUE(busy.begin_text_edit(cx, element_id('a')));
        }
        busy.insert_text(cx);
        EXPECT_EQ(busy.current().elements.size(), 3u) << dragging;
    }
}

// Frames and the text they hold. With the test font at size 20 every
// character is 10 wide and every line 24 tall (1.2 sizes): a third line runs
// below a frame 50 tall, from 48 to 72.

TEST_F(TextEditing, AnEditThatRunsBelowItsFrameGrowsItInTheSameStep) {
    EditorState state = lettered();
    ASSERT_TRUE(state.begin_text_edit(cx, element_id('a')));
    state.text_edit->editor.insert("un\ndeux\ntrois");
    state.commit_text_edit(cx);
    const model::Element& a = state.current().elements[0];
    EXPECT_EQ(content_of(a), "un\ndeux\ntrois");
    const double three_lines = render::layout_text_element(cx, text_of_const(a), a.transform).height;
    EXPECT_NEAR(three_lines, 72, 1e-9);
    EXPECT_EQ(a.transform, (model::Transform{0, 100, 100, three_lines, 0}));
    ASSERT_EQ(state.history.undo_stack.size(), 1u);
    state.undo(cx);
    EXPECT_EQ(state.current().elements[0].transform, (model::Transform{0, 100, 100, 50, 0}));
    EXPECT_EQ(content_of(state.current().elements[0]), "Titre");
    state.redo(cx);
    EXPECT_EQ(state.current().elements[0].transform.h, three_lines);

    // A text that fits changes the text alone.
    ASSERT_TRUE(state.begin_text_edit(cx, element_id('b')));
    state.text_edit->editor.insert("un");
    state.commit_text_edit(cx);
    EXPECT_EQ(state.current().elements[1].transform, (model::Transform{150, 100, 100, 50, 0}));
    EXPECT_TRUE(std::holds_alternative<command::SetElementKind>(state.history.undo_stack.back()));

    // An edit that changes nothing leaves a text already too tall as it is.
    text_of(state.current().elements[2]).content = "un\ndeux\ntrois";
    ASSERT_TRUE(state.begin_text_edit(cx, element_id('c')));
    state.commit_text_edit(cx);
    EXPECT_EQ(state.current().elements[2].transform.h, 50);
    EXPECT_EQ(state.history.undo_stack.size(), 2u);
}

TEST_F(TextEditing, ATurnedFrameGrowsFromItsTopEdge) {
    EditorState state = lettered();
    state.current().elements[1].transform = {150, 100, 100, 50, 90};
    const Point top = FrameTurn::of(state.current().elements[1].transform).place({0, -25});
    ASSERT_TRUE(state.begin_text_edit(cx, element_id('b')));
    state.text_edit->editor.insert("un\ndeux\ntrois");
    state.commit_text_edit(cx);
    const model::Transform grown = state.current().elements[1].transform;
    EXPECT_NEAR(grown.h, 72, 1e-9);
    EXPECT_EQ(grown.w, 100);
    EXPECT_EQ(grown.rotation, 90);
    const Point top_now = FrameTurn::of(grown).place({0, -grown.h / 2});
    EXPECT_NEAR(top_now.x, top.x, 1e-9);
    EXPECT_NEAR(top_now.y, top.y, 1e-9);
}

// A frame resized keeps the point asked for where it was, along its own axis:
// its top edge, its middle or its bottom edge, turned or not, growing or not.
TEST(ResizedTo, KeepsTheTopTheMiddleOrTheBottomWhereTheyWere) {
    for (const double rotation : {0.0, 90.0, 30.0}) {
        for (const double kept : {0.0, 0.5, 1.0}) {
            for (const double height : {20.0, 130.0}) {
                SCOPED_TRACE(testing::Message() << rotation << " deg, kept " << kept << ", height " << height);
                const model::Transform frame{150, 100, 100, 50, rotation};
                const model::Transform resized = resized_to(frame, height, kept);
                EXPECT_EQ(resized.w, 100);
                EXPECT_EQ(resized.h, height);
                EXPECT_EQ(resized.rotation, rotation);
                const Point before = FrameTurn::of(frame).place({0, frame.h * (kept - 0.5)});
                const Point after = FrameTurn::of(resized).place({0, height * (kept - 0.5)});
                EXPECT_NEAR(after.x, before.x, 1e-9);
                EXPECT_NEAR(after.y, before.y, 1e-9);
            }
        }
    }
}

TEST_F(TextEditing, AGeneratedTextGrowsThroughItsTransformOverride) {
    EditorState state = linked();
    const model::Transform before = keyed(state, "titre").transform;
    retype(state, "titre", "Un\nDeux\nTrois");
    const model::Element& titre = keyed(state, "titre");
    EXPECT_EQ(state.current().binding()->slots.at("titre"), text_value("Un\nDeux\nTrois"));
    EXPECT_GT(titre.transform.h, before.h);
    EXPECT_EQ(titre.transform.h, render::layout_text_element(cx, text_of_const(titre), titre.transform).height);
    const std::vector<tmpl::Override> grown = {
        tmpl::Override::set("titre", "transform", json::JsonBox(json::to_json_value(titre.transform)))};
    EXPECT_EQ(state.current().binding()->overrides, grown);
    ASSERT_EQ(state.history.undo_stack.size(), 1u);
    state.undo(cx);
    EXPECT_EQ(state.current().binding()->slots.at("titre"), text_value("Bilan"));
    EXPECT_TRUE(state.current().binding()->overrides.empty());
    EXPECT_EQ(keyed(state, "titre").transform, before);
}

TEST_F(TextEditing, ASizeThatMakesTheTextTallerGrowsTheFrame) {
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "linked" : "free");
        EditorState state = test::setter_editor(linked);
        const model::Element before = state.current().elements[test::Target::Text];
        state.selection = {before.id};
        state.set_font_size(cx, 500);  // clamped to 400
        const model::Element& after = state.current().elements[test::Target::Text];
        EXPECT_EQ(text_of_const(after).font_size, 400);
        EXPECT_EQ(after.transform.h, render::layout_text_element(cx, text_of_const(after), after.transform).height);
        EXPECT_GT(after.transform.h, before.transform.h);
        EXPECT_EQ(after.transform.y, before.transform.y);
        if (linked) {
            const std::vector<tmpl::Override> expected = {
                tmpl::Override::set("titre", "font_size", json::JsonBox(400.0)),
                tmpl::Override::set("titre", "transform", json::JsonBox(json::to_json_value(after.transform)))};
            EXPECT_EQ(test::slide_overrides(state), expected);
        }
        ASSERT_EQ(state.history.undo_stack.size(), 1u);
        state.undo(cx);
        EXPECT_EQ(state.current().elements[test::Target::Text], before);
        // A size that leaves the text within its frame changes the size alone.
        state.set_font_size(cx, 20);
        EXPECT_EQ(state.current().elements[test::Target::Text].transform, before.transform);
    }
}

TEST_F(TextEditing, PressesFindATextWhereItRunsOutsideItsFrame) {
    EditorState state = lettered();
    // As an imported text may be: three lines in a frame two lines tall,
    // and a word wider than its frame.
    text_of(state.current().elements[0]).content = "un\ndeux\ntrois";
    text_of(state.current().elements[1]).content = "abcdefghijkl";  // 120 wide, to x 270
    state.current().elements[2].transform.x = 400;
    state.pointer_down(cx, unit_view, false, 5, 155, 1);
    EXPECT_EQ(state.selection, test::ids("a")) << "the third line";
    state.pointer_up();
    state.pointer_down(cx, unit_view, false, 5, 173, 1);
    EXPECT_TRUE(state.selection.empty()) << "below the text";
    state.pointer_down(cx, unit_view, false, 265, 110, 1);
    EXPECT_EQ(state.selection, test::ids("b")) << "the end of the long word";
    state.pointer_up();
    EXPECT_EQ(element_at(cx, state.current(), {275, 110}), std::nullopt);

    ASSERT_TRUE(state.double_click(cx, unit_view, 15, 155));
    EXPECT_EQ(state.text_edit->element, element_id('a'));
    EXPECT_EQ(state.text_edit->editor.selection(), (ui::text_edit::Selection{8, 13, false})) << "\"trois\"";
}

TEST_F(TextEditing, APressOnTheEditedTextBelowItsFrameStaysInTheEdit) {
    EditorState state = lettered();
    ASSERT_TRUE(state.begin_text_edit(cx, element_id('a')));
    state.text_edit->editor.insert("un\ndeux\ntrois");
    EXPECT_TRUE(state.text_pointer_down(cx, unit_view, false, 20, 150));
    EXPECT_EQ(state.text_edit->editor.selection(), (ui::text_edit::Selection{10, 10, false}));
    EXPECT_TRUE(state.double_click(cx, unit_view, 15, 155));
    EXPECT_EQ(state.text_edit->editor.selection(), (ui::text_edit::Selection{8, 13, false}));
    // Past the last line the press is outside: the edit lands, its frame grown.
    EXPECT_FALSE(state.text_pointer_down(cx, unit_view, false, 20, 173));
    EXPECT_FALSE(state.text_edit);
    EXPECT_NEAR(state.current().elements[0].transform.h, 72, 1e-9);
}

}  // namespace
}  // namespace brivane::editor
