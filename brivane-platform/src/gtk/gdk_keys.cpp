/*
 * Translates GDK key values, state bits and hardware keycodes into the platform's key events. The
 * free functions are stateless lookups; KeyboardState adds what one event alone cannot tell: which
 * keys are already down and whether the modifiers differ from those last reported. Key events,
 * pointer state and focus loss all end in update, so a change reported through one is not reported
 * again through another.
 */
#include "brivane-platform/src/gtk/gdk_keys.hpp"

#include <gdk/gdk.h>

#include <utility>

namespace brivane::platform::gtk {

// The header repeats these bits by hand; a mismatch stops the build here instead of misreading
// modifiers at run time.
static_assert(gdk_state::shift == GDK_SHIFT_MASK);
static_assert(gdk_state::control == GDK_CONTROL_MASK);
static_assert(gdk_state::mod1 == GDK_MOD1_MASK);
static_assert(gdk_state::mod4 == GDK_MOD4_MASK);
static_assert(gdk_state::super == GDK_SUPER_MASK);

namespace {

std::optional<NamedKey> named_key(std::uint32_t keyval) {
    switch (keyval) {
        case GDK_KEY_Return:
        case GDK_KEY_KP_Enter:
        case GDK_KEY_ISO_Enter:
            return NamedKey::Enter;
        case GDK_KEY_Tab:
        case GDK_KEY_KP_Tab:
        case GDK_KEY_ISO_Left_Tab:
            return NamedKey::Tab;
        case GDK_KEY_space:
        case GDK_KEY_KP_Space:
            return NamedKey::Space;
        case GDK_KEY_BackSpace:
            return NamedKey::Backspace;
        case GDK_KEY_Delete:
        case GDK_KEY_KP_Delete:
            return NamedKey::Delete;
        case GDK_KEY_Escape:
            return NamedKey::Escape;
        case GDK_KEY_Insert:
        case GDK_KEY_KP_Insert:
            return NamedKey::Insert;
        case GDK_KEY_Left:
        case GDK_KEY_KP_Left:
            return NamedKey::ArrowLeft;
        case GDK_KEY_Right:
        case GDK_KEY_KP_Right:
            return NamedKey::ArrowRight;
        case GDK_KEY_Up:
        case GDK_KEY_KP_Up:
            return NamedKey::ArrowUp;
        case GDK_KEY_Down:
        case GDK_KEY_KP_Down:
            return NamedKey::ArrowDown;
        case GDK_KEY_Home:
        case GDK_KEY_KP_Home:
            return NamedKey::Home;
        case GDK_KEY_End:
        case GDK_KEY_KP_End:
            return NamedKey::End;
        case GDK_KEY_Page_Up:
        case GDK_KEY_KP_Page_Up:
            return NamedKey::PageUp;
        case GDK_KEY_Page_Down:
        case GDK_KEY_KP_Page_Down:
            return NamedKey::PageDown;
        case GDK_KEY_Shift_L:
        case GDK_KEY_Shift_R:
            return NamedKey::Shift;
        // Has to pair Ctrl with Command, and Super with Control below, just as
        // modifiers_from_state does: KeyboardState::key corrects the modifier field picked by this
        // name.
        case GDK_KEY_Control_L:
        case GDK_KEY_Control_R:
            return NamedKey::Command;
        case GDK_KEY_Alt_L:
        case GDK_KEY_Alt_R:
            return NamedKey::Option;
        case GDK_KEY_Super_L:
        case GDK_KEY_Super_R:
            return NamedKey::Control;
        case GDK_KEY_Caps_Lock:
            return NamedKey::CapsLock;
        case GDK_KEY_Num_Lock:
            return NamedKey::NumLock;
        case GDK_KEY_Menu:
            return NamedKey::ContextMenu;
        default:
            break;
    }
    // Relies on F1 to F12 being consecutive in NamedKey as well as in GDK: F3 is two past F1 in
    // both.
    if (keyval >= GDK_KEY_F1 && keyval <= GDK_KEY_F12) {
        return NamedKey(int(NamedKey::F1) + int(keyval - GDK_KEY_F1));
    }
    return std::nullopt;
}

std::string utf8(gunichar c) {
    char buffer[6];
    // No terminator is written, so the string takes its length from the returned byte count; six
    // bytes is the most the call writes.
    const gint n = g_unichar_to_utf8(c, buffer);
    return std::string(buffer, std::size_t(n));
}

}  // namespace

LogicalKey logical_key(std::uint32_t keyval) {
    // Names go first because some named keys also have a character: the space bar's 0x20 would
    // otherwise pass the test below and come back as text.
    if (auto named = named_key(keyval)) return {*named};
    const gunichar c = gdk_keyval_to_unicode(keyval);
    if (c >= 0x20 && c != 0x7F) return {utf8(c)};
    return {NamedKey::Unidentified};
}

std::optional<std::string> key_text(std::uint32_t keyval) {
    const gunichar c = gdk_keyval_to_unicode(keyval);
    if (c == 0) return std::nullopt;
    return utf8(c);
}

PhysicalKey physical_key(std::uint16_t hardware_keycode) {
    // Keycode 38 gives 30; below 8 the unsigned subtraction would wrap to a huge value.
    return hardware_keycode >= 8 ? PhysicalKey(hardware_keycode - 8u) : PhysicalKey::Unidentified;
}

Modifiers modifiers_from_state(std::uint32_t state) {
    return {
        .shift = (state & gdk_state::shift) != 0,
        .control = (state & (gdk_state::super | gdk_state::mod4)) != 0,
        .option = (state & gdk_state::mod1) != 0,
        .command = (state & gdk_state::control) != 0,
    };
}

TranslatedKey KeyboardState::key(const GdkKey& event) {
    Modifiers modifiers = modifiers_from_state(event.state);
    // A modifier key's own event carries the state from before it.
    const LogicalKey logical = logical_key(event.keyval);
    // Pressing Shift arrives with the shift bit clear and releasing it with the bit set, so the
    // event's own direction overrides that one field.
    if (const auto* named = std::get_if<NamedKey>(&logical.value)) {
        switch (*named) {
            case NamedKey::Shift: modifiers.shift = event.pressed; break;
            case NamedKey::Control: modifiers.control = event.pressed; break;
            case NamedKey::Option: modifiers.option = event.pressed; break;
            case NamedKey::Command: modifiers.command = event.pressed; break;
            default: break;
        }
    }
    bool repeat = false;
    if (event.pressed) {
        repeat = !down_.insert(event.hardware_keycode).second;
    } else {
        down_.erase(event.hardware_keycode);
    }
    return {
        .modifiers_changed = update(modifiers),
        .key =
            {
                .logical = logical,
                .physical = physical_key(event.hardware_keycode),
                .text = key_text(event.keyval),
                .state = event.pressed ? PressState::Pressed : PressState::Released,
                .repeat = repeat,
            },
    };
}

std::optional<Modifiers> KeyboardState::sync(std::uint32_t state) { return update(modifiers_from_state(state)); }

std::optional<Modifiers> KeyboardState::focus_out() {
    // A key released while another window has the keyboard is not seen here; left in the set, its
    // next press would count as a repeat.
    down_.clear();
    return update(Modifiers{});
}

std::optional<Modifiers> KeyboardState::update(Modifiers modifiers) {
    // Comparing and storing happen together, so a change is returned once and the caller has to
    // pass it on.
    if (modifiers == modifiers_) return std::nullopt;
    modifiers_ = modifiers;
    return modifiers;
}

}  // namespace brivane::platform::gtk
