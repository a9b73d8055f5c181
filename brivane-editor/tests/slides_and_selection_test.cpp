// Slide and selection operations, and what undo and redo leave pointing at.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-editor/src/editor_state.hpp"
#include "brivane-editor/tests/editor_test_support.hpp"

namespace brivane::editor {
namespace {

using test::element_id;
using test::ids;
using test::letters;
using test::slide_id;

// New ids, of copies and slides alike, are 'p', 'q', … in the order they are made.
struct NewIds {
    // Must stay above source, so that it is initialised before the lambda can read it. The lambda
    // holds this object's address, so a NewIds has to stay where it was made and not be copied or
    // moved.
    char next = 'p';
    model::ScopedIdSource source{[this] { return element_id(next++).value; }};
};

// Where a row starts: slides 'A', 'B', … holding the lettered elements.
struct Start {
    // One string per slide, one letter per element from the bottom up: {"ab", "c"} gives slide 'A'
    // with 'a' under 'b', and slide 'B' with 'c'.
    std::vector<std::string_view> slides;
    std::size_t current = 0;
    std::string_view selection = {};
    bool slide_list_focus = false;
    std::optional<std::string> notes = {};  // of the current slide

    // Writes the fields directly instead of going through operations, which would add undo steps
    // and raise the revision that run() counts from 0.
    EditorState make() const {
        EditorState state = test::editor_with(slides);
        // Has to be set before the notes below, which go to whichever slide current() returns.
        state.current_slide = current;
        state.selection = ids(selection);
        state.slide_list_focus = slide_list_focus;
        state.current().notes = notes;
        return state;
    }
};

// The outcome of an operation, as letters: the slides, the current slide's
// elements, the selection.
struct Outcome {
    // Letters in deck order, so "ApB" means that a new slide 'p' stands between 'A' and 'B'.
    std::string slides;
    std::size_t current_slide;
    std::string elements;
    std::string selection;
    std::size_t undo_depth;
    std::uint64_t revision_delta;

