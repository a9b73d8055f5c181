// Keys read as the keymap had them when they were typed.

#include <cstdint>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-platform/src/gtk/keymap_history.hpp"

namespace brivane::platform::gtk {
namespace {

constexpr std::uint16_t spare_key = 8;
constexpr std::uint32_t eacute = 0xE9;
constexpr std::uint32_t ecircumflex = 0xEA;
constexpr std::uint32_t upper_eacute = 0xC9;
constexpr std::uint32_t agrave = 0xE0;

using Keysyms = std::vector<std::uint32_t>;

TEST(KeymapHistory, AKeyReadsAsItWasMappedWhenPressed) {
    // What xdotool does to type "éêà" on a keyboard without them: each letter
    // mapped onto a spare key, pressed, mapped back; the press shares its
    // millisecond with the mapping, the mapping back or both, and "à" is
    // mapped within the millisecond "ê" is mapped back in.
    KeymapHistory history;
    history.record({1000, spare_key, {eacute}});
    history.record({1006, spare_key, {0}});
    history.record({1012, spare_key, {ecircumflex}});
    history.record({1015, 9, {0x61}});  // another key changes nothing here
    history.record({1030, spare_key, {0}});
    history.record({1030, spare_key, {agrave}});
    history.record({1031, spare_key, {0}});
    struct Case {
        std::uint32_t time;
        std::optional<Keysyms> keysyms;
    };
    const Case cases[] = {
        {1000, Keysyms{eacute}},       // mapped and pressed within the same millisecond
        {1003, Keysyms{eacute}},       // pressed after its mapping
        {1006, Keysyms{eacute}},       // pressed, then mapped back, within the same millisecond
        {1013, Keysyms{ecircumflex}},
        {1030, Keysyms{agrave}},       // "ê" mapped back, "à" mapped and pressed
        {1031, Keysyms{agrave}},
        {1040, std::nullopt},          // the key types nothing: not one the tool pressed, GDK's reading stands
        {999, std::nullopt},           // before any change seen: GDK's reading stands
    };
    for (const Case& c : cases) EXPECT_EQ(history.keysyms_at(spare_key, c.time), c.keysyms) << c.time;
    EXPECT_EQ(history.keysyms_at(10, 1013), std::nullopt) << "a key never changed";
}

TEST(KeymapHistory, ServerTimesWrapAndOnlyTheLastChangesAreKept) {
    KeymapHistory history;
    history.record({0xFFFFFFF0u, spare_key, {eacute}});
    EXPECT_EQ(history.keysyms_at(spare_key, 5), Keysyms{eacute}) << "pressed after the clock wrapped";
    for (std::uint32_t i = 0; i < KeymapHistory::capacity; ++i) history.record({10 + i, 9, {0x61}});
    EXPECT_EQ(history.keysyms_at(spare_key, 5), std::nullopt) << "forgotten";
}

TEST(KeymapHistory, KeysymsReadAtTheGroupAndLevel) {
    struct Case {
        const char* name;
        Keysyms keysyms;
        unsigned group;
        bool shift;
        std::optional<std::uint32_t> keyval;
    };
    const Case cases[] = {
        {"plain", {eacute}, 0, false, eacute},
        {"shifted without a second keysym: its upper case", {eacute}, 0, true, upper_eacute},
        {"shifted with one", {0x31, 0x21}, 0, true, 0x21},
        {"second group", {0x61, 0x41, eacute, upper_eacute}, 1, false, eacute},
        {"second group empty: the first", {0x61, 0x41}, 1, true, 0x41},
        {"mapped to nothing", {0}, 0, false, void_keysym},
        {"no keysyms at all", {}, 0, true, void_keysym},
        {"a third group is not read here", {0x61}, 2, false, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(keyval_at(c.keysyms, c.group, c.shift), c.keyval) << c.name;
}

}  // namespace
}  // namespace brivane::platform::gtk
