// Moving between slides, adding and removing them, and their speaker notes.

#include <algorithm>

#include "brivane-editor/src/editor_state.hpp"

namespace brivane::editor {

void EditorState::go_to_slide(std::size_t index) {
    if (index == current_slide) return;
    current_slide = index;
    selection.clear();
    guides.clear();
}

void EditorState::next_slide() {
    if (!is_idle()) return;
    go_to_slide(std::min(current_slide + 1, deck.slides.size() - 1));
}

void EditorState::prev_slide() {
    if (!is_idle()) return;
    go_to_slide(current_slide == 0 ? 0 : current_slide - 1);
}

void EditorState::add_slide() {
    if (!is_idle()) return;
    const std::size_t at = current_slide + 1;
    apply(command::InsertSlide{model::Slide::empty(deck.size.w, deck.size.h), at});
    current_slide = at;
    selection.clear();
    guides.clear();
    slide_list_focus = true;
}

void EditorState::delete_current_slide() {
    // The deck never loses its last slide.
    if (!is_idle() || deck.slides.size() < 2) return;
    apply(command::RemoveSlide{current().id});
    current_slide = std::min(current_slide, deck.slides.size() - 1);
    selection.clear();
    guides.clear();
    slide_list_focus = true;
}

void EditorState::delete_key() {
    if (!slide_list_focus || !selection.empty()) {
        delete_selection();
        return;
    }
    // The focus stays: pressing again removes the next slide, down to the last one.
    delete_current_slide();
}

void EditorState::set_notes(std::optional<std::string> notes) {
    if (!is_idle()) return;
    const model::Slide& slide = current();
    if (notes == slide.notes) return;
    apply(command::SetNotes{slide.id, std::move(notes)});
}

}  // namespace brivane::editor
