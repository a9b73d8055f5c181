#pragma once
// GDK key events turned into the platform's keys, from plain GDK values so that
// the translation is tested without a display. The header stays free of GDK:
// the state bits below are GDK's own (checked where GDK is included).

#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "brivane-platform/src/keys.hpp"

namespace brivane::platform::gtk {

// GdkModifierType bits read here.
namespace gdk_state {
inline constexpr std::uint32_t shift = 1u << 0;
inline constexpr std::uint32_t control = 1u << 2;
inline constexpr std::uint32_t mod1 = 1u << 3;  // Alt on every usual X11 and Wayland keymap
inline constexpr std::uint32_t mod4 = 1u << 6;  // Super on X11
inline constexpr std::uint32_t super = 1u << 26;
}  // namespace gdk_state

// Enter for Return and KP_Enter, Tab for ISO_Left_Tab (Shift+Tab), keypad
// keys folded onto their main keys (KP_Left is ArrowLeft, KP_1 the character
// "1"), Space for the space bar, modifier keys after the modifier they drive;
// any other key that types text is that character.
LogicalKey logical_key(std::uint32_t keyval);
// The UTF-8 text of the character the keyval types; none when it types nothing.
std::optional<std::string> key_text(std::uint32_t keyval);
// The key's position: the X11 keycode minus 8, the Linux input event code.
PhysicalKey physical_key(std::uint16_t hardware_keycode);
// Command from Ctrl, Option from Alt, Control from Super.
Modifiers modifiers_from_state(std::uint32_t state);

// The values of a GdkEventKey the translation reads.
struct GdkKey {
    std::uint32_t keyval = 0;
    std::uint32_t state = 0;  // the modifiers before this key
    std::uint16_t hardware_keycode = 0;
    bool pressed = true;
};

struct TranslatedKey {
    // The modifiers changed: deliver this before the key.
    std::optional<Modifiers> modifiers_changed;
    KeyEvent key;
};

// The keyboard as one window sees it: the modifiers last delivered and the keys
// held down.
class KeyboardState {
public:
    // The key event, with the modifiers corrected for the key itself (GDK
    // reports the state before a modifier key acts) and a press of a key
    // already down marked as a repeat.
    TranslatedKey key(const GdkKey& event);
    // The state carried by a pointer event: the modifiers, when they changed.
    std::optional<Modifiers> sync(std::uint32_t state);
    // The window lost the keyboard: nothing is held any more. The empty
    // modifiers, when that changes them.
    std::optional<Modifiers> focus_out();

private:
    std::optional<Modifiers> update(Modifiers modifiers);

    Modifiers modifiers_;
    std::set<std::uint16_t> down_;
};

}  // namespace brivane::platform::gtk
