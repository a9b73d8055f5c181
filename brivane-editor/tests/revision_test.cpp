// The edit revision, and the operations that wait until the editor is idle.

#include <cstdint>

#include <gtest/gtest.h>

#include "brivane-editor/src/editor_state.hpp"
#include "brivane-editor/tests/editor_test_support.hpp"

namespace brivane::editor {
namespace {

using test::editor_with;
using test::element_id;
using test::slide_id;

// Fills the setup column when a row needs nothing beyond what editor_with gives; the loop calls
// setup for each row without a null check.
void nothing(EditorState&) {}
void select_b(EditorState& s) { s.selection = test::ids("b"); }

// The revision counts attempts, not successes: a refused command, an undo on an empty stack and an
// undo whose command fails each add 1. The rows with 0 stop before any command or history step
// runs, as with an undo during a drag, a slide change or notes equal to the present ones.
TEST(Revision, GrowsForCommandsHistoryStepsAndSwapsOnly) {
    struct Row {
        const char* name;
        void (*setup)(EditorState&);
        void (*act)(EditorState&);
        std::uint64_t delta;
    };
    // Each row starts on slide 'A' holding "abc", with 'B' holding "d". Reordering 'c' forward
    // plans no move because it is already on top, so the delta is 0. Reordering "ab" forward
    // passes 'c' in two moves, each a command of its own, so the delta is 2.
    const Row rows[] = {
        {"an accepted apply", nothing, [](EditorState& s) { s.apply(command::SetNotes{slide_id('A'), "x"}); }, 1},
        {"a refused apply", nothing,
         [](EditorState& s) { s.apply(command::RemoveElement{slide_id('A'), element_id('z')}); }, 1},
        {"undo on an empty stack", nothing, [](EditorState& s) { s.undo(test::text_cx()); }, 1},
        {"redo on an empty stack", nothing, [](EditorState& s) { s.redo(test::text_cx()); }, 1},
        {"undo of a command that fails",
         [](EditorState& s) { s.history.undo_stack.push_back(command::RemoveElement{slide_id('A'), element_id('z')}); },
         [](EditorState& s) { s.undo(test::text_cx()); }, 1},
        {"undo of a step", [](EditorState& s) { s.apply(command::SetNotes{slide_id('A'), "x"}); },
         [](EditorState& s) { s.undo(test::text_cx()); }, 1},
        {"undo while a drag runs",
         [](EditorState& s) {
             // A real step waits on the undo stack, yet the running drag keeps undo from counting
             // at all; even an empty stack would have added 1.
             s.apply(command::SetNotes{slide_id('A'), "x"});
             test::start_test_drag(s, element_id('a'));
         },
         [](EditorState& s) { s.undo(test::text_cx()); }, 0},
        // The edit ends first; nothing was typed, so only the undo counts.
        {"undo while slide text is edited",
         [](EditorState& s) {
             s.apply(command::SetNotes{slide_id('A'), "x"});
             test::open_test_text_edit(s, element_id('a'));
         },
         [](EditorState& s) { s.undo(test::text_cx()); }, 1},
        {"next slide", nothing, [](EditorState& s) { s.next_slide(); }, 0},
        {"notes equal to the slide's", [](EditorState& s) { s.apply(command::SetNotes{slide_id('A'), "x"}); },
         [](EditorState& s) { s.set_notes("x"); }, 0},
        {"new notes", nothing, [](EditorState& s) { s.set_notes("x"); }, 1},
        {"a reorder without a move", [](EditorState& s) { s.selection = test::ids("c"); },
         [](EditorState& s) { s.reorder_selection(true); }, 0},
        {"a reorder of two moves", [](EditorState& s) { s.selection = test::ids("ab"); },
         [](EditorState& s) { s.reorder_selection(true); }, 2},
        {"duplicating one element", select_b, [](EditorState& s) { s.duplicate_selection(); }, 1},
        {"deleting one element", select_b, [](EditorState& s) { s.delete_selection(); }, 1},
        {"adding a slide", nothing, [](EditorState& s) { s.add_slide(); }, 1},
        {"replacing the document", nothing,
         [](EditorState& s) { s.replace_document(model::Deck::make("Autre"), {}, {}); }, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EditorState state = editor_with({"abc", "d"});
        row.setup(state);
        // Read after setup, because a setup that applies a command raises the revision itself.
        const std::uint64_t before = state.revision;
        row.act(state);
        EXPECT_EQ(state.revision - before, row.delta);
    }
}

// What an operation may change, to compare before and after.
struct Observed {
    // The members are copies and not references, so the snapshot keeps its values while the
    // operation works on the EditorState.
    model::Deck deck;
    history::History history;
    std::vector<model::ElementId> selection;
    std::vector<geometry::Guide> guides;
    std::size_t current_slide;
    std::uint64_t revision;
    bool slide_list_focus;

    explicit Observed(const EditorState& s)
        : deck(s.deck),
          history(s.history),
          selection(s.selection),
          guides(s.guides),
          current_slide(s.current_slide),
          revision(s.revision),
          slide_list_focus(s.slide_list_focus) {}

    // Compares member by member, so a field added to the struct and copied in the constructor is
    // checked for every operation without further change.
    bool operator==(const Observed&) const = default;
};

TEST(Revision, OperationsThatWaitForIdleDoNothingAtAllDuringAGestureOrATextEdit) {
    struct Operation {
        const char* name;
        void (*act)(EditorState&);
        // Letters that test::ids turns into the selection; 'd' is the element on slide 'B', which
        // the loop makes current.
        std::string_view selected = "d";
        // Undo and redo end a text edit first (TextEditing.UndoAndRedoEndTheEditFirst).
        bool waits_for_the_text_edit = true;
    };
    // Undo and redo spell out "d" although it is the default, because the flag after it can only
    // be reached by position.
    const Operation operations[] = {
        {"undo", [](EditorState& s) { s.undo(test::text_cx()); }, "d", false},
        {"redo", [](EditorState& s) { s.redo(test::text_cx()); }, "d", false},
        {"next slide", [](EditorState& s) { s.next_slide(); }},
        {"previous slide", [](EditorState& s) { s.prev_slide(); }},
        {"add a slide", [](EditorState& s) { s.add_slide(); }},
        {"delete the slide", [](EditorState& s) { s.delete_current_slide(); }},
        {"Delete with an element selected", [](EditorState& s) { s.delete_key(); }},
        {"Delete with nothing selected", [](EditorState& s) { s.delete_key(); }, ""},
        {"notes", [](EditorState& s) { s.set_notes("x"); }},
        {"duplicate", [](EditorState& s) { s.duplicate_selection(); }},
        {"delete the selection", [](EditorState& s) { s.delete_selection(); }},
        {"reorder forward", [](EditorState& s) { s.reorder_selection(true); }},
        {"reorder backward", [](EditorState& s) { s.reorder_selection(false); }},
    };
    struct Busy {
        const char* name;
        void (*start)(EditorState&);
        bool text_edit;
    };
    const Busy situations[] = {
        {"a drag", [](EditorState& s) { test::start_test_drag(s, element_id('b')); }, false},
        {"a text edit", [](EditorState& s) { test::open_test_text_edit(s, element_id('b')); }, true},
    };
    for (const Busy& busy : situations) {
        for (const Operation& operation : operations) {
            // During a text edit undo and redo do act, since they end the edit first, so they are
            // checked here only against the drag.
            if (busy.text_edit && !operation.waits_for_the_text_edit) continue;
            SCOPED_TRACE(testing::Message() << operation.name << " during " << busy.name);
            // Slide 'B' sits between two others, so next slide and previous slide would both have
            // somewhere to go if they ran.
            EditorState state = editor_with({"abc", "d", "e"});
            // Applying and undoing leaves a step for redo. It has to come before the lines below:
            // an idle undo prunes the selection and clears the guides, and once a drag has started
            // undo does nothing.
            state.apply(command::SetNotes{slide_id('B'), "x"});
            state.undo(test::text_cx());
            state.current_slide = 1;
            state.selection = test::ids(operation.selected);
            state.guides = {test::test_guide()};
            state.slide_list_focus = true;
            busy.start(state);
            // Taken after the gesture or text edit has begun, so whatever starting it changed is
            // not put down to the operation.
            const Observed before(state);
            operation.act(state);
            EXPECT_EQ(Observed(state), before);
        }
    }
}

}  // namespace
}  // namespace brivane::editor
