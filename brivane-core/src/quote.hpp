#pragma once
// Texts shown inside debug forms and messages, where their ends must stay visible.

#include <string>
#include <string_view>

namespace brivane {

// "text" in double quotes, with backslash escapes for quotes, backslashes and control
// characters: a\"b, a\\b, \n, \u{1b}.
std::string quote_escaped(std::string_view text);

}  // namespace brivane
