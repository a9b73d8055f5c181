#pragma once
// Letter case in file-format keywords and extensions, where only ASCII letters
// count and the locale must not ("I" is not "ı" under a Turkish locale).

#include <string>
#include <string_view>

namespace brivane::text {

// `text` with "A" to "Z" turned into "a" to "z"; every other byte as it is.
std::string ascii_lower(std::string_view text);

}  // namespace brivane::text
