// The main window's keys. A press goes to exactly one taker, the first that
// is open: the presentation, the template gallery, the font picker's filter,
// the colour picker's hex field, the chart data panel, the speaker notes, the
// slide text; last the canvas. The presentation, the gallery, the slide text
// and the canvas find what a key gives in the key table (panels/actions). A
// release takes nothing, but like a press it redraws both windows. The canvas
// keys wait while typing goes on into a field that closed under it.

#include <chrono>
#include <string>
#include <utility>
#include <variant>

#include "brivane-app/src/main/input/input_router.hpp"
#include "brivane-app/src/main/present/presenter.hpp"
#include "brivane-app/src/main/windows/windows.hpp"
#include "brivane-app/src/main/input/field_keys.hpp"
#include "brivane-panels/src/actions/keys.hpp"

namespace brivane::app {
namespace {

using platform::KeyEvent;
using platform::NamedKey;

using panels::actions::Action;
using panels::actions::KeyBinding;
using panels::actions::KeyStep;
namespace key_context = panels::actions::key_context;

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
    // Every key, a release too, is answered with a frame of both windows,
    // also when it changed nothing they show.
    windows.request_redraw();
}

void InputRouter::end_event(bool field_open) {
    // A field that closed under the typing (an undo that emptied it, a menu's
    // shortcut that stored the notes): the keys that follow were meant for it.
    if (field_was_open && !field_open && !field_left_by_user) canvas_keys_held = true;
    field_was_open = field_open;
    field_left_by_user = false;
}

void InputRouter::route_key(const KeyEvent& key) {
    if (presenter.session()) return on_presentation_key(key);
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
    } else {
        return on_canvas_key(key);
    }
    // A field took the key: its caret shows at once.
    reset_blink();
}

const KeyBinding* InputRouter::key_step(std::uint8_t context, const KeyEvent& key) {
    const KeyBinding* binding = panels::actions::binding_of(context, key, modifiers);
    if (!binding) return nullptr;
    const auto* action = std::get_if<Action>(&binding->gives);
    if (!action) return binding;
    perform(*action);
    return nullptr;
}

void InputRouter::on_presentation_key(const KeyEvent& key) {
    const KeyBinding* binding = key_step(key_context::presentation, key);
    if (!binding) return;
    switch (std::get<KeyStep>(binding->gives)) {
        case KeyStep::NextSlide: return presenter.apply(PresentEvent::Next);
        case KeyStep::PreviousSlide: return presenter.apply(PresentEvent::Previous);
        case KeyStep::EndPresentation: return presenter.apply(PresentEvent::Exit);
        default: return;
    }
}

void InputRouter::on_gallery_key(const KeyEvent& key) {
    const KeyBinding* binding = key_step(key_context::panel, key);
    if (!binding) return;
    editor::gallery::GalleryState& open = *gallery;
    switch (std::get<KeyStep>(binding->gives)) {
        case KeyStep::HighlightUp:
            if (open.highlight > 0) --open.highlight;
            return;
        case KeyStep::HighlightDown:
            if (open.highlight + 1 < open.entries.size()) ++open.highlight;
            return;
        case KeyStep::Choose: {
            editor::gallery::GalleryEntry chosen = std::move(open.entries[open.highlight]);
            gallery.reset();
            editor.insert_template_slide(chosen.pack, chosen.template_);
            return;
        }
        case KeyStep::Escape: gallery.reset(); return;
        default: return;
    }
}

void InputRouter::on_text_key(const KeyEvent& key) {
    const KeyBinding* binding = key_step(key_context::text_field, key);
    if (!binding) {
        field_key(*editor.text_edit, text_cx, key, modifiers, true);
        return;
    }
    switch (std::get<KeyStep>(binding->gives)) {
        case KeyStep::Escape: return editor.escape(text_cx);
        case KeyStep::LineBreak: editor.text_edit->editor.insert("\n"); return;
        default: return;
    }
}

void InputRouter::on_canvas_key(const KeyEvent& key) {
    // Typing goes on into a field that closed under it.
    if (canvas_keys_held && !modifiers.command) return;
    const KeyBinding* binding = key_step(key_context::canvas, key);
    if (!binding) return;
    switch (std::get<KeyStep>(binding->gives)) {
        case KeyStep::Nudge: return editor.nudge(binding->dx, binding->dy);
        case KeyStep::TogglePanels:
            chrome.panels_hidden = !chrome.panels_hidden;
            return windows.refit_viewport();
        case KeyStep::DeleteKey: return editor.delete_key();
        case KeyStep::Escape:
            if (chrome.close_shape_menu() || chrome.close_chart_menu() || chrome.close_context_menu()) return;
            if (editor.drag.is_none() && editor.selection.empty()) return windows.refit_viewport();
            return editor.escape(text_cx);
        case KeyStep::EditText:
            if (editor.selection.size() == 1 && editor.begin_text_edit(text_cx, editor.selection.front())) {
                reset_blink();
            }
            return;
        default: return;
    }
}

void InputRouter::reset_blink() { blink_epoch = backend.now(); }

void InputRouter::commit_notes_edit() { app::commit_notes_edit(chrome, editor); }

}  // namespace brivane::app
