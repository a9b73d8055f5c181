#pragma once
// Unicode White_Space at the ends of UTF-8 text: the 25 code points U+0009 to
// U+000D, U+0020, U+0085, U+00A0, U+1680, U+2000 to U+200A, U+2028, U+2029, U+202F,
// U+205F and U+3000. Wider than the C library's isspace, which knows only ASCII and
// depends on the locale.

#include <string_view>

namespace brivane::text {

// The text without the White_Space characters at either end. Bytes that are not
// well-formed UTF-8 are never taken for white space.
std::string_view trim_white_space(std::string_view text);

}  // namespace brivane::text
