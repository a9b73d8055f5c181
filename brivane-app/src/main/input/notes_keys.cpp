// The keyboard and the input method while the speaker-notes field is open:
// the field keys over several lines, Enter a line break, Escape leaves the
// field with its text stored, as a press elsewhere does.

#include "brivane-app/src/main/input/input_router.hpp"
#include "brivane-app/src/main/input/field_keys.hpp"

namespace brivane::app {

void InputRouter::on_notes_key(const platform::KeyEvent& key) {
    std::optional<ui::text_edit::TextEditSession>& field = chrome.inspector.notes_editor;
    if (key.logical.is(platform::NamedKey::Escape)) return commit_notes_edit();
    if (key.logical.is(platform::NamedKey::Enter) && !modifiers.command) {
        field->editor.insert("\n");
        return;
    }
    field_key(*field, text_cx, key, modifiers, true);
}

void InputRouter::on_notes_ime(const platform::Ime& ime) { field_ime(*chrome.inspector.notes_editor, text_cx, ime); }

}  // namespace brivane::app
