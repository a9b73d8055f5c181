// Key translation from plain GDK values (X11 keysyms, keycodes, state bits).

#include <gtest/gtest.h>

#include "brivane-platform/src/gtk/gdk_keys.hpp"
#include "brivane-platform/tests/support/describe_event.hpp"

namespace brivane::platform::gtk {
namespace {

using test::describe;

// Feeds KeyboardState and physical_key plain keysym, state and keycode numbers, so key translation
// is checked without a GTK event or a display. The table test gives each row a fresh
// KeyboardState, while the sequence tests send many calls to one instance, because modifiers and
// held keycodes carry over between calls. Modifiers come back only when they differ from those
// last reported, and focus_out() forgets both them and the held keys.
struct KeyCase {
    const char* keysym;  // its X11 name, for the failure message
    std::uint32_t keyval;
    std::uint32_t state;
    LogicalKey logical;
    // Empty when the key gives no text. Ctrl does not strip it: "a" under Ctrl still carries "a".
    std::optional<std::string> text;
    // GDK's control bit becomes command, mod1 becomes option and super becomes control.
    Modifiers modifiers;
};

TEST(GdkKeys, KeyvalsBecomeNamedKeysOrCharacters) {
    const Modifiers none{}, shift{.shift = true}, command{.command = true};
    const KeyCase cases[] = {
        {"Return", 0xff0d, 0, {NamedKey::Enter}, "\r", none},
        {"KP_Enter", 0xff8d, 0, {NamedKey::Enter}, std::nullopt, none},
        {"ISO_Left_Tab", 0xfe20, gdk_state::shift, {NamedKey::Tab}, std::nullopt, shift},
        {"Prior", 0xff55, 0, {NamedKey::PageUp}, std::nullopt, none},
        {"Next", 0xff56, 0, {NamedKey::PageDown}, std::nullopt, none},
        {"KP_Left", 0xff96, 0, {NamedKey::ArrowLeft}, std::nullopt, none},
        {"space", 0x20, 0, {NamedKey::Space}, " ", none},
        {"F2", 0xffbf, 0, {NamedKey::F2}, std::nullopt, none},
        {"BackSpace", 0xff08, 0, {NamedKey::Backspace}, "\b", none},
        {"Escape", 0xff1b, 0, {NamedKey::Escape}, "\x1b", none},
        {"a under Ctrl", 0x61, gdk_state::control, {"a"}, "a", command},
        {"A", 0x41, gdk_state::shift, {"A"}, "A", shift},
        {"eacute", 0xe9, 0, {"é"}, "é", none},
        {"KP_1", 0xffb1, 0, {"1"}, "1", none},
        {"bracketright", 0x5d, gdk_state::control | gdk_state::mod1, {"]"}, "]", {.option = true, .command = true}},
        {"XF86AudioMute", 0x1008ff12, gdk_state::super, {NamedKey::Unidentified}, std::nullopt, {.control = true}},
    };
    for (const KeyCase& c : cases) {
        // Every row uses keycode 30, so a shared instance would see repeats, and equal modifiers
        // in neighbouring rows would go unreported.
        KeyboardState keyboard;
        const TranslatedKey out = keyboard.key({.keyval = c.keyval, .state = c.state, .hardware_keycode = 30});
        EXPECT_EQ(out.key.logical, c.logical) << c.keysym << ": " << describe(out.key);
        EXPECT_EQ(out.key.text, c.text) << c.keysym;
        // A row without modifiers reports no change from the fresh state; value_or turns that into
        // the empty set.
        EXPECT_EQ(out.modifiers_changed.value_or(Modifiers{}), c.modifiers) << c.keysym;
        EXPECT_EQ(out.key.state, PressState::Pressed) << c.keysym;
    }
}

TEST(GdkKeys, PhysicalKeysAreTheKeycodeLessEight) {
    EXPECT_EQ(physical_key(19), PhysicalKey::Digit0);
    EXPECT_EQ(physical_key(90), PhysicalKey::Numpad0);
    EXPECT_EQ(physical_key(38), PhysicalKey(30));  // the key of "a" on a QWERTY keyboard
    // 3 is below the offset of 8, so the subtraction would go under zero.
    EXPECT_EQ(physical_key(3), PhysicalKey::Unidentified);
}

TEST(GdkKeys, AModifierKeyCorrectsTheStateItArrivesWith) {
    struct Step {
        const char* what;
        std::uint32_t keyval;
        std::uint32_t state;  // as GDK reports it: before the key
        bool pressed;
        std::optional<Modifiers> changed;
    };
    const Step steps[] = {
        {"Control_L down", 0xffe3, 0, true, Modifiers{.command = true}},
        {"c with Control", 0x63, gdk_state::control, true, std::nullopt},
        {"Shift_L down", 0xffe1, gdk_state::control, true, Modifiers{.shift = true, .command = true}},
        {"Shift_L up", 0xffe1, gdk_state::control | gdk_state::shift, false, Modifiers{.command = true}},
        {"Control_L up", 0xffe3, gdk_state::control, false, Modifiers{}},
        {"Alt_L down", 0xffe9, 0, true, Modifiers{.option = true}},
        {"Super_L down", 0xffeb, gdk_state::mod1, true, Modifiers{.control = true, .option = true}},
    };
    KeyboardState keyboard;
    // Control_L goes down with code 50 and up with 54, so the modifiers must follow from keyval
    // and state, not from matching keycodes.
    std::uint16_t code = 50;
    for (const Step& s : steps) {
        const auto out = keyboard.key({.keyval = s.keyval, .state = s.state, .hardware_keycode = code++, .pressed = s.pressed});
        EXPECT_EQ(out.modifiers_changed, s.changed) << s.what;
    }
    // Alt and Super are still down after the last step, so the first call reports their loss and
    // the second has nothing left to clear.
    EXPECT_EQ(keyboard.focus_out(), Modifiers{});
    EXPECT_EQ(keyboard.focus_out(), std::nullopt);
}

TEST(GdkKeys, APressOfAKeyAlreadyDownIsARepeatUntilReleasedOrFocusIsLost) {
    KeyboardState keyboard;
    // The keyval stays the same throughout, so only the keycode can tell one key from another.
    const auto press = [&](std::uint16_t code) { return keyboard.key({.keyval = 0x72, .hardware_keycode = code}).key; };
    const auto release = [&](std::uint16_t code) {
        return keyboard.key({.keyval = 0x72, .hardware_keycode = code, .pressed = false}).key;
    };
    EXPECT_FALSE(press(27).repeat);
    EXPECT_TRUE(press(27).repeat);
    EXPECT_FALSE(press(28).repeat);  // another key
    const KeyEvent up = release(27);
    EXPECT_EQ(up.state, PressState::Released);
    EXPECT_FALSE(up.repeat);
    EXPECT_FALSE(press(27).repeat);
    // 27 is down again and 28 was never released. Without this reset, a key let go while another
    // window has the focus would count as held at its next press.
    keyboard.focus_out();
    EXPECT_FALSE(press(27).repeat);
    EXPECT_FALSE(press(28).repeat);
}

TEST(GdkKeys, PointerStateBringsTheModifiersUpToDate) {
    KeyboardState keyboard;
    EXPECT_EQ(keyboard.sync(0), std::nullopt);
    // mod4 gives control, just as the super bit does for keys.
    EXPECT_EQ(keyboard.sync(gdk_state::control | gdk_state::mod4), (Modifiers{.control = true, .command = true}));
    EXPECT_EQ(keyboard.sync(gdk_state::control | gdk_state::mod4), std::nullopt);
}

}  // namespace
}  // namespace brivane::platform::gtk
