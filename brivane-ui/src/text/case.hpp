#pragma once
// Upper- and lower-casing interface text by the full Unicode rules: accented
// letters keep their accents ("Opacité" gives "OPACITÉ") and one letter may
// become several ("ß" gives "SS"). The one case mapping of the program.

#include <string>
#include <string_view>

namespace brivane::ui::text {

// Ill-formed UTF-8 sequences become U+FFFD first, so the result is always
// well-formed; NUL characters are kept.
std::string upper_case(std::string_view text);
std::string lower_case(std::string_view text);

}  // namespace brivane::ui::text
