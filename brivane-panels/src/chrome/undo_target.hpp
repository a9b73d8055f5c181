#pragma once
// Where the menu's and the pill's undo and redo go: to the text field open for
// typing while it has a step of its own, else to the document's history.

#include <cstdint>
#include <optional>

#include "brivane-editor/src/editor_state.hpp"
#include "brivane-panels/src/chrome/chrome.hpp"
#include "brivane-ui/src/text_edit/text_edit_session.hpp"

namespace brivane::panels::chrome {

// The text field the keys go to, in their order: the font picker's filter,
// the colour picker's hex field, the data panel's open cell, the speaker
// notes, the slide text.
struct OpenField {
    enum class Kind : std::uint8_t { FontFilter, HexField, DataCell, Notes, SlideText };

    ui::text_edit::TextEditSession* session = nullptr;
    Kind kind = Kind::SlideText;

    // The notes and the slide text end as document changes; the others do not.
    bool edits_document() const { return kind == Kind::Notes || kind == Kind::SlideText; }
};

// None when no field is open, or when the data panel is open without a cell
// being edited (it takes the keys, and no other field then does).
std::optional<OpenField> open_field(Chrome& chrome, editor::EditorState& editor);

enum class StepTarget : std::uint8_t {
    Field,     // the field's own step; it stays open
    Document,  // the field ends, then the document's step
    Nowhere,   // nothing to take: the field stays as it is
};

// Undo: the field while it has a step to take back. Else the document while
// it has one (the field's edit, committed as it ends, counts), unless the data
// panel is open, which holds the document.
StepTarget undo_target(const Chrome& chrome, const editor::EditorState& editor);
// Redo: the field while it has a step to make again. Else the document while
// it has one that ending the field leaves: a changed notes or slide text
// would land as a new step and clear it.
StepTarget redo_target(const Chrome& chrome, const editor::EditorState& editor);

}  // namespace brivane::panels::chrome
