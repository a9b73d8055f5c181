/*
 * Lowercases a copy byte by byte; bytes of multi-byte UTF-8 characters fall outside the range.
 */
#include "brivane-core/src/text/ascii_case.hpp"

namespace brivane::text {

std::string ascii_lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    }
    return out;
}

}  // namespace brivane::text
