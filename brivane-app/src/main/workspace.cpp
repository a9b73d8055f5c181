/*
 * Brings what open fields and panels hold into the document, and tells whether a field is open or
 * holds unsaved typing. Notes reach the slide in two ways: commit_notes_edit takes the text out of
 * the inspector, while land_notes_edit copies it and leaves the field in place. A chart waits in
 * pending_chart until apply_pending_chart hands it to the editor.
 */
#include "brivane-app/src/main/workspace.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

namespace brivane::app {

bool text_field_open(const editor::EditorState& editor, const panels::chrome::Chrome& chrome) {
    const panels::inspector::Inspector& inspector = chrome.inspector;
    return editor.text_edit || chrome.chart_data_open() || inspector.color_picker_open() ||
           inspector.font_picker_open() || inspector.notes_open();
}

void apply_pending_chart(panels::chrome::Chrome& chrome, editor::EditorState& editor) {
    // Emptied as it is read, so a second call finds nothing and the chart is applied once.
    if (std::optional<panels::chart_data::ChartEdit> edit = std::exchange(chrome.pending_chart, std::nullopt)) {
        editor.set_chart_payload(edit->element, std::move(edit->chart));
    }
}

bool unsaved_changes(const editor::EditorState& editor, const panels::chrome::Chrome& chrome) {
    const auto changed = [](const auto& field) { return field && field->changed(); };
    // The notes are stored whole, as the field holds them: compared with the slide's.
    const std::optional<ui::text_edit::TextEditSession>& notes = chrome.inspector.notes_editor;
    // Missing notes compare as empty text: an empty field on a slide without notes is no change.
    const bool notes_typed = notes && notes->text() != editor.current().notes.value_or("");
    return editor.history.is_modified() || changed(editor.text_edit) || notes_typed || changed(chrome.chart_data);
}

namespace {

// An empty text removes the slide's notes.
void store_notes(editor::EditorState& editor, std::string notes) {
    editor.set_notes(notes.empty() ? std::nullopt : std::optional(std::move(notes)));
}

}  // namespace

void commit_notes_edit(panels::chrome::Chrome& chrome, editor::EditorState& editor) {
    if (std::optional<std::string> notes = chrome.inspector.take_notes()) store_notes(editor, std::move(*notes));
}

void land_notes_edit(panels::chrome::Chrome& chrome, editor::EditorState& editor) {
    std::optional<ui::text_edit::TextEditSession>& field = chrome.inspector.notes_editor;
    if (!field) return;
    // Read before store_notes, whose edit can change the depth.
    const std::size_t typing_began = editor.history.depth();
    store_notes(editor, field->text());
    field->style.content = field->text();
    // Only the first landing counts: depths 4, then 6, leave 4.
    if (!field->landed_since) field->landed_since = typing_began;
}

}  // namespace brivane::app
