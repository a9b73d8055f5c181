#pragma once
// The keys and the input method's composition, which every text field of the
// editor answers the same way: caret moves, deletion, select all, typed and
// composed text.

#include <string>
#include <string_view>

#include "brivane-platform/src/events.hpp"
#include "brivane-platform/src/keys.hpp"
#include "brivane-render/src/scene/text_context.hpp"
#include "brivane-ui/src/text_edit/text_edit_session.hpp"

namespace brivane::app {

// `text` without its control characters (U+0000 to U+001F, U+007F to U+009F),
// which a field never takes from a key.
std::string without_controls(std::string_view text);

// Applies a key press to the field and tells whether it was a field key:
// Left, Right, Home, End (and Up, Down in a multi-line field), Shift
// extending the selection; Backspace and Delete; with Command only A, which
// selects all; typed text without Control, its control characters removed,
// in place of the selection (nothing when nothing is left).
bool field_key(ui::text_edit::TextEditSession& field, render::TextContext& cx, const platform::KeyEvent& key,
               platform::Modifiers modifiers, bool multi_line);

// Applies an input-method event to the field: a pre-edit text is shown in
// place of the selection (an empty one ends the composition), a commit types
// its text, the end of composition clears it; its start does nothing.
void field_ime(ui::text_edit::TextEditSession& field, render::TextContext& cx, const platform::Ime& ime);

}  // namespace brivane::app
