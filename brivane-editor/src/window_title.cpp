/*
 * Composes the window title from the document's name, a bullet when there are changes, and the
 * slide position, as in "Bilan • - Slide 1/3".
 */
#include <charconv>

#include "brivane-editor/src/editor_state.hpp"
#include "brivane-editor/src/file/display_text.hpp"

namespace brivane::editor {
namespace {

void append_count(std::string& out, std::size_t n) {
    // Room for the 20 digits of the largest 64-bit count, so to_chars cannot run out of space.
    char text[24];
    out.append(text, std::to_chars(text, text + sizeof text, n).ptr);
}

}  // namespace

std::string EditorState::document_name() const {
    // A path without a final name, such as one ending in a slash, falls back to the deck's title.
    return path && path->has_filename() ? file::display_text(path->filename()) : deck.title;
}

std::string EditorState::window_title(bool open_edit_changed) const {
    std::string title = document_name();
    if (history.is_modified() || open_edit_changed) title += " \u2022";
    title += " - Slide ";
    append_count(title, current_slide + 1);
    title += '/';
    append_count(title, deck.slides.size());
    return title;
}

}  // namespace brivane::editor
