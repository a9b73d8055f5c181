#include "brivane-core/src/text/white_space.hpp"

#include <array>

namespace brivane::text {
namespace {

// The encodings of the White_Space characters beyond ASCII. Each begins with a lead
// byte, never a continuation byte, so a match at the end of well-formed text is a
// whole character.
constexpr std::array<std::string_view, 19> wide_white_space = {
    "\u0085", "\u00A0", "\u1680", "\u2000", "\u2001", "\u2002", "\u2003", "\u2004", "\u2005", "\u2006",
    "\u2007", "\u2008", "\u2009", "\u200A", "\u2028", "\u2029", "\u202F", "\u205F", "\u3000",
};

bool is_ascii_white_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The length in bytes of the White_Space character the text begins with, 0 for none.
std::size_t leading_white_space(std::string_view text) {
    if (is_ascii_white_space(text.front())) return 1;
    for (std::string_view space : wide_white_space) {
        if (text.starts_with(space)) return space.size();
    }
    return 0;
}

// The length in bytes of the White_Space character the text ends with, 0 for none.
std::size_t trailing_white_space(std::string_view text) {
    if (is_ascii_white_space(text.back())) return 1;
    for (std::string_view space : wide_white_space) {
        if (text.ends_with(space)) return space.size();
    }
    return 0;
}

}  // namespace

std::string_view trim_white_space(std::string_view text) {
    while (!text.empty()) {
        std::size_t n = leading_white_space(text);
        if (n == 0) break;
        text.remove_prefix(n);
    }
    while (!text.empty()) {
        std::size_t n = trailing_white_space(text);
        if (n == 0) break;
        text.remove_suffix(n);
    }
    return text;
}

}  // namespace brivane::text
