// Elements that a template generated: which still count as linked, and how the
// editor deletes them.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-core/src/stdlib.hpp"
#include "brivane-core/tests/template_test_support.hpp"
#include "brivane-editor/src/editor_state.hpp"
#include "brivane-editor/tests/editor_test_support.hpp"

namespace brivane::editor {
namespace {

using test::element_id;
using test::keys;
using test::slide_id;
using tmpl::Override;

// Runs a command on the deck directly, outside the editor's history, and returns the inverse that
// the command yields. A failure is recorded without ending the test, and the command itself is
// then returned so that there is still a value to hand back.
command::Command applied(const command::Command& command, model::Deck& deck) {
    auto inverse = command::Command::apply(command, deck);
    EXPECT_TRUE(inverse.has_value()) << "tag " << command.index();
    return inverse ? *inverse : command;
}

// The one override the slide starts with. The tests expect it to stay first in the list through
// deletions, undo and redo, even when the title it belongs to is itself deleted.
Override title_opacity() {
    return Override::set("titre", "opacity", json::JsonBox(json::JsonValue(0.5)));
}

// Slide 'T', current and second of the deck, made from the standard "contenu" with
// a title and two points and an opacity override of the title; a free text 'f' on
// top of its generated elements.
EditorState templated_editor() {
    // Everything up to replace_document works on a bare deck, so none of this setup counts as an
    // undo step and the tests can compare the stack size with their own edits alone.
    model::Deck deck = model::Deck::make("Modèle");
    // The templates go in first because ApplyTemplate names its template only by pack and id,
    // which have to be found in the deck's store.
    for (tmpl::Template& t : stdlib::standard_templates()) deck.templates.insert(stdlib::standard_pack, std::move(t));
    model::Slide slide = model::Slide::empty(1920, 1080);
    // A fixed id lets the commands that follow address the slide.
    slide.id = slide_id('T');
    applied(command::InsertSlide{slide, 1}, deck);
    applied(command::ApplyTemplate{slide_id('T'),
                                   "standard",
                                   "contenu",
                                   {{"titre", test::text_value("Bilan")},
                                    {"points", test::list_value({{{"texte", "Un"}}, {{"texte", "Deux"}}})}},
                                   {title_opacity()}},
            deck);
    // Inserted after the template was applied and without a position, so 'f' comes last in the
    // element list, above the five generated elements.
    applied(command::InsertElement{slide_id('T'), test::text_element(element_id('f'), {0, 0, 100, 50, 0}), {}}, deck);
    EditorState state;
    state.replace_document(std::move(deck), {}, {});
    state.current_slide = 1;
    return state;
}

// The id of the element with that template key on the current slide, or of the
// free element for "f".
model::ElementId id_of(const EditorState& state, const std::string& key) {
    // The free element has no template key to search for, so it is found by its fixed id.
    if (key == "f") return element_id('f');
    for (const model::Element& element : state.current().elements) {
        if (element.template_key == key) return element.id;
    }
    // Not fatal: the caller goes on with an empty id, and the failure recorded here names the key
    // that was missing.
    ADD_FAILURE() << "no element keyed " << key;
    return {};
}

// Dereferences the search result directly, so 'f' must still be on the current slide.
model::Element& free_element(EditorState& state) {
    return *std::ranges::find(state.current().elements, element_id('f'), &model::Element::id);
}

// Needs a current slide whose template value is a valid binding, so it can't be used once a test
// has reset or replaced that value.
const std::vector<Override>& overrides(const EditorState& state) { return state.current().binding()->overrides; }

// Each row deletes a selection, then undoes and redoes it one step at a time. A generated element
// goes through a DeleteOverride appended to the binding, a free one leaves the slide without
// touching the overrides, and a mixed selection takes one step for each element.
TEST(LinkedDelete, GeneratedElementsGoByOverrideAndComeBackWhereTheyWere) {
    struct Row {
        const char* name;
        // Where 'f' is moved before the deletion; without a value it stays on top.
        std::optional<std::uint64_t> free_at;
        std::vector<std::string> selected;
        // Bottom to top, with "-" for an element that has no template key.
        std::vector<std::string> keys_after;
        std::vector<Override> overrides_after;
    };
    // In the second row 'f' lies at 0 and the title at 1, so undo has to bring the title back
    // above a free element that the template knows nothing about.
    const Row rows[] = {
        {"a list item",
         {},
         {"points[1].texte"},
         {"titre", "points[0].tiret", "points[0].texte", "points[1].tiret", "-"},
         {title_opacity(), {tmpl::DeleteOverride{"points[1].texte"}}}},
        {"the title beneath a free element",
         0,
         {"titre"},
         {"-", "points[0].tiret", "points[0].texte", "points[1].tiret", "points[1].texte"},
         {title_opacity(), {tmpl::DeleteOverride{"titre"}}}},
        {"a free element and a generated one",
         {},
         {"f", "points[0].tiret"},
         {"titre", "points[0].texte", "points[1].tiret", "points[1].texte"},
         {title_opacity(), {tmpl::DeleteOverride{"points[0].tiret"}}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EditorState state = templated_editor();
        // Applied to the deck alone, so the reordering adds no undo step to those counted below.
        if (row.free_at) applied(command::ReorderElement{slide_id('T'), element_id('f'), *row.free_at}, state.deck);
        const model::Slide before = state.current();
        for (const std::string& key : row.selected) state.selection.push_back(id_of(state, key));

        state.delete_selection();
        EXPECT_TRUE(state.selection.empty());
        EXPECT_EQ(keys(state.current().elements), row.keys_after);
        EXPECT_EQ(overrides(state), row.overrides_after);
        // Fatal on a mismatch, since the loops below undo and redo exactly this many steps.
        ASSERT_EQ(state.history.undo_stack.size(), row.selected.size());
        const model::Slide deleted = state.current();

        for (std::size_t i = 0; i < row.selected.size(); ++i) state.undo(test::text_cx());
        // Whole slides are compared, so ids, order and properties must all return, not just the
        // keys.
        EXPECT_EQ(state.current(), before);
        EXPECT_EQ(overrides(state), std::vector<Override>{title_opacity()});

        for (std::size_t i = 0; i < row.selected.size(); ++i) state.redo(test::text_cx());
        EXPECT_EQ(state.current(), deleted);
    }
}

// The template key alone doesn't make an element linked when it is deleted: the template must also
// be in the store.
TEST(LinkedDelete, WithoutItsTemplateAGeneratedElementGoesAsAFreeOne) {
    EditorState state = templated_editor();
    const model::ElementId title = id_of(state, "titre");
    // The store no longer holds the slide's template: nothing could regenerate
    // the title, so no override is written for it.
    state.deck.templates = {};
    state.selection = {title};
    state.delete_selection();
    ASSERT_EQ(state.history.undo_stack.size(), 1u);
    // The undo stack holds inverses. An InsertElement there means the title itself was taken off
    // the slide, and undo would put it back as it was.
    EXPECT_TRUE(std::holds_alternative<command::InsertElement>(state.history.undo_stack.back()));
    EXPECT_EQ(overrides(state), std::vector<Override>{title_opacity()});
}

// A key stored in the element isn't enough: linked_key answers only when the slide's template, as
// it stands in the store and with the current slot values, makes that key. The list has two
// points, so "points[2].texte" is never made, although it looks like a generated key.
TEST(LinkedKey, OnlyKeysTheTemplateMakesNowCount) {
    struct Row {
        const char* name;
        void (*change)(EditorState&);
        std::string asked;
        std::optional<std::string> key;
    };
    const Row rows[] = {
        {"a generated list element", [](EditorState&) {}, "points[1].texte", "points[1].texte"},
        {"a free element", [](EditorState&) {}, "f", std::nullopt},
        {"an element keyed beyond the list, written by hand",
         [](EditorState& s) { free_element(s).template_key = "points[2].texte"; }, "f", std::nullopt},
        {"a generated element once the template left the store", [](EditorState& s) { s.deck.templates = {}; },
         "titre", std::nullopt},
        {"a generated element once the template no longer instantiates",
         [](EditorState& s) {
             // The copy repeats an element of the template, which keeps it from instantiating.
             // Inserted in the same pack, it takes the place of the template the slide was made
             // from.
             tmpl::Template broken = test::builtin_template("contenu");
             broken.elements.push_back(broken.elements[1]);
             s.deck.templates.insert("standard", std::move(broken));
         },
         "titre", std::nullopt},
        {"a generated element on a slide without binding", [](EditorState& s) { s.current().template_.reset(); },
         "titre", std::nullopt},
        {"a generated element on a slide whose template value is no binding",
         [](EditorState& s) { s.current().template_ = test::slide_with_unknown_template().template_; }, "titre",
         std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EditorState state = templated_editor();
        // Looked up before the change, so the question is about the same element whatever the
        // change does to keys or binding.
        const model::ElementId asked = id_of(state, row.asked);
        row.change(state);
        EXPECT_EQ(state.linked_key(asked), row.key);
    }
}

// linked_key looks at the current slide only, so the same id gives a key on slide 1 and none on
// slide 0.
TEST(LinkedKey, AnElementOfAnotherSlideIsNotLinked) {
    EditorState state = templated_editor();
    const model::ElementId title = id_of(state, "titre");
    // Shows that the title is linked on its own slide, so the missing key below can come only from
    // switching slides.
    ASSERT_EQ(state.linked_key(title), "titre");
    state.current_slide = 0;
    EXPECT_EQ(state.linked_key(title), std::nullopt);
}

}  // namespace
}  // namespace brivane::editor
