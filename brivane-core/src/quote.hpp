#pragma once
// Texts shown inside debug forms and messages, where their ends must stay visible.

#include <string>
#include <string_view>

namespace brivane {

// "text" in double quotes, with backslash escapes for quotes, backslashes and the
// control characters (U+0000 to U+001F, U+007F to U+009F): a\"b, a\\b, \n, \r, \t,
// \0, and the others by code point, \u{1b}, \u{85}. Everything else is left as it is.
std::string quote_escaped(std::string_view text);

}  // namespace brivane
