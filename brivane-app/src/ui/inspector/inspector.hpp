#pragma once
// The inspector module: the property panel at the right of the window, with
// its colour and font pickers and the speaker-notes field.

#include <optional>
#include <string>
#include <utility>

namespace brivane::app::ui::inspector {

// Stands in for the inspector until the panel arrives, with only what the
// application asks of it.
struct Inspector {
    // No picker and no notes field open.
    static Inspector make() { return Inspector{}; }

    bool color_picker_open() const { return color_picker; }
    bool font_picker_open() const { return font_picker; }
    // The chrome closes a picker on a press outside it.
    void close_color_picker() { color_picker = false; }
    void close_font_picker() { font_picker = false; }
    // The speaker-notes field is being edited.
    bool notes_open() const { return notes.has_value(); }

    // Closes the notes field and gives its text; none when it was not open.
    std::optional<std::string> take_notes() { return std::exchange(notes, std::nullopt); }

    bool color_picker = false;
    bool font_picker = false;
    // The text of the open notes field.
    std::optional<std::string> notes;
};

}  // namespace brivane::app::ui::inspector
