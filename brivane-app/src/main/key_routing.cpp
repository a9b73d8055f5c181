// The main window's keys. A press goes to exactly one taker, the first that
// is open: the presentation, the template gallery, the font picker's filter,
// the colour picker's hex field, the chart data panel, the speaker notes, the
// slide text; else the Command keys, and last the canvas. A release takes
// nothing, but like a press it redraws both windows. The canvas keys wait
// while typing goes on into a field that closed under it.

#include <algorithm>
#include <array>
#include <chrono>
#include <string>
#include <utility>
#include <variant>

#include "brivane-app/src/main/input_router.hpp"
#include "brivane-app/src/main/presenter.hpp"
#include "brivane-app/src/main/windows.hpp"
#include "brivane-app/src/main/field_keys.hpp"
#include "brivane-core/src/overloaded.hpp"
#include "brivane-core/src/text/ascii_case.hpp"

namespace brivane::app {
namespace {

using platform::KeyEvent;
using platform::NamedKey;
using platform::PhysicalKey;

using panels::actions::Action;

// A key given with Command, and the action it gives: a named key, the
// character the key types, or the key's place on the keyboard.
struct CommandKey {
    std::variant<NamedKey, std::string_view, PhysicalKey> key;
    // Option must be held too.
    bool option = false;
    Action action;
};

// The first row that matches a key wins: the characters before the places,
// so that the zero key refits whatever it types ("à" on a French layout).
// Command+Up and Down without Option do nothing. The menu's accelerators
// never arrive here.
constexpr std::array<CommandKey, 11> command_keys{{
    {NamedKey::ArrowUp, true, Action::BringForward},
    {NamedKey::ArrowDown, true, Action::SendBackward},
    {"]", false, Action::BringForward},
    {"[", false, Action::SendBackward},
    {"+", false, Action::ZoomIn},
    {"=", false, Action::ZoomIn},
    {"-", false, Action::ZoomOut},
    {"0", false, Action::ZoomToFit},
    {PhysicalKey::Digit0, false, Action::ZoomToFit},
    {PhysicalKey::Numpad0, false, Action::ZoomToFit},
    {NamedKey::Enter, false, Action::PresentationToggle},
}};

bool matches(const CommandKey& row, const KeyEvent& key, const platform::Modifiers& modifiers) {
    if (row.option && !modifiers.option) return false;
    return std::visit(Overloaded{
                          [&](NamedKey named) { return key.logical.is(named); },
                          [&](std::string_view character) {
                              const std::string* c = key.logical.character();
                              return c && *c == character;
                          },
                          [&](PhysicalKey place) { return key.physical == place; },
                      },
                      row.key);
}

// The canvas's letters, compared with the key's text lower-cased (R inserts
// as r does).
struct CanvasLetter {
    std::string_view letter;
    Action action;
};
constexpr std::array<CanvasLetter, 4> canvas_letters{{
    {"r", Action::InsertRectangle},
    {"o", Action::InsertEllipse},
    {"l", Action::InsertLine},
    {"t", Action::InsertText},
}};

// Keys closer together than this are one burst of typing.
constexpr std::chrono::milliseconds typing_pause{1500};

}  // namespace

void InputRouter::on_key(const KeyEvent& key) {
    if (key.state == platform::PressState::Pressed) {
        const platform::Instant now = backend.now();
        if (last_key_press && now - *last_key_press > typing_pause) canvas_keys_held = false;
        last_key_press = now;
        // The user's own ways out of a field; Escape also gives the canvas its keys back.
        if (key.logical.is(NamedKey::Escape)) canvas_keys_held = false;
        if (key.logical.is(NamedKey::Escape) || key.logical.is(NamedKey::Enter)) field_left_by_user = true;
        route_key(key);
    }
    windows.request_redraw();
}

void InputRouter::end_event(bool field_open) {
    // A field that closed under the typing (an undo that emptied it, a save):
    // the keys that follow were meant for it.
    if (field_was_open && !field_open && !field_left_by_user) canvas_keys_held = true;
    field_was_open = field_open;
    field_left_by_user = false;
}

void InputRouter::route_key(const KeyEvent& key) {
    if (presenter.session()) return presenter.on_key(key, modifiers.command);
    if (gallery) return on_gallery_key(key);
    const panels::inspector::Inspector& inspector = chrome.inspector;
    if (inspector.font_picker_open()) {
        on_font_picker_key(key);
    } else if (inspector.color_picker_open()) {
        on_color_picker_key(key);
    } else if (chrome.chart_data_open()) {
        on_chart_data_key(key);
    } else if (inspector.notes_open()) {
        on_notes_key(key);
    } else if (editor.text_edit) {
        on_text_key(key);
    } else if (modifiers.command) {
        return on_command_key(key);
    } else {
        return on_canvas_key(key);
    }
    // A field took the key: its caret shows at once.
    reset_blink();
}

void InputRouter::on_gallery_key(const KeyEvent& key) {
    editor::gallery::GalleryState& open = *gallery;
    if (key.logical.is(NamedKey::ArrowUp)) {
        if (open.highlight > 0) --open.highlight;
    } else if (key.logical.is(NamedKey::ArrowDown)) {
        if (open.highlight + 1 < open.entries.size()) ++open.highlight;
    } else if (key.logical.is(NamedKey::Enter)) {
        editor::gallery::GalleryEntry chosen = std::move(open.entries[open.highlight]);
        gallery.reset();
        editor.insert_template_slide(chosen.pack, chosen.template_);
    } else if (key.logical.is(NamedKey::Escape)) {
        gallery.reset();
    }
}

void InputRouter::on_text_key(const KeyEvent& key) {
    if (key.logical.is(NamedKey::Escape)) return editor.escape(text_cx);
    if (key.logical.is(NamedKey::Enter) && !modifiers.command) {
        editor.text_edit->editor.insert("\n");
        return;
    }
    field_key(*editor.text_edit, text_cx, key, modifiers, true);
}

void InputRouter::on_command_key(const KeyEvent& key) {
    const auto row =
        std::ranges::find_if(command_keys, [&](const CommandKey& r) { return matches(r, key, modifiers); });
    if (row != command_keys.end()) perform(row->action);
}

void InputRouter::on_canvas_key(const KeyEvent& key) {
    // Typing goes on into a field that closed under it.
    if (canvas_keys_held) return;
    const double step = modifiers.shift ? 10 : 1;
    if (const auto* named = std::get_if<NamedKey>(&key.logical.value)) {
        switch (*named) {
            case NamedKey::Tab:
                chrome.panels_hidden = !chrome.panels_hidden;
                return windows.refit_viewport();
            case NamedKey::ArrowLeft: return editor.nudge(-step, 0);
            case NamedKey::ArrowRight: return editor.nudge(step, 0);
            case NamedKey::ArrowUp: return editor.nudge(0, -step);
            case NamedKey::ArrowDown: return editor.nudge(0, step);
            case NamedKey::PageDown: return editor.next_slide();
            case NamedKey::PageUp: return editor.prev_slide();
            case NamedKey::Backspace:
            case NamedKey::Delete: return editor.delete_key();
            case NamedKey::Escape:
                if (chrome.close_shape_menu() || chrome.close_chart_menu() || chrome.close_context_menu()) return;
                if (editor.drag.is_none() && editor.selection.empty()) return windows.refit_viewport();
                return editor.escape(text_cx);
            case NamedKey::F2:
                if (editor.selection.size() == 1 && editor.begin_text_edit(text_cx, editor.selection.front())) {
                    reset_blink();
                }
                return;
            default: break;
        }
    }
    // Holding a letter down inserts one element, not one per repeat.
    if (key.repeat) return;
    if (!key.text) return;
    const std::string letter = text::ascii_lower(*key.text);
    const auto row = std::ranges::find(canvas_letters, letter, &CanvasLetter::letter);
    if (row != canvas_letters.end()) perform(row->action);
}

void InputRouter::reset_blink() { blink_epoch = backend.now(); }

void InputRouter::commit_notes_edit() { app::commit_notes_edit(chrome, editor); }

}  // namespace brivane::app
