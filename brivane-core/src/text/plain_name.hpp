#pragma once
// File names made plain, for names the program gives to assets it stores: the
// names become archive entries and files on any system, so only characters that
// mean the same everywhere are kept.

#include <string>
#include <string_view>

namespace brivane::text {

// `name` with every character other than an ASCII letter or digit, "-", "." and
// "_" replaced by one "-": a whole character however many bytes it takes, and
// each maximal ill-formed UTF-8 sequence one character. "/" is replaced too.
std::string plain_name(std::string_view name);

}  // namespace brivane::text
