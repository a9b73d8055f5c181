/*
 * Reads a key from a bounded log of keymap changes in two steps: keysyms_at picks the keysym list
 * the key had at an event's time, then keyval_at picks one keysym from that list by group and
 * Shift. An empty optional means no reading is given, unlike void_keysym, which says the key types
 * nothing. Nothing here locks, so threads that share a history must.
 */
#include "brivane-platform/src/gtk/keymap_history.hpp"

#include <gdk/gdk.h>

#include <algorithm>
#include <utility>

namespace brivane::platform::gtk {

static_assert(void_keysym == GDK_KEY_VoidSymbol);

namespace {

// Server times wrap after 49 days: compared by their signed difference.
std::int32_t since(std::uint32_t time, std::uint32_t origin) { return std::int32_t(time - origin); }

std::uint32_t keysym(const std::vector<std::uint32_t>& keysyms, std::size_t index) {
    return index < keysyms.size() ? keysyms[index] : 0;
}

// Whether a key of these keysyms types anything at all.
bool types_something(const std::vector<std::uint32_t>& keysyms) {
    return std::ranges::any_of(keysyms, [](std::uint32_t keysym) { return keysym != 0; });
}

}  // namespace

void KeymapHistory::record(KeymapChange change) {
    if (changes_.size() == capacity) changes_.pop_front();
    changes_.push_back(std::move(change));
}

std::optional<std::vector<std::uint32_t>> KeymapHistory::keysyms_at(std::uint16_t keycode, std::uint32_t time) const {
    const KeymapChange* before = nullptr;  // the last change before `time`
    const KeymapChange* typing = nullptr;  // the last change at `time` that types something
    // Later matches overwrite earlier ones, so recording order decides. With "a" mapped at 1000
    // and nothing mapped at 1000 after it, a press at 1000 finds "a"; one at 1003 finds the empty
    // change and gets none.
    for (const KeymapChange& change : changes_) {
        if (change.keycode != keycode) continue;
        const std::int32_t after = since(change.time, time);
        if (after < 0) before = &change;
        if (after == 0 && types_something(change.keysyms)) typing = &change;
    }
    if (typing) return typing->keysyms;
    if (before && types_something(before->keysyms)) return before->keysyms;
    return std::nullopt;
}

std::optional<std::uint32_t> keyval_at(const std::vector<std::uint32_t>& keysyms, unsigned group, bool shift) {
    if (group > 1) return std::nullopt;
    // For {a, A, 0, 0} and group 1, entries 2 and 3 are empty, so entries 0 and 1 are read
    // instead.
    if (keysym(keysyms, 2 * group) == 0 && keysym(keysyms, 2 * group + 1) == 0) group = 0;
    const std::uint32_t plain = keysym(keysyms, 2 * group);
    std::uint32_t chosen = shift ? keysym(keysyms, 2 * group + 1) : plain;
    if (shift && chosen == 0) {
        guint lower = 0;
        guint upper = 0;
        gdk_keyval_convert_case(plain, &lower, &upper);
        chosen = upper;
    }
    return chosen == 0 ? void_keysym : chosen;
}

}  // namespace brivane::platform::gtk
