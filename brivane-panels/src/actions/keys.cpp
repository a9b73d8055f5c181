/*
 * Finds what a key press gives by scanning the binding table in order for the first row whose
 * context, modifiers and key all fit. The modifiers are tested first, then the row's key is
 * compared as a named key, a typed character or a physical place, whichever it holds.
 */
#include "brivane-panels/src/actions/keys.hpp"

#include <algorithm>
#include <string>

#include "brivane-core/src/overloaded.hpp"
#include "brivane-core/src/text/ascii_case.hpp"

namespace brivane::panels::actions {
namespace {

bool holds(Held wanted, bool held) { return wanted == Held::Either || (wanted == Held::Yes) == held; }

bool matches(const KeyBinding& row, const platform::KeyEvent& key, const platform::Modifiers& held) {
    if (!holds(row.command, held.command) || !holds(row.option, held.option) || !holds(row.shift, held.shift)) {
        return false;
    }
    return std::visit(Overloaded{
                          [&](platform::NamedKey named) { return key.logical.is(named); },
                          // R inserts as r does.
                          [&](std::string_view character) {
                              const std::string* typed = key.logical.character();
                              return typed && text::ascii_lower(*typed) == character;
                          },
                          [&](platform::PhysicalKey place) { return key.physical == place; },
                      },
                      row.key);
}

}  // namespace

const KeyBinding* binding_of(std::uint8_t context, const platform::KeyEvent& key, const platform::Modifiers& held) {
    const auto row = std::ranges::find_if(
        key_bindings, [&](const KeyBinding& r) { return (r.contexts & context) != 0 && matches(r, key, held); });
    // Repeats are judged on the row already found, so holding R gives nothing after the first
    // press instead of falling through to a later row.
    if (row == key_bindings.end() || (key.repeat && !row->repeats)) return nullptr;
    return &*row;
}

}  // namespace brivane::panels::actions
