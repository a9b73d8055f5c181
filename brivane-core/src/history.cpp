/*
 * Keeps undo and redo as two stacks of inverse commands. Applying the top of one yields the
 * command that goes onto the other, so a step can travel back and forth. During a transaction the
 * first inverse is held outside both stacks, and it reaches the undo stack only through commit.
 * Undo, redo, marking as saved and opening a transaction therefore commit first.
 */
#include "brivane-core/src/history.hpp"

#include <utility>

namespace brivane::history {
namespace {

using command::Command;

// Applies the top of `from` and pushes what the application returns onto `to`.
std::expected<bool, command::CommandError> replay_top(std::vector<Command>& from, std::vector<Command>& to,
                                                      model::Deck& deck) {
    if (from.empty()) return false;
    Command taken = std::move(from.back());
    from.pop_back();
    auto inverse = Command::apply(taken, deck);
    if (!inverse) {
        // Put back on top, so a failed step leaves both stacks in their earlier order and can be
        // tried again.
        from.push_back(std::move(taken));
        return std::unexpected(std::move(inverse.error()));
    }
    to.push_back(std::move(*inverse));
    return true;
}

// Whether `later` is a further step of the move that `held` undoes: then its
// offsets are added into `held`.
bool merge_move(Command& held, const Command& later) {
    auto* held_move = std::get_if<command::MoveElement>(&held);
    auto* later_move = std::get_if<command::MoveElement>(&later);
    if (!held_move || !later_move) return false;
    if (held_move->slide != later_move->slide || held_move->element != later_move->element) return false;
    // Inverses of -3 and -4 add up to -7, which takes the element back to its start in one step.
    held_move->dx += later_move->dx;
    held_move->dy += later_move->dy;
    return true;
}

}  // namespace

void History::record(Command inverse) {
    // Must come before the push. With 3 saved and two steps undone, two new changes would bring
    // the depth back to 3 and pass for the saved state.
    if (saved_depth && *saved_depth > undo_stack.size()) saved_depth.reset();
    redo_stack.clear();
    undo_stack.push_back(std::move(inverse));
}

void History::push_applied(Command inverse) {
    if (std::holds_alternative<NoTransaction>(transaction)) {
        record(std::move(inverse));
    } else if (std::holds_alternative<OpenTransaction>(transaction)) {
        transaction = HoldingTransaction{std::move(inverse)};
    } else {
        // Any other later change is dropped: the held inverse undoes the first.
        merge_move(std::get<HoldingTransaction>(transaction).inverse, inverse);
    }
}

void History::begin_transaction() {
    commit();
    transaction = OpenTransaction{};
}

void History::commit() {
    // The transaction is already closed when the held inverse is recorded, so a second commit does
    // nothing.
    Transaction closed = std::exchange(transaction, NoTransaction{});
    if (auto* holding = std::get_if<HoldingTransaction>(&closed)) record(std::move(holding->inverse));
}

std::optional<command::CommandError> History::cancel_transaction(model::Deck& deck) {
    Transaction closed = std::exchange(transaction, NoTransaction{});
    auto* holding = std::get_if<HoldingTransaction>(&closed);
    if (!holding) return std::nullopt;
    // The inverse returned by the rollback is not kept, so a cancelled change cannot be redone.
    auto rolled_back = Command::apply(holding->inverse, deck);
    if (!rolled_back) return std::move(rolled_back.error());
    return std::nullopt;
}

std::expected<bool, command::CommandError> History::undo(model::Deck& deck) {
    commit();
    return replay_top(undo_stack, redo_stack, deck);
}

std::expected<bool, command::CommandError> History::redo(model::Deck& deck) {
    // A held change committed here empties the redo stack, and the call then returns false.
    commit();
    return replay_top(redo_stack, undo_stack, deck);
}

std::size_t History::depth() const {
    return undo_stack.size() + (std::holds_alternative<HoldingTransaction>(transaction) ? 1 : 0);
}

void History::mark_saved() {
    commit();
    saved_depth = undo_stack.size();
}

bool History::is_modified() const {
    if (std::holds_alternative<HoldingTransaction>(transaction)) return true;
    // An empty saved_depth differs from every depth, so the deck then counts as modified until
    // mark_saved.
    return saved_depth != undo_stack.size();
}

}  // namespace brivane::history
