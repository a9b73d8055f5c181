// Undo and redo from the menu, its shortcuts and the pill while a text field
// is open: they take back the field's own typing first, and the field stays
// open; the document's step comes only once the field has none left.

#include <cstddef>
#include <optional>

#include "brivane-app/src/main/input/input_router.hpp"
#include "brivane-app/src/main/present/presenter.hpp"
#include "brivane-panels/src/chrome/undo_target.hpp"

namespace brivane::app {

using panels::chrome::StepTarget;

bool InputRouter::step_open_field(bool redo) {
    if (presenter.session()) return false;
    const std::optional<panels::chrome::OpenField> field = panels::chrome::open_field(chrome, editor);
    if (!field) return false;
    switch (redo ? panels::chrome::redo_target(chrome, editor) : panels::chrome::undo_target(chrome, editor)) {
    case StepTarget::Field:
        if (redo) {
            field->session->editor.redo();
        } else {
            field->session->editor.undo();
        }
        reset_blink();
        return true;
    case StepTarget::Document:
        // A picker edits no document: its field ends as the picker closes.
        chrome.inspector.close_font_picker();
        chrome.inspector.close_color_picker();
        if (!redo) take_back_landed(*field);
        return false;
    case StepTarget::Nowhere:
        return true;
    }
    return true;
}

void InputRouter::take_back_landed(const panels::chrome::OpenField& field) {
    const std::optional<std::size_t> began = field.session->landed_since;
    if (!began) return;
    // Back at its start, the field holds the text the document had there.
    if (field.kind == panels::chrome::OpenField::Kind::Notes) {
        chrome.inspector.notes_editor.reset();
    } else {
        editor.text_edit.reset();
        editor.text_drag = false;
    }
    for (std::size_t steps = editor.history.undo_stack.size(); steps > *began; --steps) editor.undo(text_cx);
}

}  // namespace brivane::app
