// The one way changes reach the deck, and the way back through the history.

#include <algorithm>

#include "brivane-editor/src/editor_state.hpp"

namespace brivane::editor {

bool EditorState::apply(command::Command command) { return record(command::Command::apply(command, deck)); }

bool EditorState::record(std::expected<command::Command, command::CommandError> inverse) {
    // A refused command changed nothing, but still counts: callers never see why.
    ++revision;
    if (!inverse) return false;
    history.push_applied(std::move(*inverse));
    return true;
}

// The menu's and the pill's undo and redo alike: what was typed lands first,
// and is then the step they take back.
void EditorState::undo(render::TextContext& cx) {
    commit_text_edit(cx);
    step_history(&history::History::undo);
}

void EditorState::redo(render::TextContext& cx) {
    commit_text_edit(cx);
    step_history(&history::History::redo);
}

void EditorState::step_history(std::expected<bool, command::CommandError> (history::History::*step)(model::Deck&)) {
    if (!is_idle()) return;
    ++revision;
    // A step that fails stays on its stack and leaves the deck as it was.
    if (!(history.*step)(deck)) return;
    // The step may have removed slides or elements: what pointed at them goes.
    current_slide = std::min(current_slide, deck.slides.size() - 1);
    std::erase_if(selection, [&](const model::ElementId& id) { return !index_on_current(id); });
    guides.clear();
}

}  // namespace brivane::editor
