#pragma once
// A text field's own undo and redo, in the steps a person takes back: a word
// typed with the spaces after it, a run of deletions, one text composed by the
// input method. Changes are kept as what was taken out and put in at a place,
// never as copies of the whole text.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "brivane-ui/src/text_edit/selection.hpp"

namespace brivane::ui::text_edit {

// One change of a field's text: `removed` taken out at byte `at` and
// `inserted` put in its place, with the selection before and after it.
struct TextChange {
    enum class Kind : std::uint8_t {
        Typed,            // typed keys, replacing the selection
        DeletedBackward,  // Backspace
        DeletedForward,   // Delete
        Composed,         // the input method's committed text
    };

    Kind kind = Kind::Typed;
    std::size_t at = 0;
    std::string removed;
    std::string inserted;
    Selection before;
    Selection after;

    bool operator==(const TextChange&) const = default;
};

class TypingHistory {
public:
    // Records a change made to the text, which empties the redo side. It joins
    // the last step when `continues` (nothing but this change happened to the
    // field since that step) and it carries that step on: typing on at its
    // end, unless a word begins after a space; Backspace on before it; Delete
    // on at its place. A composed text is a step of its own.
    void record(TextChange change, bool continues);

    bool can_undo() const { return !undo_.empty(); }
    bool can_redo() const { return !redo_.empty(); }
    // The step to take back (its inverse is for the caller to apply); it moves
    // to the redo side. None when there is nothing to undo.
    std::optional<TextChange> undo();
    // The step to make again; it moves back to the undo side.
    std::optional<TextChange> redo();

    bool operator==(const TypingHistory&) const = default;

private:
    std::vector<TextChange> undo_;  // the top is the back
    std::vector<TextChange> redo_;  // the top is the back
};

}  // namespace brivane::ui::text_edit
