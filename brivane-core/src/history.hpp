#pragma once
// The undo history of one document: the inverses of applied commands, the open
// transaction that turns a pointer drag into one undo step, and the undo depth at
// which the document was last saved. It changes the deck only by applying the
// commands it holds.

#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <variant>
#include <vector>

#include "brivane-core/src/command/command.hpp"
#include "brivane-core/src/model/deck.hpp"

namespace brivane::history {

struct NoTransaction {
    bool operator==(const NoTransaction&) const = default;
};

// Opened, nothing recorded yet; leaves no trace when closed.
struct OpenTransaction {
    bool operator==(const OpenTransaction&) const = default;
};

// Opened, holding the inverse of its first change (with the offsets of later moves
// of the same element added in).
struct HoldingTransaction {
    command::Command inverse;

    bool operator==(const HoldingTransaction&) const = default;
};

using Transaction = std::variant<NoTransaction, OpenTransaction, HoldingTransaction>;

struct History {
    std::vector<command::Command> undo_stack;  // the top is the back
    std::vector<command::Command> redo_stack;  // the top is the back
    Transaction transaction;
    // The undo depth when the document was last saved; none once that state can no
    // longer be reached. A new or newly opened document counts as saved.
    std::optional<std::uint64_t> saved_depth = 0;

    // Records the inverse returned by an accepted Command::apply. Outside a
    // transaction it goes on the undo stack and empties the redo stack; inside one
    // only the first is held, and later moves of that same element add into it.
    void push_applied(command::Command inverse);

    // Commits any open transaction, then opens one holding nothing.
    void begin_transaction();
    // Closes the transaction; a held inverse becomes one undo entry.
    void commit();
    // Closes the transaction and applies the held inverse to roll its changes back;
    // both stacks stay as they are. The error is that of the rollback.
    std::optional<command::CommandError> cancel_transaction(model::Deck& deck);

    // Commit, then apply the top undo entry and move its inverse to the redo stack.
    // False when there is nothing to undo. A command that fails stays on top of its
    // stack and the deck is unchanged.
    std::expected<bool, command::CommandError> undo(model::Deck& deck);
    // The mirror of undo; the rest of the redo stack and the saved depth stay.
    std::expected<bool, command::CommandError> redo(model::Deck& deck);

    // The undo depth, a transaction holding a change counted as the step it
    // becomes when committed.
    std::size_t depth() const;

    // Commit, then remember the current undo depth as the saved state.
    void mark_saved();
    // Whether the deck differs from its saved state: an inverse is held, or the
    // undo depth is not the saved one.
    bool is_modified() const;

    bool operator==(const History&) const = default;

private:
    // Outside a transaction: drop a saved state that lay on the redo side, empty
    // the redo stack, push the inverse.
    void record(command::Command inverse);
};

}  // namespace brivane::history
