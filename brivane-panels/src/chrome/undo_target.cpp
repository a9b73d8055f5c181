/*
 * Decides whether an undo or redo goes to the open text field, to the document or nowhere, without
 * taking the step. field_of picks the one open field by a fixed priority, and open_field hands the
 * same choice to callers. Both targets ask that field first, then stop if the chart data panel is
 * open, and only then look at the document's history.
 */
#include "brivane-panels/src/chrome/undo_target.hpp"

#include <variant>

namespace brivane::panels::chrome {
namespace {

using Kind = OpenField::Kind;

// A box typed into since its insertion holds that step in a transaction.
bool holding(const editor::EditorState& editor) {
    return std::holds_alternative<history::HoldingTransaction>(editor.history.transaction);
}

// The session stays owned by the chrome or the editor, so the pointer in the result lasts only as
// long as that field is open. The cast lets the const targets and the mutable open_field share one
// lookup; the targets only read through it.
std::optional<OpenField> field_of(const Chrome& chrome, const editor::EditorState& editor) {
    const auto open = [](const ui::text_edit::TextEditSession& session, Kind kind) {
        return OpenField{const_cast<ui::text_edit::TextEditSession*>(&session), kind};
    };
    const inspector::Inspector& inspector = chrome.inspector;
    if (inspector.font_picker) return open(inspector.font_picker->filter_field, Kind::FontFilter);
    if (inspector.color_picker) return open(inspector.color_picker->hex_field, Kind::HexField);
    if (chrome.chart_data) {
        const auto& editing = chrome.chart_data->grid.editing;
        // Returning here keeps the notes and the slide text from being found behind the panel.
        if (!editing) return std::nullopt;
        return open(editing->session, Kind::DataCell);
    }
    if (inspector.notes_editor) return open(*inspector.notes_editor, Kind::Notes);
    if (editor.text_edit) return open(*editor.text_edit, Kind::SlideText);
    return std::nullopt;
}

}  // namespace

std::optional<OpenField> open_field(Chrome& chrome, editor::EditorState& editor) { return field_of(chrome, editor); }

StepTarget undo_target(const Chrome& chrome, const editor::EditorState& editor) {
    const std::optional<OpenField> field = field_of(chrome, editor);
    if (field && field->session->editor.can_undo()) return StepTarget::Field;
    if (chrome.chart_data_open()) return StepTarget::Nowhere;
    const bool committed_edit = field && field->edits_document() && field->session->changed();
    // Any one of the three is enough: with an empty stack, changed notes still give undo a
    // document step.
    const bool document_step = !editor.history.undo_stack.empty() || holding(editor) || committed_edit;
    return document_step ? StepTarget::Document : StepTarget::Nowhere;
}

StepTarget redo_target(const Chrome& chrome, const editor::EditorState& editor) {
    const std::optional<OpenField> field = field_of(chrome, editor);
    if (field && field->session->editor.can_redo()) return StepTarget::Field;
    if (chrome.chart_data_open()) return StepTarget::Nowhere;
    const bool clears_redo = field && field->edits_document() && field->session->changed();
    // An open transaction counts as a step for undo but rules out a redo, even when the redo stack
    // has entries.
    const bool document_step = !editor.history.redo_stack.empty() && !holding(editor) && !clears_redo;
    return document_step ? StepTarget::Document : StepTarget::Nowhere;
}

}  // namespace brivane::panels::chrome