    bool operator==(const Outcome&) const = default;
};

// GoogleTest calls this when a comparison fails, so the message shows the letters and counts
// instead of raw bytes.
void PrintTo(const Outcome& o, std::ostream* out) {
    *out << "slides " << o.slides << ", current " << o.current_slide << " holding \"" << o.elements
         << "\", selection \"" << o.selection << "\", undo depth " << o.undo_depth << ", revision +"
         << o.revision_delta;
}

Outcome outcome(const EditorState& state, std::uint64_t revision_before) {
    std::string slides;
    // The test ids carry their letter in the low part of the value, which makes the cast back to
    // char give the letter again.
    for (const model::Slide& slide : state.deck.slides) slides += char(slide.id.value.lo);
    return {slides,
            state.current_slide,
            letters(state.current().elements),
            letters(state.selection),
            state.history.undo_stack.size(),
            state.revision - revision_before};
}

struct SlideRow {
    const char* name;
    Start start;
    void (*act)(EditorState&);
    Outcome expected;
};

// Passes 0 as the earlier revision, so a row's last number is the whole revision count since the
// start state was made.
void run(const SlideRow& row) {
    SCOPED_TRACE(row.name);
    EditorState state = row.start.make();
    // Made after the start state, so the first id that the operation itself asks for is 'p'. It
    // has to live until the operation is over.
    NewIds new_ids;
    row.act(state);
    EXPECT_EQ(outcome(state, 0), row.expected);
}

void delete_key(EditorState& s) { s.delete_key(); }

TEST(EditorSlides, AddRemoveAndMoveBetweenSlides) {
    // The last two numbers of a row are the undo depth and the revision delta. Deleting the only
    // slide expects 0 for both: it is turned down before a command is applied, as a refused
    // command would still raise the revision.
    const SlideRow rows[] = {
        {"deleting the only slide from the menu", {{"ab"}}, [](EditorState& s) { s.delete_current_slide(); },
         {"A", 0, "ab", "", 0, 0}},
        {"Delete on the only slide with the slide list focused", {{"ab"}, 0, "", true}, delete_key,
         {"A", 0, "ab", "", 0, 0}},
        {"Delete with the slide list focused and an element selected deletes the element",
         {{"ab", "c"}, 0, "b", true}, delete_key, {"AB", 0, "a", "", 1, 1}},
        {"Delete with the slide list focused and nothing selected deletes the slide", {{"ab", "c"}, 0, "", true},
         delete_key, {"B", 0, "c", "", 1, 1}},
        {"Delete pressed three times with the slide list focused stops at the last slide",
         {{"ab", "c", "d"}, 1, "", true},
         [](EditorState& s) {
             // From "ABC" with 'B' current, the first press removes 'B' and makes 'C' current, the
             // second removes 'C' and falls back to 'A', and the third finds a single slide and
             // does nothing. That gives two steps, and shows that the focus stays on the slide
             // list between presses.
             for (int i = 0; i < 3; ++i) s.delete_key();
         },
         {"A", 0, "ab", "", 2, 2}},
        {"deleting the last slide makes the new last one current", {{"ab", "c"}, 1, "c"},
         [](EditorState& s) { s.delete_current_slide(); }, {"A", 0, "ab", "", 1, 1}},
        {"adding a slide puts it after the current one", {{"ab", "c"}, 0, "a"},
         [](EditorState& s) { s.add_slide(); }, {"ApB", 1, "", "", 1, 1}},
        {"next slide leaves the selection behind", {{"ab", "c"}, 0, "a"}, [](EditorState& s) { s.next_slide(); },
         {"AB", 1, "c", "", 0, 0}},
        {"next slide on the last slide keeps the selection", {{"ab", "c"}, 1, "c"},
         [](EditorState& s) { s.next_slide(); }, {"AB", 1, "c", "c", 0, 0}},
        {"previous slide on the first slide keeps the selection", {{"ab", "c"}, 0, "a"},
         [](EditorState& s) { s.prev_slide(); }, {"AB", 0, "ab", "a", 0, 0}},
        {"previous slide", {{"ab", "c"}, 1, "c"}, [](EditorState& s) { s.prev_slide(); },
         {"AB", 0, "ab", "", 0, 0}},
    };
    for (const SlideRow& row : rows) run(row);
}

// Moving between slides leaves the focus flag as it was, whether false or true, while adding or
// deleting a slide turns it on.
TEST(EditorSlides, OnlyAddingAndDeletingSlidesSetTheSlideListFocus) {
    EditorState state = Start{{"ab", "c"}}.make();
    state.next_slide();
    state.prev_slide();
    EXPECT_FALSE(state.slide_list_focus);
    state.add_slide();
    EXPECT_TRUE(state.slide_list_focus);
    EXPECT_EQ(state.current().size, state.deck.size);

    // Cleared by hand, since add_slide has just set it and the next check would otherwise pass
    // without delete_current_slide doing anything. The added slide also matters: deleting needs
    // more than one.
    state.slide_list_focus = false;
    state.delete_current_slide();
    EXPECT_TRUE(state.slide_list_focus);
    state.next_slide();
    EXPECT_TRUE(state.slide_list_focus);
}

TEST(EditorSelection, DuplicateDeleteReorderAndNotes) {
    // Duplicating and deleting take one undo step per element, and reordering one per move. Ids
    // from other slides are skipped: deleting "bca" on a slide of "ab" makes two steps, not three.
    // Reordering "cb" forward in "abcde" moves 'c' first, giving "abdce", then 'b', giving
    // "adbce".
    const SlideRow rows[] = {
        {"duplicating two elements makes two steps and selects the copies", {{"ab", "c"}, 0, "ba"},
         [](EditorState& s) { s.duplicate_selection(); }, {"AB", 0, "abpq", "pq", 2, 2}},
        {"one undo after duplicating two elements removes only the second copy", {{"ab", "c"}, 0, "ba"},
         [](EditorState& s) {
             // Two copies and one undo make a revision of 3 but a depth of 1. The undo takes 'q'
             // off the slide, so it also leaves the selection and only 'p' stays selected.
             s.duplicate_selection();
             s.undo(test::text_cx());
         },
         {"AB", 0, "abp", "p", 1, 3}},
        {"duplicating skips ids that are not on the slide", {{"ab", "c"}, 0, "cb"},
         [](EditorState& s) { s.duplicate_selection(); }, {"AB", 0, "abp", "p", 1, 1}},
        {"duplicating nothing on the slide keeps the selection", {{"ab", "c"}, 0, "c"},
         [](EditorState& s) { s.duplicate_selection(); }, {"AB", 0, "ab", "c", 0, 0}},
        {"deleting the selection, one step per element on the slide", {{"ab", "c"}, 0, "bca"},
         [](EditorState& s) { s.delete_selection(); }, {"AB", 0, "", "", 2, 2}},
        {"Delete without the slide list focus and nothing selected", {{"ab"}}, delete_key,
         {"A", 0, "ab", "", 0, 0}},
        {"reordering forward keeps the selection", {{"abcde"}, 0, "cb"},
         [](EditorState& s) { s.reorder_selection(true); }, {"A", 0, "adbce", "cb", 2, 2}},
        {"reordering backward", {{"abcde"}, 0, "ed"}, [](EditorState& s) { s.reorder_selection(false); },
         {"A", 0, "abdec", "ed", 2, 2}},
        {"the topmost element alone forward", {{"abcde"}, 0, "e"},
         [](EditorState& s) { s.reorder_selection(true); }, {"A", 0, "abcde", "e", 0, 0}},
        {"reordering and undoing every move", {{"abcde"}, 0, "ac"},
         [](EditorState& s) {
             // Two moves, "abdce" and then "badce", need two undos to get back. The depth returns
             // to 0 while the revision goes on growing to 4.
             s.reorder_selection(true);
             s.undo(test::text_cx());
             s.undo(test::text_cx());
         },
         {"A", 0, "abcde", "ac", 0, 4}},
        {"no notes on a slide without notes", {{"ab"}}, [](EditorState& s) { s.set_notes(std::nullopt); },
         {"A", 0, "ab", "", 0, 0}},
        {"the same notes again", {{"ab"}, 0, "", false, "Bonjour"},
         [](EditorState& s) { s.set_notes("Bonjour"); }, {"A", 0, "ab", "", 0, 0}},
        {"new notes", {{"ab"}, 0, "", false, "Bonjour"}, [](EditorState& s) { s.set_notes("Bonsoir"); },
         {"A", 0, "ab", "", 1, 1}},
        {"no notes where there were some", {{"ab"}, 0, "", false, "Bonjour"},
         [](EditorState& s) { s.set_notes(std::nullopt); }, {"A", 0, "ab", "", 1, 1}},
    };
    for (const SlideRow& row : rows) run(row);
}

TEST(EditorSelection, NotesLandOnTheCurrentSlide) {
    EditorState state = Start{{"ab", "c"}, 1}.make();
    state.set_notes("Parler lentement");
    EXPECT_EQ(state.deck.slides[0].notes, std::nullopt);
    EXPECT_EQ(state.deck.slides[1].notes, "Parler lentement");
}

// A successful step, or an empty stack, brings the current slide back into range, drops selected
// ids that are not on it and clears the guides. A failing step leaves all three alone. The
// revision grows by 1 in each case.
TEST(EditorHistory, UndoAndRedoRepairWhatPointedAtTheChangedSlides) {
    struct Repair {
        const char* name;
        void (*setup)(EditorState&);
        void (*step)(EditorState&);
        std::size_t current_slide;
        std::string selection;
        bool guides_left;
        std::size_t undo_depth;
    };
    auto undo = [](EditorState& s) { s.undo(test::text_cx()); };
    const Repair repairs[] = {
        {"undoing a last slide inserted and made current",
         [](EditorState& s) {
             // The undo removes slide 2 while it is current, so the index falls back to 1. Of the
             // selected "nc", 'n' went with its slide and 'c' is on slide 1, so only 'c' stays.
             s.apply(command::InsertSlide{test::lettered_slide('N', "n"), 2});
             s.current_slide = 2;
             s.selection = ids("nc");
         },
         undo, 1, "c", false, 0},
        {"an empty stack still prunes the selection and clears the guides",
         [](EditorState& s) {
             // 'a' is on slide 0 and so is dropped from the selection, although there was no step
             // to undo.
             s.current_slide = 1;
             s.selection = ids("ac");
         },
         undo, 1, "c", false, 0},
        {"a step that fails leaves slide, selection and guides",
         [](EditorState& s) {
             // No element 'z' exists, so this command fails when undo runs it. It stays on the
             // stack, hence the depth of 1, and 'a' stays selected although it is not on the
             // current slide.
             s.history.undo_stack.push_back(command::RemoveElement{slide_id('A'), element_id('z')});
             s.current_slide = 1;
             s.selection = ids("ac");
         },
         undo, 1, "ac", true, 1},
        {"redoing the removal of the current last slide",
         [](EditorState& s) {
             s.current_slide = 1;
             s.delete_current_slide();
             s.undo(test::text_cx());
             // Set again by hand because the deletion had moved the current slide to 0. The redo
             // then removes the slide being shown, which forces the index back to 0 and empties
             // the selection.
             s.current_slide = 1;
             s.selection = ids("c");
         },
         [](EditorState& s) { s.redo(test::text_cx()); }, 0, "", false, 1},
    };
    for (const Repair& repair : repairs) {
        SCOPED_TRACE(repair.name);
        EditorState state = Start{{"ab", "c"}}.make();
        repair.setup(state);
        // Placed after setup, since a setup that calls undo would clear the guides before the step
        // under test.
        state.guides = {test::test_guide()};
        const std::uint64_t before = state.revision;
        repair.step(state);
        EXPECT_EQ(state.current_slide, repair.current_slide);
        EXPECT_EQ(letters(state.selection), repair.selection);
        EXPECT_EQ(!state.guides.empty(), repair.guides_left);
        EXPECT_EQ(state.history.undo_stack.size(), repair.undo_depth);
        EXPECT_EQ(state.revision, before + 1);
    }
}

// Gives the per-document and per-gesture state other values first, so that the checks after
// replace_document can tell a reset from a field that was never touched.
TEST(EditorDocument, ReplacingTheDocumentStartsAfresh) {
    EditorState state = Start{{"ab", "c"}, 1, "c", true}.make();
    state.apply(command::SetNotes{slide_id('A'), "x"});
    test::open_test_text_edit(state, element_id('c'));
    state.drag = {Drag::Move{element_id('c'), 1, 2, {}}};
    state.history.begin_transaction();
    state.guides = {test::test_guide()};
    state.text_drag = true;
    // The revision is the one value that is not reset: replacing the document counts as one more
    // change, so 41 becomes 42.
    state.revision = 41;

    model::Deck emptied = model::Deck::make("Vide");
    emptied.size = {1280, 720};
    // A deck without slides would leave current() nothing to return, so replace_document adds one,
    // and it takes the deck's own size of 1280 by 720.
    emptied.slides.clear();
    bundle::AssetStore assets;
    assets.insert("assets/photo.png", {1, 2, 3});
    state.replace_document(emptied, assets, "/tmp/vide.deck");

    ASSERT_EQ(state.deck.slides.size(), 1u);
    EXPECT_EQ(state.deck.slides[0].size, (model::Size{1280, 720}));
    EXPECT_EQ(state.deck.title, "Vide");
    EXPECT_EQ(state.assets, assets);
    EXPECT_EQ(state.path, std::filesystem::path("/tmp/vide.deck"));
    EXPECT_EQ(state.history, history::History{});
    EXPECT_FALSE(state.text_edit.has_value());
    EXPECT_TRUE(state.drag.is_none());
    EXPECT_TRUE(state.selection.empty());
    EXPECT_TRUE(state.guides.empty());
    EXPECT_EQ(state.current_slide, 0u);
    EXPECT_EQ(state.revision, 42u);
    EXPECT_FALSE(state.text_drag);
    EXPECT_FALSE(state.slide_list_focus);
    EXPECT_EQ(state.window_title(), "vide.deck - Slide 1/1");

    // The slide given is one the operations work on.
    state.add_slide();
    // The deck goes from one slide to two and back to one; without the added slide this deletion
    // would do nothing.
    state.delete_current_slide();
    EXPECT_EQ(state.deck.slides.size(), 1u);
}

// The default state is usable at once: it has one slide for index 0 to refer to, no path, no
// history and no gesture under way.
TEST(EditorDocument, ANewEditorHoldsAnUntitledDeckOfOneSlide) {
    const EditorState state;
    EXPECT_EQ(state.deck.title, "Sans titre");
    EXPECT_EQ(state.deck.slides.size(), 1u);
    EXPECT_EQ(state.history, history::History{});
    EXPECT_EQ(state.history.saved_depth, 0u);
    EXPECT_TRUE(state.is_idle());
    EXPECT_EQ(state.path, std::nullopt);
    EXPECT_TRUE(state.assets.empty());
    EXPECT_EQ(state.current_slide, 0u);
    EXPECT_EQ(state.revision, 0u);
    EXPECT_FALSE(state.text_drag || state.slide_list_focus);
}

// With one slide, 1 is the first index out of range. EXPECT_DEATH runs the call in a child
// process, so the test program itself goes on, and it also requires "current slide" in the error
// output.
TEST(EditorDocumentDeathTest, ACurrentSlideBeyondTheDeckStopsTheProgram) {
    EditorState state;
    state.current_slide = 1;
    EXPECT_DEATH(state.current(), "current slide");
}

}  // namespace
}  // namespace brivane::editor
