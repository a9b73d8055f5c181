// What the main window is told besides its pixels: the title with its edited
// marker, and the input method's permission and candidate area. The window
// hears only of changes.

#include <utility>

#include "brivane-app/src/main/app.hpp"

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

// The candidates go at the caret rectangle of the session's editing model
// (ime_cursor_area), which the slide text session brings; without a session on
// the current slide there is nothing to place.
void App::update_ime_area([[maybe_unused]] const viewport::Viewport& view) {}

}  // namespace brivane::app
