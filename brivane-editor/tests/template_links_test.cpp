// Slides made from templates: counting, reverting and detaching overrides, and
// inserting a slide from a template.

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-editor/src/editor_state.hpp"
#include "brivane-editor/src/gallery/placeholder.hpp"
#include "brivane-editor/tests/editor_test_support.hpp"
#include "brivane-editor/tests/setter_fixture.hpp"

namespace brivane::editor {
namespace {

using test::element_id;
using test::prop;
using test::setter_editor;
using test::Target;
using tmpl::Override;

// The fixture, linked, with two overrides of the title and one deletion of the
// chart: the text shows at 0.5 opacity and 60 points, the chart is gone.
EditorState overridden_editor() {
    // The true asks for the fixture with its slide bound to the template, so the overrides below
    // have a binding to go into.
    EditorState state = setter_editor(true);
    // EXPECT rather than ASSERT, because the fatal GoogleTest macros only compile in functions
    // returning void and this one returns the state.
    EXPECT_TRUE(state.apply(command::SetOverrides{
        test::slide_id('S'),
        {prop("titre", "opacity", 0.5), prop("titre", "font_size", 60.0), Override{tmpl::DeleteOverride{"graphe"}}}}));
    // Dropping the history and the revision of this setup lets a test read one undo entry, or
    // revision 0, as the result of its own calls alone.
    state.history = {};
    state.revision = 0;
    return state;
}

TEST(TemplateLinks, OverridesAreCountedByTheElementsKey) {
    EditorState state = overridden_editor();
    const model::ElementId title = test::target_id(state, Target::Text);
    // The slide holds three overrides, but the deletion is keyed to "graphe", so only opacity and
    // font_size count for the title.
    EXPECT_EQ(state.element_override_count(title), 2u);
    EXPECT_EQ(state.element_override_count(test::target_id(state, Target::Shape)), 0u);
    EXPECT_EQ(state.element_override_count(element_id('f')), 0u);
    EXPECT_EQ(state.element_override_count(element_id('x')), 0u);

    // Its template gone from the store, the title is a free element.
    state.deck.templates = {};
    // The slide still carries its binding and both overrides; only the store was emptied. The zero
    // shows that the count depends on finding the template, not just on the override list.
    EXPECT_EQ(state.element_override_count(title), 0u);
}

TEST(TemplateLinks, WithoutItsTemplateAGeneratedElementIsEditedAsAFreeOne) {
    EditorState state = setter_editor(true);
    state.deck.templates = {};
    state.selection = {test::target_id(state, Target::Text)};
    // 12 is below the 40 points the template gives, so the text gets no taller and its frame need
    // not grow: the step is a change of the text alone.
    state.set_font_size(test::text_cx(), 12);
    ASSERT_EQ(state.history.undo_stack.size(), 1u);
    // The type of the undo entry tells which route the edit took. With the template in the store
    // the size would have become a font_size override instead.
    EXPECT_TRUE(std::holds_alternative<command::SetElementKind>(state.history.undo_stack.back()));
    EXPECT_TRUE(test::slide_overrides(state).empty());
    EXPECT_EQ(test::kind_of<model::TextElement>(state.current().elements[Target::Text]).font_size, 12.0f);
}

// The selection mixes a free element, a title with two overrides and a linked shape with none. One
// call must handle all three in a single undo step and touch only the title.
TEST(TemplateLinks, RevertTakesTheOverridesOffEachLinkedSelectedElement) {
    EditorState state = overridden_editor();
    const model::ElementId title = test::target_id(state, Target::Text);
    const model::ElementId shape = test::target_id(state, Target::Shape);
    // Copied by value, since the revert rewrites the slide this element lives in.
    const model::Element free_before = state.current().elements.back();
    state.selection = {element_id('f'), title, shape};
    const model::Slide before = state.current();

    state.revert_selection_to_template();
    ASSERT_EQ(state.history.undo_stack.size(), 1u);
    // The deletion survives because its key belongs to no selected element: the chart is off the
    // slide and cannot be selected.
    EXPECT_EQ(test::slide_overrides(state), std::vector<Override>{Override{tmpl::DeleteOverride{"graphe"}}});
    const model::Element& reverted = state.current().elements[Target::Text];
    // The title is generated anew from the template but must keep its id, or the selection checked
    // below would point at nothing.
    EXPECT_EQ(reverted.id, title);
    EXPECT_EQ(reverted.opacity, 1.0f);
    EXPECT_EQ(test::kind_of<model::TextElement>(reverted).font_size, 40.0f);
    EXPECT_EQ(state.current().elements.back(), free_before);
    EXPECT_EQ(state.selection, (std::vector<model::ElementId>{element_id('f'), title, shape}));

    state.undo(test::text_cx());
    // Comparing whole slides covers the binding too, so the undo must bring back both overrides as
    // well as the look they gave the title.
    EXPECT_EQ(state.current(), before);
}

TEST(TemplateLinks, RevertAndDetachWaitForAnIdleEditor) {
    for (bool drag : {true, false}) {
        EditorState state = overridden_editor();
        const model::ElementId title = test::target_id(state, Target::Text);
        state.selection = {title};
        if (drag) {
            test::start_test_drag(state, title);
        } else {
            test::open_test_text_edit(state, title);
        }
        // Taken once the drag or the text edit is open, so the comparison covers the two calls
        // alone. Both would have work to do in an idle editor: the title has overrides and the
        // slide is bound.
        const model::Deck before = state.deck;
        state.revert_selection_to_template();
        state.detach_template();
        EXPECT_EQ(state.deck, before);
        EXPECT_EQ(state.revision, 0u);
    }
}

TEST(TemplateLinks, DetachFreesEveryElementInOneStep) {
    EditorState state = overridden_editor();
    const model::ElementId title = test::target_id(state, Target::Text);
    const model::Slide before = state.current();
    state.detach_template();
    ASSERT_EQ(state.history.undo_stack.size(), 1u);
    EXPECT_FALSE(state.current().template_.has_value());
    // Three entries, not four: the chart stays deleted although the override that removed it goes
    // away with the binding.
    EXPECT_EQ(test::keys(state.current().elements), (std::vector<std::string>{"-", "-", "-"}));
    EXPECT_EQ(state.element_override_count(title), 0u);
    // The detached title keeps what its overrides made of it.
    EXPECT_EQ(state.current().elements[Target::Text].opacity, 0.5f);

    state.undo(test::text_cx());
    EXPECT_EQ(state.current(), before);
}

TEST(TemplateLinks, DetachNeedsABinding) {
    // The second case leaves template_ filled, so testing has_value() alone would not be enough to
    // refuse it; the value must really be a binding.
    const std::pair<const char*, void (*)(EditorState&)> cases[] = {
        {"no template", [](EditorState& s) { s.current().template_.reset(); }},
        {"a template value that is no binding",
         [](EditorState& s) { s.current().template_ = test::slide_with_unknown_template().template_; }},
    };
    for (const auto& [name, prepare] : cases) {
        SCOPED_TRACE(name);
        EditorState state = setter_editor(true);
        prepare(state);
        const model::Deck before = state.deck;
        state.detach_template();
        EXPECT_EQ(state.deck, before);
        EXPECT_EQ(state.revision, 0u);
    }
}

// Two slides 'A' and 'B', the first current, with a selection and a guide.
EditorState two_slides() {
    // Each string makes one slide and each letter one element on it, so slide 'A' holds only
    // element 'a'.
    EditorState state = test::editor_with({"a", "b"});
    state.selection = test::ids("a");
    state.guides = {test::test_guide()};
    return state;
}

TEST(InsertTemplateSlide, InsertsABoundSlideAfterTheCurrentOneInTwoSteps) {
    EditorState state = two_slides();
    const model::Deck before = state.deck;
    const tmpl::Template contenu = test::builtin_template("contenu");
    ASSERT_TRUE(state.insert_template_slide("standard", contenu));

    EXPECT_EQ(state.deck.slides.size(), 3u);
    EXPECT_EQ(state.current_slide, 1u);
    EXPECT_TRUE(state.selection.empty());
    EXPECT_TRUE(state.guides.empty());
    // One entry for inserting the empty slide and one for applying the template to it, which is
    // why the undos below pass through an empty slide.
    EXPECT_EQ(state.history.undo_stack.size(), 2u);
    const tmpl::TemplateBinding* binding = state.current().binding();
    // Fatal on null, because the lines below dereference the pointer.
    ASSERT_NE(binding, nullptr);
    EXPECT_EQ(binding->pack, "standard");
    EXPECT_EQ(binding->id, "contenu");
    EXPECT_EQ(binding->slots, gallery::placeholder_slots(contenu));
    EXPECT_TRUE(binding->overrides.empty());
    EXPECT_FALSE(state.current().elements.empty());
    ASSERT_NE(state.deck.templates.get("standard", "contenu"), nullptr);
    EXPECT_EQ(*state.deck.templates.get("standard", "contenu"), contenu);

    // The first undo leaves the slide, empty; the second takes it away. The
    // template stays in the store.
    state.undo(test::text_cx());
    EXPECT_EQ(state.deck.slides.size(), 3u);
    EXPECT_TRUE(state.deck.slides[1].elements.empty());
    EXPECT_FALSE(state.deck.slides[1].template_.has_value());
    state.undo(test::text_cx());
    // Only the slides are compared: the whole deck would differ from the copy, as the store keeps
    // the inserted template.
    EXPECT_EQ(state.deck.slides, before.slides);
    EXPECT_NE(state.deck.templates.get("standard", "contenu"), nullptr);
}

// Each row spoils one thing, the pack, the template or the editor's state, and leaves the rest
// usable, so a refusal can be traced to that one cause.
TEST(InsertTemplateSlide, RefusesWhatItCannotInsertAndChangesNothing) {
    struct Row {
        const char* name;
        std::string pack;
        void (*prepare)(EditorState&, tmpl::Template&);
    };
    const Row rows[] = {
        {"a pack leading out of its folder", "../x", [](EditorState&, tmpl::Template&) {}},
        {"an empty pack", "", [](EditorState&, tmpl::Template&) {}},
        {"an id holding a slash", "standard", [](EditorState&, tmpl::Template& t) { t.id = "a/b"; }},
        {"a template with a finding", "standard",
         [](EditorState&, tmpl::Template& t) { t.size = {0, 1080}; }},
        {"a drag", "standard", [](EditorState& s, tmpl::Template&) { test::start_test_drag(s, element_id('a')); }},
        {"slide text being edited", "standard",
         [](EditorState& s, tmpl::Template&) { test::open_test_text_edit(s, element_id('a')); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EditorState state = two_slides();
        tmpl::Template t = test::builtin_template("titre");
        row.prepare(state, t);
        // Copied after prepare, so whatever the row set up is part of the expected deck.
        const model::Deck before = state.deck;
        EXPECT_FALSE(state.insert_template_slide(row.pack, t));
        EXPECT_EQ(state.deck, before);
        EXPECT_EQ(state.revision, 0u);
        EXPECT_EQ(state.current_slide, 0u);
        // Opening a text edit on 'a' selects 'a' alone, which is what two_slides() already
        // selected, so that row can share this check.
        EXPECT_EQ(state.selection, test::ids("a"));
    }
}

TEST(InsertTemplateSlide, UsesTheStoresTemplateAndKeepsTheEmptySlideWhenItFails) {
    EditorState state = two_slides();
    // The store already holds a "titre" of the standard pack that cannot make a slide.
    tmpl::Template broken = test::builtin_template("titre");
    // A second, identical copy of the first element is what keeps this template from making a
    // slide.
    broken.elements.push_back(broken.elements[0]);
    state.deck.templates.insert("standard", broken);

    // The template passed in is sound, yet the store's entry for the same pack and id is the one
    // applied. The call still returns true, because the slide was inserted.
    ASSERT_TRUE(state.insert_template_slide("standard", test::builtin_template("titre")));
    EXPECT_EQ(*state.deck.templates.get("standard", "titre"), broken);
    EXPECT_EQ(state.deck.slides.size(), 3u);
    EXPECT_EQ(state.current_slide, 1u);
    EXPECT_TRUE(state.current().elements.empty());
    EXPECT_FALSE(state.current().template_.has_value());
    // One entry against two in the successful case: only the slide's insertion was recorded, so a
    // single undo would take it away.
    EXPECT_EQ(state.history.undo_stack.size(), 1u);
}

}  // namespace
}  // namespace brivane::editor
