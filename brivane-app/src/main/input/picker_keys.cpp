// The keyboard and the input method while a picker is open, before the chart
// data panel and the other fields: Enter applies what the field holds (the first matching
// family, the hex colour), Escape closes the picker, and the other keys edit
// the field.

#include <optional>
#include <string>
#include <utility>

#include "brivane-app/src/main/input/input_router.hpp"
#include "brivane-app/src/main/input/field_keys.hpp"

namespace brivane::app {

using platform::NamedKey;

void InputRouter::on_font_picker_key(const platform::KeyEvent& key) {
    panels::inspector::Inspector& inspector = chrome.inspector;
    if (key.logical.is(NamedKey::Enter)) {
        if (std::optional<std::string> family = inspector.pick_first_family()) {
            editor.set_font_family(text_cx, std::move(*family));
        }
    } else if (key.logical.is(NamedKey::Escape)) {
        inspector.close_font_picker();
    } else {
        field_key(inspector.font_picker->filter_field, text_cx, key, modifiers, false);
    }
}

void InputRouter::on_color_picker_key(const platform::KeyEvent& key) {
    panels::inspector::Inspector& inspector = chrome.inspector;
    if (key.logical.is(NamedKey::Enter)) {
        if (std::optional<panels::inspector::InspectorEvent> e = inspector.apply_color_picker_hex())
            on_inspector_event(*e);
    } else if (key.logical.is(NamedKey::Escape)) {
        inspector.close_color_picker();
    } else {
        field_key(inspector.color_picker->hex_field, text_cx, key, modifiers, false);
    }
}

void InputRouter::on_picker_ime(const platform::Ime& ime) {
    panels::inspector::Inspector& inspector = chrome.inspector;
    if (inspector.font_picker) {
        field_ime(inspector.font_picker->filter_field, text_cx, ime);
    } else if (inspector.color_picker) {
        field_ime(inspector.color_picker->hex_field, text_cx, ime);
    }
}

}  // namespace brivane::app
