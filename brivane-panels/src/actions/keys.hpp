#pragma once
// The key table: every key the editor answers outside the menu bar's
// shortcuts and the text fields' editing keys, one row each, with where it
// counts and what it gives. Key routing reads it; a key is bound at most once
// where it counts.

#include <array>
#include <cstdint>
#include <string_view>
#include <variant>

#include "brivane-panels/src/actions/actions.hpp"
#include "brivane-platform/src/keys.hpp"

namespace brivane::panels::actions {

// Who takes the keys when one is pressed, as bits of a row's `contexts`: the
// canvas (no field open), the slide text being edited, a panel holding the
// keys (the template gallery), a running presentation.
namespace key_context {
inline constexpr std::uint8_t canvas = 1;
inline constexpr std::uint8_t text_field = 2;
inline constexpr std::uint8_t panel = 4;
inline constexpr std::uint8_t presentation = 8;
}  // namespace key_context

// What a key gives that is no action of the table.
enum class KeyStep : std::uint8_t {
    Nudge,            // moves the selection by the row's step
    TogglePanels,     // hides or shows the navigator and the inspector
    DeleteKey,        // the selection, or the current slide when the slide list has the focus
    EditText,         // opens the single selected element's text
    Escape,           // closes a popup menu, else ends what runs, empties the selection or refits
    LineBreak,        // a new line in the slide text
    HighlightUp,      // the panel's previous entry
    HighlightDown,    // the panel's next entry
    Choose,           // the panel's highlighted entry
    NextSlide,        // of the presentation
    PreviousSlide,
    EndPresentation,
};

// A modifier a row asks for: held, not held, or either.
enum class Held : std::uint8_t { Either, Yes, No };

struct KeyBinding {
    std::uint8_t contexts;
    // A named key, the character the key types (letters lower-cased), or the
    // key's place on the keyboard.
    std::variant<platform::NamedKey, std::string_view, platform::PhysicalKey> key;
    Held command = Held::No;
    Held option = Held::Either;
    Held shift = Held::Either;
    std::variant<Action, KeyStep> gives;
    // A nudge's step, in slide points.
    double dx = 0;
    double dy = 0;
    // Holding the key down gives it again; a letter inserts one element.
    bool repeats = true;
};

namespace detail {

using platform::NamedKey;
using platform::PhysicalKey;
using namespace key_context;

constexpr KeyBinding command_key(std::variant<NamedKey, std::string_view, PhysicalKey> key, Action action,
                                 Held option = Held::Either) {
    return {.contexts = canvas, .key = key, .command = Held::Yes, .option = option, .gives = action};
}
constexpr KeyBinding nudge(NamedKey arrow, double dx, double dy, Held shift) {
    return {.contexts = canvas, .key = arrow, .shift = shift, .gives = KeyStep::Nudge, .dx = dx, .dy = dy};
}
constexpr KeyBinding letter(std::string_view letter, Action action) {
    return {.contexts = canvas, .key = letter, .gives = action, .repeats = false};
}
constexpr KeyBinding named(std::uint8_t contexts, NamedKey key, std::variant<Action, KeyStep> gives,
                           Held command = Held::No) {
    return {.contexts = contexts, .key = key, .command = command, .gives = gives};
}

}  // namespace detail

// The first row that matches a press wins: the characters before the places,
// so that the zero key refits whatever it types ("à" on a French layout).
inline constexpr auto key_bindings = [] {
    using namespace detail;
    using enum KeyStep;
    using A = Action;
    return std::array{
        // Command keys; Command+Up and Down without Option do nothing.
        named(canvas | presentation, NamedKey::Enter, A::PresentationToggle, Held::Yes),
        command_key(NamedKey::ArrowUp, A::BringForward, Held::Yes),
        command_key(NamedKey::ArrowDown, A::SendBackward, Held::Yes),
        command_key("]", A::BringForward),
        command_key("[", A::SendBackward),
        command_key("+", A::ZoomIn),
        command_key("=", A::ZoomIn),
        command_key("-", A::ZoomOut),
        command_key("0", A::ZoomToFit),
        command_key(PhysicalKey::Digit0, A::ZoomToFit),
        command_key(PhysicalKey::Numpad0, A::ZoomToFit),
        // The canvas.
        letter("r", A::InsertRectangle),
        letter("o", A::InsertEllipse),
        letter("l", A::InsertLine),
        letter("t", A::InsertText),
        nudge(NamedKey::ArrowLeft, -10, 0, Held::Yes),
        nudge(NamedKey::ArrowLeft, -1, 0, Held::No),
        nudge(NamedKey::ArrowRight, 10, 0, Held::Yes),
        nudge(NamedKey::ArrowRight, 1, 0, Held::No),
        nudge(NamedKey::ArrowUp, 0, -10, Held::Yes),
        nudge(NamedKey::ArrowUp, 0, -1, Held::No),
        nudge(NamedKey::ArrowDown, 0, 10, Held::Yes),
        nudge(NamedKey::ArrowDown, 0, 1, Held::No),
        named(canvas, NamedKey::PageUp, A::SlidePrevious),
        named(canvas, NamedKey::PageDown, A::SlideNext),
        named(canvas, NamedKey::Backspace, DeleteKey),
        named(canvas, NamedKey::Delete, DeleteKey),
        named(canvas, NamedKey::Tab, TogglePanels),
        named(canvas, NamedKey::F2, EditText),
        named(canvas, NamedKey::Escape, Escape),
        // The slide text; its other keys edit it as every field's do.
        named(text_field, NamedKey::Escape, Escape, Held::Either),
        named(text_field, NamedKey::Enter, LineBreak),
        // The template gallery.
        named(panel, NamedKey::ArrowUp, HighlightUp, Held::Either),
        named(panel, NamedKey::ArrowDown, HighlightDown, Held::Either),
        named(panel, NamedKey::Enter, Choose, Held::Either),
        named(panel, NamedKey::Escape, Escape, Held::Either),
        // A presentation, in either window.
        named(presentation, NamedKey::Space, NextSlide),
        named(presentation, NamedKey::ArrowDown, NextSlide),
        named(presentation, NamedKey::ArrowRight, NextSlide),
        named(presentation, NamedKey::PageDown, NextSlide),
        named(presentation, NamedKey::ArrowUp, PreviousSlide),
        named(presentation, NamedKey::ArrowLeft, PreviousSlide),
        named(presentation, NamedKey::PageUp, PreviousSlide),
        named(presentation, NamedKey::Escape, EndPresentation),
    };
}();

// The first row of `context` (one of key_context's bits) that the press of
// `key` with `held` matches; none when the key is not bound there, or is a
// repeat of a row that does not repeat.
const KeyBinding* binding_of(std::uint8_t context, const platform::KeyEvent& key, const platform::Modifiers& held);

}  // namespace brivane::panels::actions
