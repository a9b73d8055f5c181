// What the main window is told besides its pixels: the title with its edited
// marker, the input method's permission and the menu items greyed, which the
// window hears of only when they change, and the input method's candidate
// area, given every redraw.

#include <utility>

#include "brivane-app/src/main/windows/windows.hpp"
#include "brivane-app/src/main/windows/ime_area.hpp"

namespace brivane::app {

void Windows::sync_title() {
    const bool unsaved = unsaved_changes(editor, chrome);
    std::string title = editor.window_title(unsaved);
    if (title == title_) return;
    if (main_) {
        backend.set_title(main_->window, title);
        backend.set_edited(main_->window, unsaved);
    }
    title_ = std::move(title);
}

void Windows::sync_ime(bool field_open) {
    if (field_open == ime_allowed_) return;
    if (main_) backend.set_ime_allowed(main_->window, field_open);
    ime_allowed_ = field_open;
}

void Windows::sync_menu(const panels::chrome::Offered& offered) {
    if (!main_ || offered == menu_offered_) return;
    for (const panels::actions::Row& row : panels::actions::rows) {
        const std::size_t bit = std::size_t(row.action);
        if (row.id.empty() || offered[bit] == menu_offered_[bit]) continue;
        backend.set_menu_enabled(row.id, offered[bit]);
    }
    menu_offered_ = offered;
}

// The candidates go at the caret (or the composition's cursor) of the slide
// text session; without a session on the current slide there is nothing to place.
void Windows::update_ime_area(const editor::viewport::Viewport& view) {
    const std::optional<model::Transform> frame = editor.edited_frame();
    if (!frame) return;
    const Rect caret = editor.text_edit->editor.ime_cursor_rect(text_cx);
    if (!main_) return;
    backend.set_ime_cursor_area(main_->window, ime_cursor_area(view, {frame->x, frame->y}, {caret.x, caret.y},
                                                                     {caret.x + caret.w, caret.y + caret.h}));
}

}  // namespace brivane::app
