/*
 * Finds ill-formed bytes in text, and repairs or cuts text without leaving broken characters.
 * next_utf8_sequence judges one position; the scan and the repair step on by the length it
 * returns, which is at least 1, so they always reach the end. utf8_prefix does without it and
 * relies on well-formed input.
 */
#include "brivane-core/src/json/utf8.hpp"

namespace brivane::json {
namespace {

bool in(unsigned char c, unsigned char low, unsigned char high) { return c >= low && c <= high; }

}  // namespace

Utf8Sequence next_utf8_sequence(std::string_view text) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(0);
    if (lead < 0x80) return {1, true};

    // Well-formed sequences: the lead byte fixes the length and the range of the
    // second byte; every later byte is 80..BF.
    std::size_t length = 0;
    unsigned char second_low = 0x80;
    unsigned char second_high = 0xBF;
    if (in(lead, 0xC2, 0xDF)) {
        length = 2;
    } else if (in(lead, 0xE0, 0xEF)) {
        length = 3;
        if (lead == 0xE0) second_low = 0xA0;   // no overlong forms
        if (lead == 0xED) second_high = 0x9F;  // no surrogates
    } else if (in(lead, 0xF0, 0xF4)) {
        length = 4;
        if (lead == 0xF0) second_low = 0x90;   // no overlong forms
        if (lead == 0xF4) second_high = 0x8F;  // nothing above U+10FFFF
    } else {
        // A stray 80..BF, C0 or C1 (overlong forms only) and F5..FF start no character, so each is
        // ill-formed on its own.
        return {1, false};
    }

    // E2 82 41 stops at 41 with 2 of 3 bytes matched and gives {2, false, false}; 41 is then read
    // afresh. E2 82 at the end of the text gives {2, false, true}.
    std::size_t matched = 1;
    while (matched < length && matched < text.size()) {
        unsigned char c = byte(matched);
        bool fits = matched == 1 ? in(c, second_low, second_high) : in(c, 0x80, 0xBF);
        if (!fits) break;
        ++matched;
    }
    return {matched, matched == length, matched < length && matched == text.size()};
}

std::optional<Utf8Error> first_utf8_error(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        Utf8Sequence seq = next_utf8_sequence(text.substr(i));
        if (!seq.valid) return Utf8Error{i, seq.length, seq.truncated};
        i += seq.length;
    }
    return std::nullopt;
}

bool is_valid_utf8(std::string_view text) { return !first_utf8_error(text); }

void append_repaired_utf8(std::string& out, std::string_view text) {
    split_utf8(
        text, [&](std::string_view run) { out.append(run); }, [&] { out.append(replacement_character); });
}

std::string_view utf8_prefix(std::string_view text, std::size_t max_bytes) {
    if (text.size() <= max_bytes) return text;
    // text[end] is the first byte left out; if it is a continuation byte, the cut splits a
    // character. For 61 C3 A9 and 2 bytes, end moves from 2 to 1.
    std::size_t end = max_bytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

}  // namespace brivane::json
