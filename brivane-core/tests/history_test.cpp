/*
 * Replays scripted edits on a History and a Deck, then compares both with the state each script
 * expects. A script is a list of small operation structs held in a variant; run turns each into
 * calls on the history, and Apply also changes the deck itself and hands over the inverse. Since
 * commands carry their own inverses, the expected stacks are written as commands too. The single
 * test gives every script a new fixture deck and a new history, so scripts share no state and
 * their order does not matter.
 */
#include "brivane-core/src/history.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-core/tests/command_test_support.hpp"

namespace brivane::history {
namespace {

using command::Command;
using command::CommandError;
using command::MoveElement;
using command::SetTitle;
using command::SetTransform;
using model::Deck;
using test::element_id;
using test::slide_id;

// What a script does, in order.
struct Apply {  // apply, then record the inverse as the editor does
    Command command;
};
struct Undo {
    // The value is true when a command was reverted and false when the undo stack was empty. A
    // command that fails gives the error instead and stays on its stack, so a second Undo reports
    // the same error again.
    std::expected<bool, CommandError> result = true;
};
struct Redo {
    std::expected<bool, CommandError> result = true;
};
struct Save {};
// Beginning while a transaction is open commits the open one first, so two Begins in a row do not
// nest.
struct Begin {};
struct Commit {};
struct Cancel {
    // Empty means no error, which covers both a rollback that worked and a cancel with nothing
    // held. A failed rollback reports its error here, yet the transaction still ends.
    std::optional<CommandError> result;
};
struct Outside {  // a change the history does not see
    void (*change)(Deck&);
};
using Op = std::variant<Apply, Undo, Redo, Save, Begin, Commit, Cancel, Outside>;

// Returns void because ASSERT_TRUE leaves the function with a plain return. That ends this one
// operation only; the caller's loop carries on with the rest of the script.
void run(const Op& op, History& history, Deck& deck) {
    if (auto* apply = std::get_if<Apply>(&op)) {
        auto inverse = Command::apply(apply->command, deck);
        ASSERT_TRUE(inverse.has_value());
        // The history receives the inverse, not the command. Outside a transaction it goes on the
        // undo stack and empties the redo stack; inside one it is held or merged, and both stacks
        // wait for the commit.
        history.push_applied(std::move(*inverse));
    } else if (auto* undo = std::get_if<Undo>(&op)) {
        EXPECT_EQ(history.undo(deck), undo->result);
    } else if (auto* redo = std::get_if<Redo>(&op)) {
        EXPECT_EQ(history.redo(deck), redo->result);
    } else if (std::holds_alternative<Save>(op)) {
        history.mark_saved();
    } else if (std::holds_alternative<Begin>(op)) {
        history.begin_transaction();
    } else if (std::holds_alternative<Commit>(op)) {
        history.commit();
    } else if (auto* cancel = std::get_if<Cancel>(&op)) {
        EXPECT_EQ(history.cancel_transaction(deck), cancel->result);
    } else {
        // Outside is the one alternative left here. An operation added to Op without a branch
        // above would make std::get throw std::bad_variant_access.
        std::get<Outside>(op).change(deck);
    }
}

const model::SlideId A = slide_id('A');
const model::SlideId B = slide_id('B');
const model::ElementId a = element_id('a');
const model::ElementId b = element_id('b');
const model::ElementId c = element_id('c');
// Must equal the frame the fixture gives element a, because undoing a resize is expected to
// restore exactly this.
const model::Transform a_frame{100, 100, 400, 200, 0};

// Moves are relative, so their inverses add up: (5, 0) then (3, 2) are held as (-8, -2), and the
// element ends at 108, 102.
Command move_a(double dx, double dy) { return MoveElement{A, a, dx, dy}; }
// A resize sets the whole frame, so its inverse is the whole earlier frame. Over several steps the
// first inverse is enough, and later ones must not replace it.
Command resize_a(double w) { return SetTransform{A, a, {100, 100, w, 200, 0}}; }

struct Script {
    const char* name;
    std::vector<Op> ops;
    // Inverses, oldest first, with the next one to undo at the back. After titles A and C this is
    // to_bilan, to_a.
    std::vector<Command> undo_stack;
    // The next command to redo is at the back. Undoing C and then A leaves to_c, to_a, so A comes
    // back first.
    std::vector<Command> redo_stack;
    // The undo stack's size at the last save, 0 for a new history. It is empty once that state
    // can't be reached: save at depth 2, undo twice, apply C, and the two redo steps that led back
    // are gone.
    std::optional<std::uint64_t> saved_depth;
    // What the history reports, not whether the deck differs: after an Outside change it can be
    // false although the deck has changed.
    bool modified = false;
    void (*change)(Deck&) = nullptr;  // the deck's expected change from the fixture
    Transaction transaction = NoTransaction{};
};

// Title changes; the fixture is titled "Bilan".
const Command to_a = SetTitle{"A"};
const Command to_b = SetTitle{"B"};
const Command to_c = SetTitle{"C"};
const Command to_bilan = SetTitle{"Bilan"};

void title_a(Deck& d) { d.title = "A"; }
void title_b(Deck& d) { d.title = "B"; }
void title_c(Deck& d) { d.title = "C"; }
// Relies on B being the fixture's last slide. Commands aimed at B then fail with b_missing.
void remove_b(Deck& d) { d.slides.pop_back(); }
void a_moved_by_5(Deck& d) { d.slides[0].elements[0].transform.x = 105; }
const std::unexpected<CommandError> b_missing{command::SlideNotFound{B}};
const Command notes_x = command::SetNotes{B, "x"};

// Expected values are the state after the last operation only, so a step in the middle is checked
// by a script that stops there. Undo, redo, begin and save all commit an open transaction first.
// With title A undone and a move held, Redo therefore pushes the move's inverse, which empties the
// redo stack, and reports false.
std::vector<Script> scripts() {
    return {
        {.name = "a new command empties the redo stack",
         .ops = {Apply{to_a}, Apply{to_b}, Undo{}, Apply{to_c}},
         .undo_stack = {to_bilan, to_a},
         .redo_stack = {},
         .saved_depth = 0,
         .modified = true,
         .change = title_c},
        {.name = "then undo reverts C, then A",
         .ops = {Apply{to_a}, Apply{to_b}, Undo{}, Apply{to_c}, Undo{}, Undo{}, Undo{false}},
         .undo_stack = {},
         .redo_stack = {to_c, to_a},
         .saved_depth = 0,
         .modified = false},
        {.name = "undo below the saved depth is a change",
         .ops = {Apply{to_a}, Apply{to_b}, Save{}, Undo{}},
         .undo_stack = {to_bilan},
         .redo_stack = {to_b},
         .saved_depth = 2,
         .modified = true,
         .change = title_a},
        {.name = "redo back to the saved depth is saved",
         .ops = {Apply{to_a}, Apply{to_b}, Save{}, Undo{}, Redo{}},
         .undo_stack = {to_bilan, to_a},
         .redo_stack = {},
         .saved_depth = 2,
         .modified = false,
         .change = title_b},
        {.name = "a command below the saved depth loses the saved state for good",
         .ops = {Apply{to_a}, Apply{to_b}, Save{}, Undo{}, Undo{}, Apply{to_c}, Undo{}},
         .undo_stack = {},
         .redo_stack = {to_c},
         .saved_depth = std::nullopt,
         .modified = true},
        {.name = "a command above the saved depth keeps it",
         .ops = {Apply{to_a}, Apply{to_b}, Save{}, Apply{to_c}, Undo{}},
         .undo_stack = {to_bilan, to_a},
         .redo_stack = {to_c},
         .saved_depth = 2,
         .modified = false,
         .change = title_b},
        {.name = "moves of one element in a transaction add up",
         .ops = {Begin{}, Apply{move_a(5, 0)}, Apply{move_a(3, 2)}, Commit{}},
         .undo_stack = {move_a(-8, -2)},
         .redo_stack = {},
         .saved_depth = 0,
         .modified = true,
         .change = [](Deck& d) { d.slides[0].elements[0].transform = {108, 102, 400, 200, 0}; }},
        {.name = "a move of another element is not held",
         .ops = {Begin{}, Apply{move_a(5, 0)}, Apply{MoveElement{A, b, 1, 1}}, Apply{MoveElement{B, c, 1, 1}},
                 Commit{}},
         .undo_stack = {move_a(-5, 0)},
         .redo_stack = {},
         .saved_depth = 0,
         .modified = true,
         .change =
             [](Deck& d) {
                 // All three moves reach the deck, but only the inverse of the first is held, as
                 // the later ones concern other elements.
                 a_moved_by_5(d);
                 // The fixture places b at 600, 300; the move adds 1 to each and leaves size and
                 // rotation as they were.
                 d.slides[0].elements[1].transform = {601, 301, 200, 200, 45};
                 d.slides[1].elements[0].transform = {1, 1, 960, 540, 0};
             }},
        {.name = "resize steps hold the frame from before the drag",
         .ops = {Begin{}, Apply{resize_a(410)}, Apply{resize_a(420)}, Apply{resize_a(430)}, Commit{}},
         .undo_stack = {SetTransform{A, a, a_frame}},
         .redo_stack = {},
         .saved_depth = 0,
         .modified = true,
         .change = [](Deck& d) { d.slides[0].elements[0].transform.w = 430; }},
        {.name = "cancel rolls back and leaves both stacks alone",
         .ops = {Apply{to_a}, Apply{to_b}, Undo{}, Begin{}, Apply{move_a(5, 0)}, Apply{move_a(3, 2)},
                 Cancel{}},
         .undo_stack = {to_bilan},
         .redo_stack = {to_b},
         .saved_depth = 0,
         .modified = true,
         .change = title_a},
        {.name = "commit and cancel without anything held change nothing",
         .ops = {Apply{to_a}, Commit{}, Cancel{}, Begin{}, Commit{}, Begin{}, Cancel{}},
         .undo_stack = {to_bilan},
         .redo_stack = {},
         .saved_depth = 0,
         .modified = true,
         .change = title_a},
        {.name = "undo commits first and reverts exactly the held change",
         .ops = {Apply{to_a}, Begin{}, Apply{move_a(5, 0)}, Undo{}},
         .undo_stack = {to_bilan},
         .redo_stack = {move_a(5, 0)},
         .saved_depth = 0,
         .modified = true,
         .change = title_a},
        {.name = "redo commits first, which empties the redo stack",
         .ops = {Apply{to_a}, Undo{}, Begin{}, Apply{move_a(5, 0)}, Redo{false}},
         .undo_stack = {move_a(-5, 0)},
         .redo_stack = {},
         .saved_depth = 0,
         .modified = true,
         .change = a_moved_by_5},
        {.name = "begin commits first",
         .ops = {Begin{}, Apply{move_a(5, 0)}, Begin{}, Apply{MoveElement{A, b, 1, 0}}},
         .undo_stack = {move_a(-5, 0)},
         .redo_stack = {},
         .saved_depth = 0,
         .modified = true,
         .change =
             [](Deck& d) {
                 a_moved_by_5(d);
                 // The second Begin has already committed the move of a, so this move of b starts
                 // a new held inverse, (-1, 0), and is still open at the end.
                 d.slides[0].elements[1].transform.x = 601;
             },
         .transaction = HoldingTransaction{MoveElement{A, b, -1, 0}}},
        {.name = "save commits first",
         .ops = {Begin{}, Apply{move_a(5, 0)}, Save{}},
         .undo_stack = {move_a(-5, 0)},
         .redo_stack = {},
         .saved_depth = 1,
         .modified = false,
         .change = a_moved_by_5},
        {.name = "empty stacks: undo and redo report false",
         .ops = {Undo{false}, Redo{false}},
         .undo_stack = {},
         .redo_stack = {},
         .saved_depth = 0,
         .modified = false},
        {.name = "an open transaction holding nothing counts as saved",
         .ops = {Apply{to_a}, Save{}, Begin{}},
         .undo_stack = {to_bilan},
         .redo_stack = {},
         .saved_depth = 1,
         .modified = false,
         .change = title_a,
         .transaction = OpenTransaction{}},
        {.name = "a held inverse counts as a change even when it undoes nothing",
         .ops = {Begin{}, Apply{move_a(5, 0)}, Apply{move_a(-5, 0)}},
         .undo_stack = {},
         .redo_stack = {},
         .saved_depth = 0,
         .modified = true,
         .transaction = HoldingTransaction{move_a(0, 0)}},
        {.name = "a command that fails on undo stays on its stack",
         .ops = {Apply{notes_x}, Outside{remove_b}, Undo{b_missing}, Undo{b_missing}},
         .undo_stack = {command::SetNotes{B, "Parler lentement"}},
         .redo_stack = {},
         .saved_depth = 0,
         .modified = true,
         .change = remove_b},
        {.name = "a command that fails on redo stays on its stack",
         .ops = {Apply{notes_x}, Undo{}, Outside{remove_b}, Redo{b_missing}},
         .undo_stack = {},
         .redo_stack = {notes_x},
         .saved_depth = 0,
         .modified = false,
         .change = remove_b},
        {.name = "a rollback that fails still closes the transaction",
         .ops = {Begin{}, Apply{MoveElement{B, c, 5, 0}}, Outside{remove_b}, Cancel{command::SlideNotFound{B}}},
         .undo_stack = {},
         .redo_stack = {},
         .saved_depth = 0,
         .modified = false,
         .change = remove_b},
    };
}

TEST(History, Scripts) {
    for (const Script& script : scripts()) {
        // Names the script in each failure message, since all scripts run inside one test.
        SCOPED_TRACE(script.name);
        Deck deck = test::fixture_deck();
        History history;
        for (const Op& op : script.ops) run(op, history, deck);

        Deck expected = test::fixture_deck();
        // A script without a change function expects the deck to equal the untouched fixture.
        if (script.change) script.change(expected);
        EXPECT_EQ(test::deck_json(deck), test::deck_json(expected));
        EXPECT_EQ(history.undo_stack, script.undo_stack);
        EXPECT_EQ(history.redo_stack, script.redo_stack);
        EXPECT_EQ(history.saved_depth, script.saved_depth);
        EXPECT_EQ(history.is_modified(), script.modified);
        // Scripts that set no transaction expect it to be closed, so one left open by mistake
        // fails here.
        EXPECT_EQ(history.transaction, script.transaction);
    }
}

}  // namespace
}  // namespace brivane::history
