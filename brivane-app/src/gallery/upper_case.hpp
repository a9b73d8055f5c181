#pragma once
// Upper-casing interface text by the Unicode rules, as titles and placeholders
// show it: accented letters keep their accents ("é" gives "É") and a letter may
// become several ("ß" gives "SS").

#include <string>
#include <string_view>

namespace brivane::app::gallery {

// `text` upper-cased; an ill-formed UTF-8 sequence becomes U+FFFD first, so the
// result is always well-formed.
std::string upper_case(std::string_view text);

}  // namespace brivane::app::gallery
