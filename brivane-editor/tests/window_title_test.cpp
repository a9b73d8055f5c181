/*
 * Checks the window title, built from a document name, a bullet while there are unsaved changes,
 * and the slide position. Each table row pairs a setup function with the exact title expected. The
 * setup drives a fresh editor state through edits, undo, saving, document replacement or an open
 * transaction, and the loop then compares the resulting title.
 */
#include <string>

#include <gtest/gtest.h>

#include "brivane-editor/src/editor_state.hpp"
#include "brivane-editor/tests/editor_test_support.hpp"

namespace brivane::editor {
namespace {

using test::element_id;
using test::slide_id;

// The command targets the current slide's id, so build it from the very state it is applied to.
command::Command some_change(const EditorState& state) { return command::SetNotes{state.current().id, "x"}; }

// A saved document of twelve slides named bilan.deck, showing its third slide.
void bilan_on_slide_3(EditorState& state) {
    // The deck's title differs from the file name, so the expected "bilan.deck" proves that the
    // path wins over the title.
    model::Deck deck = model::Deck::make("Bilan annuel");
    // Starting at 1 adds eleven slides to the one the new deck already has, giving twelve.
    for (int i = 1; i < 12; ++i) deck.slides.push_back(model::Slide::empty(1920, 1080));
    state.replace_document(std::move(deck), {}, "/home/ana/Documents/bilan.deck");
    // The index counts from zero: 2 shows as "Slide 3/12".
    state.current_slide = 2;
}

TEST(WindowTitle, ShowsTheNameTheModifiedMarkerAndThePosition) {
    struct Row {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture anything.
        void (*setup)(EditorState&);
        std::string title;
    };
    const Row rows[] = {
        {"a new document", [](EditorState&) {}, "Sans titre - Slide 1/1"},
        {"after a first change", [](EditorState& s) { s.apply(some_change(s)); }, "Sans titre \u2022 - Slide 1/1"},
        {"after undoing it",
         [](EditorState& s) {
             s.apply(some_change(s));
             s.undo(test::text_cx());
         },
         "Sans titre - Slide 1/1"},
        {"a saved path on slide 3 of 12", bilan_on_slide_3, "bilan.deck - Slide 3/12"},
        {"a saved path after a change",
         [](EditorState& s) {
             bilan_on_slide_3(s);
             s.apply(some_change(s));
         },
         "bilan.deck \u2022 - Slide 3/12"},
        {"after saving the change",
         [](EditorState& s) {
             bilan_on_slide_3(s);
             s.apply(some_change(s));
             s.history.mark_saved();
         },
         "bilan.deck - Slide 3/12"},
        {"a file name that is not UTF-8",
         [](EditorState& s) { s.replace_document(model::Deck::make("Bilan"), {}, "/tmp/r\xE9sum\xE9.deck"); },
         "r\uFFFDsum\uFFFD.deck - Slide 1/1"},
        {"a path without a last component falls back on the deck's title",
         [](EditorState& s) { s.replace_document(model::Deck::make("Bilan"), {}, "/tmp/decks/"); },
         "Bilan - Slide 1/1"},
        {"an open transaction holding nothing", [](EditorState& s) { s.history.begin_transaction(); },
         "Sans titre - Slide 1/1"},
        {"an open transaction holding a change",
         [](EditorState& s) {
             // The transaction stays open while the title is read, so the marker must not wait for
             // a commit.
             s.history.begin_transaction();
             s.apply(some_change(s));
         },
         "Sans titre \u2022 - Slide 1/1"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EditorState state;
        row.setup(state);
        EXPECT_EQ(state.window_title(), row.title);
    }
}

}  // namespace
}  // namespace brivane::editor
