// An element's own opacity: one undo step that keeps the element where it is.

#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-editor/src/editor_state.hpp"
#include "brivane-editor/tests/editor_test_support.hpp"
#include "brivane-editor/tests/setter_fixture.hpp"

namespace brivane::editor {
namespace {

using test::element_id;
using test::letters;

// The middle one of three elements is changed, so a write that removed and reinserted it elsewhere
// would show in the order of the letters.
TEST(Opacity, AFreeElementChangesInPlaceInOneStep) {
    EditorState state = test::editor_with({"abc"});
    state.selection = test::ids("b");
    state.set_opacity(0.4f);
    ASSERT_EQ(state.history.undo_stack.size(), 1u);
    EXPECT_EQ(state.revision, 1u);
    EXPECT_EQ(letters(state.current().elements), "abc");
    EXPECT_EQ(state.current().elements[1].opacity, 0.4f);

    state.undo(test::text_cx());
    EXPECT_EQ(letters(state.current().elements), "abc");
    // Compared with a freshly built slide, so the undo must restore the whole element and not only
    // its opacity.
    EXPECT_EQ(state.current().elements[1], test::lettered_slide('A', "abc").elements[1]);
    EXPECT_EQ(state.selection, test::ids("b"));

    state.redo(test::text_cx());
    EXPECT_EQ(letters(state.current().elements), "abc");
    EXPECT_EQ(state.current().elements[1].opacity, 0.4f);
}

// The range is 0 to 1 and the infinities clamp like any other value. The element starts at 1, so 7
// clamps to 1, equals what is there and writes nothing; NaN is dropped rather than clamped.
TEST(Opacity, IsClampedAndNaNChangesNothing) {
    struct Row {
        float opacity;
        float result;
        // Whether the revision moves: clamping to the present value must not count as an edit.
        bool writes;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const Row rows[] = {
        {-0.5f, 0.0f, true},
        {-inf, 0.0f, true},
        {0.25f, 0.25f, true},
        {1.0f, 1.0f, false},
        {7.0f, 1.0f, false},
        {inf, 1.0f, false},
        {std::numeric_limits<float>::quiet_NaN(), 1.0f, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.opacity);
        EditorState state = test::editor_with({"abc"});
        state.selection = test::ids("a");
        state.set_opacity(row.opacity);
        EXPECT_EQ(state.current().elements[0].opacity, row.result);
        EXPECT_EQ(state.revision, row.writes ? 1u : 0u);
    }
}

TEST(Opacity, ALinkedElementRecordsAnOverride) {
    EditorState state = test::setter_editor(true);
    const model::Element before = state.current().elements[test::Target::Shape];
    state.selection = {before.id};
    state.set_opacity(0.8f);
    // The override holds the float widened to double, about 0.80000001 and not 0.8, so that
    // narrowing it again gives exactly 0.8f.
    const std::vector<tmpl::Override> expected = {
        tmpl::Override::set("forme", "opacity", json::JsonBox(json::JsonValue(double(0.8f))))};
    EXPECT_EQ(test::slide_overrides(state), expected);
    EXPECT_EQ(state.current().elements[test::Target::Shape].opacity, 0.8f);
    // The element is regenerated from its template, and must keep its id for the selection to
    // remain valid.
    EXPECT_EQ(state.current().elements[test::Target::Shape].id, before.id);
    ASSERT_EQ(state.history.undo_stack.size(), 1u);

    state.undo(test::text_cx());
    EXPECT_EQ(state.current().elements[test::Target::Shape], before);
    EXPECT_TRUE(test::slide_overrides(state).empty());
}

// Three refusals in a row on one state: two elements selected, a drag, an open text edit. The
// starting opacity is 1, so a 0.5 that got through would change the slide and the revision.
TEST(Opacity, WaitsForOneSelectedElementOnAnIdleEditor) {
    EditorState state = test::editor_with({"abc"});
    state.selection = test::ids("ab");
    state.set_opacity(0.5f);
    state.selection = test::ids("a");
    test::start_test_drag(state, element_id('a'));
    state.set_opacity(0.5f);
    // Ends the drag, so that the last call is refused because of the text edit alone.
    state.drag = {};
    test::open_test_text_edit(state, element_id('a'));
    state.set_opacity(0.5f);
    EXPECT_EQ(state.deck.slides[0], test::lettered_slide('A', "abc"));
    EXPECT_EQ(state.revision, 0u);
}

}  // namespace
}  // namespace brivane::editor
