/*
 * Turns window and user events into text by visiting their variants and appending pieces. The
 * WindowEvent overload sits on top: it hands keys and modifiers to their own overloads and
 * fractional amounts to number(), and the KeyEvent one passes named keys on in turn. Nothing keeps
 * state between calls, so a recorded sequence can be compared as plain strings. The visitors have
 * no catch-all, so a new kind of event does not compile until it is given a line.
 */
#pragma once
// Events as short lines ("Resized 320x200"), for test expectations and the
// display test program's log.

#include <charconv>
#include <iterator>
#include <string>

#include "brivane-core/src/overloaded.hpp"
#include "brivane-platform/src/events.hpp"

namespace brivane::platform::test {

// Joins the pieces by appending (GCC 12's release build misreads
// "literal" + std::string as an overlapping copy).
template <class... Pieces>
std::string join(const Pieces&... pieces) {
    // A left fold: each += returns out, so the pieces are appended in argument order.
    std::string out;
    (out += ... += pieces);
    return out;
}

// Without a format or precision, to_chars writes the shortest text that reads back as the same
// double: 2.0 gives "2" and 0.5 gives "0.5". That fits in 32 characters. No terminator is written,
// so the returned ptr marks the end.
inline std::string number(double value) {
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

inline std::string describe(NamedKey key) {
    static constexpr const char* names[] = {
        "Enter", "Tab",  "Space", "Backspace", "Delete",  "Escape",  "Insert",  "ArrowLeft", "ArrowRight",
        "ArrowUp", "ArrowDown", "Home", "End", "PageUp", "PageDown", "F1", "F2", "F3", "F4", "F5", "F6", "F7",
        "F8", "F9", "F10", "F11", "F12", "Shift", "Control", "Option", "Command", "CapsLock", "NumLock",
        "ContextMenu", "Unidentified"};
    // The names are indexed by the enum's value, with Unidentified last. This catches a key added
    // without its name, but not two names swapped.
    static_assert(std::size(names) == std::size_t(NamedKey::Unidentified) + 1);
    return names[int(key)];
}

inline std::string describe(const Modifiers& m) {
    std::string out;
    // The order is fixed, whichever key went down first: shift and command held together give
    // "shift+command".
    for (auto [held, name] : {std::pair{m.shift, "shift"}, std::pair{m.control, "control"},
                              std::pair{m.option, "option"}, std::pair{m.command, "command"}}) {
        if (held) out += join(out.empty() ? "" : "+", name);
    }
    return out.empty() ? "none" : out;
}

// An Enter held down whose physical value is 28 reads "pressed Enter @28 repeat"; a typed
// character stands in quotes instead, which tells it from a key's name.
inline std::string describe(const KeyEvent& key) {
    std::string out = key.state == PressState::Pressed ? "pressed " : "released ";
    out += std::visit(Overloaded{
                          [](NamedKey named) { return describe(named); },
                          [](const std::string& character) { return join("\"", character, "\""); },
                      },
                      key.logical.value);
    out += " @";
    out += std::to_string(std::uint32_t(key.physical));
    if (key.repeat) out += " repeat";
    return out;
}

inline std::string describe(const WindowEvent& event) {
    using E = WindowEvent;
    // std::visit needs one return type from all the lambdas, hence the std::string around bare
    // literals.
    return std::visit(
        Overloaded{
            [](const E::Resized& e) {
                return join("Resized ", std::to_string(e.size.width), "x", std::to_string(e.size.height));
            },
            [](const E::CursorMoved& e) { return join("CursorMoved ", number(e.x), ",", number(e.y)); },
            [](const E::CloseRequested&) { return std::string("CloseRequested"); },
            [](const E::ModifiersChanged& e) { return join("ModifiersChanged ", describe(e.modifiers)); },
            [](const E::KeyboardInput& e) { return join("KeyboardInput ", describe(e.key)); },
            [](const Ime& e) {
                return std::visit(Overloaded{
                                      [](const Ime::Enabled&) { return std::string("Ime Enabled"); },
                                      [](const Ime::Preedit& p) {
                                          std::string out = join("Ime Preedit \"", p.text, "\"");
                                          // Only the first number of the cursor pair is written;
                                          // without a cursor the line ends at the closing quote.
                                          if (p.cursor) out += join(" ", std::to_string(p.cursor->first));
                                          return out;
                                      },
                                      [](const Ime::Commit& c) { return join("Ime Commit \"", c.text, "\""); },
                                      [](const Ime::Disabled&) { return std::string("Ime Disabled"); },
                                  },
                                  e.value);
            },
            [](const E::MouseWheel& e) {
                // The unit is part of the line, so a scroll by 3 lines never equals one by 3
                // pixels.
                return std::visit(Overloaded{
                                      [](const E::MouseWheel::Lines& d) {
                                          return join("MouseWheel lines ", number(d.x), ",", number(d.y));
                                      },
                                      [](const E::MouseWheel::Pixels& d) {
                                          return join("MouseWheel pixels ", number(d.x), ",", number(d.y));
                                      },
                                  },
                                  e.delta);
            },
            [](const E::MouseInput& e) {
                // Indexed by the button's enum value, so the names have to keep the enum's order.
                static constexpr const char* buttons[] = {"Left", "Right", "Middle", "Back", "Forward", "Other"};
                return join("MouseInput ", e.state == PressState::Pressed ? "pressed " : "released ",
                            buttons[int(e.button)]);
            },
            [](const E::PinchGesture& e) { return join("PinchGesture ", number(e.delta)); },
            [](const E::RedrawRequested&) { return std::string("RedrawRequested"); },
        },
        event.value);
}

// Only a Menu event shows what it carries; the other two give just their kind.
inline std::string describe(const UserEvent& event) {
    return std::visit(Overloaded{
                          [](const UserEvent::Menu& e) { return join("Menu ", e.id); },
                          [](const UserEvent::OpenFiles&) { return std::string("OpenFiles"); },
                          [](const UserEvent::PicturesDecoded&) { return std::string("PicturesDecoded"); },
                      },
                      event.value);
}

}  // namespace brivane::platform::test
