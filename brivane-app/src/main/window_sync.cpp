// What the main window is told besides its pixels: the title with its edited
// marker and the input method's permission, which the window hears of only
// when they change, and the input method's candidate area, given every redraw.

#include <utility>

#include "brivane-app/src/main/app.hpp"
#include "brivane-app/src/main/ime_area.hpp"

namespace brivane::app {

void App::sync_title() {
    std::string title = editor.window_title();
    if (title == title_cache) return;
    if (main_window) {
        backend.set_title(main_window->window, title);
        backend.set_edited(main_window->window, editor.history.is_modified());
    }
    title_cache = std::move(title);
}

void App::sync_ime() {
    const bool allowed = text_field_open();
    if (allowed == ime_allowed) return;
    if (main_window) backend.set_ime_allowed(main_window->window, allowed);
    ime_allowed = allowed;
}

// The candidates go at the caret (or the composition's cursor) of the slide
// text session; without a session on the current slide there is nothing to place.
void App::update_ime_area(const editor::viewport::Viewport& view) {
    const std::optional<model::Transform> frame = editor.edited_frame();
    if (!frame) return;
    const Rect caret = editor.text_edit->editor.ime_cursor_rect(text_cx);
    if (!main_window) return;
    backend.set_ime_cursor_area(main_window->window, ime_cursor_area(view, {frame->x, frame->y}, {caret.x, caret.y},
                                                                     {caret.x + caret.w, caret.y + caret.h}));
}

}  // namespace brivane::app
