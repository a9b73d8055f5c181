#include "brivane-app/src/main/workspace.hpp"

#include <string>
#include <utility>

namespace brivane::app {

bool text_field_open(const editor::EditorState& editor, const panels::chrome::Chrome& chrome) {
    const panels::inspector::Inspector& inspector = chrome.inspector;
    return editor.text_edit || chrome.chart_data_open() || inspector.color_picker_open() ||
           inspector.font_picker_open() || inspector.notes_open();
}

void commit_notes_edit(panels::chrome::Chrome& chrome, editor::EditorState& editor) {
    std::optional<std::string> notes = chrome.inspector.take_notes();
    if (!notes) return;
    if (notes->empty()) notes.reset();
    editor.set_notes(std::move(notes));
}

}  // namespace brivane::app
