#pragma once
// Keys typed through a changing keymap. Some tools type a character the
// keyboard lacks by mapping it onto a spare key, pressing that key and mapping
// the key back at once (xdotool does; so do remappers and some layouts). A key
// event names only its key: GDK reads what the key types from the keymap when
// it translates the event, and on a loop busy painting that is after the key
// was mapped back, so the character is lost or comes out as the next one. The
// changes a watcher saw as they happened are kept here with the server's time,
// to read a key as the keymap had it when it was pressed. Plain values: tested
// without a display.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

namespace brivane::platform::gtk {

// One key's new keysyms, in the core protocol's order (group 1 level 1, group
// 1 level 2, group 2 level 1, group 2 level 2, …; 0 for none), from `time` on.
struct KeymapChange {
    std::uint32_t time = 0;  // the server's milliseconds, wrapping
    std::uint16_t keycode = 0;
    std::vector<std::uint32_t> keysyms;

    bool operator==(const KeymapChange&) const = default;
};

class KeymapHistory {
public:
    // The changes kept: a spare key changes twice per typed character.
    static constexpr std::size_t capacity = 256;

    // Keeps the change, forgetting the oldest beyond `capacity`.
    void record(KeymapChange change);

    // The keysyms of `keycode` when an event stamped `time` happened; none when
    // no kept change tells (GDK's reading stands). A key is mapped just before
    // it is pressed and back just after, either often within the press's
    // millisecond, and the next key may be mapped within it too: of the states
    // the key may have had (the one before `time`, then the one after each
    // change stamped `time`), the last that types something counts; a key
    // that typed nothing in any of them was not one the tool pressed.
    std::optional<std::vector<std::uint32_t>> keysyms_at(std::uint16_t keycode, std::uint32_t time) const;

private:
    std::deque<KeymapChange> changes_;
};

// X's keysym for "nothing", GDK_KEY_VoidSymbol.
inline constexpr std::uint32_t void_keysym = 0xFFFFFF;

// What a key of these keysyms types in `group` (0 or 1) at the level Shift
// chooses, as X reads a key: a group without keysyms reads as the first group,
// a missing shifted keysym as the upper case of the plain one; void_keysym
// when it types nothing there. None beyond the second group, which is not read
// here.
std::optional<std::uint32_t> keyval_at(const std::vector<std::uint32_t>& keysyms, unsigned group, bool shift);

}  // namespace brivane::platform::gtk
