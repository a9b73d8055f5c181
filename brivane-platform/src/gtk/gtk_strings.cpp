/*
 * Turns shortcuts, labels and file extensions into the text GTK parses, each function building a
 * new string from its arguments alone.
 */
#include "brivane-platform/src/gtk/gtk_strings.hpp"

#include <variant>

#include "brivane-core/src/overloaded.hpp"
#include "brivane-core/src/text/ascii_case.hpp"

namespace brivane::platform::gtk {

std::vector<std::string> accelerator_names(const Accelerator& accelerator) {
    std::string prefix;
    if (accelerator.command) prefix += "<Primary>";
    if (accelerator.shift) prefix += "<Shift>";
    if (accelerator.option) prefix += "<Alt>";
    // The prefix is put before each name, so Command with Enter gives "<Primary>Return" and
    // "<Primary>KP_Enter".
    return std::visit(Overloaded{
                          [&](char letter) { return std::vector{prefix + text::ascii_lower({&letter, 1})}; },
                          [&](Accelerator::Special key) {
                              if (key == Accelerator::Special::Backspace) return std::vector{prefix + "BackSpace"};
                              // Any special key but Backspace ends up here, so a new one needs its
                              // own test above.
                              return std::vector{prefix + "Return", prefix + "KP_Enter"};
                          },
                      },
                      accelerator.key);
}

std::string literal_label(std::string_view label) {
    std::string out;
    out.reserve(label.size());
    // Bytes suffice for UTF-8: "_" never occurs inside a longer character.
    for (char c : label) {
        out += c;
        if (c == '_') out += '_';
    }
    return out;
}

std::string extension_pattern(std::string_view extension) {
    std::string pattern = "*.";
    // Lowered first, so one range test catches both cases: "Mp4" gives "*.[mM][pP]4", and an empty
    // extension "*.".
    for (char c : text::ascii_lower(extension)) {
        if (c >= 'a' && c <= 'z') {
            pattern += '[';
            pattern += c;
            pattern += char(c - 'a' + 'A');
            pattern += ']';
        } else if (c == '*' || c == '?' || c == '[' || c == ']') {
            // Inside brackets they stand for themselves.
            pattern += '[';
            pattern += c;
            pattern += ']';
        } else {
            pattern += c;
        }
    }
    return pattern;
}

}  // namespace brivane::platform::gtk
