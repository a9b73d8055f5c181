/*
 * Keeps two stacks of text changes and merges a new change into the newest one when both read as
 * one continuous edit. Recording empties the redo stack, then joins or pushes; undoing and redoing
 * move a step between the stacks and return a copy of it.
 */
#include "brivane-ui/src/text_edit/typing_history.hpp"

#include <string_view>
#include <utility>

namespace brivane::ui::text_edit {
namespace {

bool is_space(char c) { return c == ' ' || c == '\n' || c == '\t'; }

// Whether `next` carries `last` on as one step, and joins it there.
bool join(TextChange& last, TextChange& next) {
    using Kind = TextChange::Kind;
    if (last.kind != next.kind) return false;
    switch (next.kind) {
    case Kind::Typed: {
        // Typing over a selection takes text out, so it starts a step. Otherwise it must begin
        // where the last insertion ended: after "ab" at 4, only typing at 6 joins.
        if (!next.removed.empty() || next.at != last.at + last.inserted.size()) return false;
        // A word typed with the spaces after it is one step: the next word is the next.
        const bool word_begins = !last.inserted.empty() && is_space(last.inserted.back()) &&
                                 !next.inserted.empty() && !is_space(next.inserted.front());
        if (word_begins) return false;
        last.inserted += next.inserted;
        break;
    }
    case Kind::DeletedBackward:
        // Backspace moves left: "c" removed at 2, then "b" at 1, ends at 2 and becomes "bc" at 1.
        if (!last.inserted.empty() || next.at + next.removed.size() != last.at) return false;
        last.at = next.at;
        last.removed = std::move(next.removed) + last.removed;
        break;
    case Kind::DeletedForward:
        if (!last.inserted.empty() || next.at != last.at) return false;
        last.removed += next.removed;
        break;
    case Kind::Composed:
        return false;
    }
    // The joined step keeps its first `before`, so it spans the whole run.
    last.after = next.after;
    return true;
}

}  // namespace

void TypingHistory::record(TextChange change, bool continues) {
    redo_.clear();
    if (continues && !undo_.empty() && join(undo_.back(), change)) return;
    undo_.push_back(std::move(change));
}

std::optional<TextChange> TypingHistory::undo() {
    if (undo_.empty()) return std::nullopt;
    redo_.push_back(std::move(undo_.back()));
    undo_.pop_back();
    return redo_.back();
}

std::optional<TextChange> TypingHistory::redo() {
    if (redo_.empty()) return std::nullopt;
    undo_.push_back(std::move(redo_.back()));
    redo_.pop_back();
    return undo_.back();
}

}  // namespace brivane::ui::text_edit
