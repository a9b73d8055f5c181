#pragma once
// UTF-8 checks for text that may come from anywhere (the model accepts any bytes):
// what reaches JSON output or a message is always well-formed.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace brivane::json {

inline constexpr std::string_view replacement_character = "\xEF\xBF\xBD";

// The sequence at the start of a non-empty text: its length and whether it is a
// well-formed character. An ill-formed one has the length of its maximal subpart
// (Unicode's unit for one U+FFFD), at least 1; it is `truncated` when the text ends
// inside it, the bytes so far being the start of a well-formed sequence.
struct Utf8Sequence {
    std::size_t length;
    bool valid;
    bool truncated = false;
};
Utf8Sequence next_utf8_sequence(std::string_view text);

// Walks `text` in order: on_valid(run) for each longest well-formed run, and
// on_ill_formed() for each ill-formed sequence between them.
template <class Valid, class IllFormed>
void split_utf8(std::string_view text, Valid on_valid, IllFormed on_ill_formed) {
    std::size_t run = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        Utf8Sequence seq = next_utf8_sequence(text.substr(i));
        if (!seq.valid) {
            if (i > run) on_valid(text.substr(run, i - run));
            on_ill_formed();
            run = i + seq.length;
        }
        i += seq.length;
    }
    if (text.size() > run) on_valid(text.substr(run));
}

// The first ill-formed sequence of a text: its byte index, the length of its maximal
// subpart and whether the text ends inside it (Utf8Sequence::truncated).
struct Utf8Error {
    std::size_t index;
    std::size_t length;
    bool truncated;

    bool operator==(const Utf8Error&) const = default;
};
std::optional<Utf8Error> first_utf8_error(std::string_view text);

// Whether `text` is well-formed UTF-8 throughout.
bool is_valid_utf8(std::string_view text);

// Appends `text` with each ill-formed sequence replaced by U+FFFD.
void append_repaired_utf8(std::string& out, std::string_view text);

// The longest prefix of well-formed `text` that has at most `max_bytes` bytes and
// does not split a character.
std::string_view utf8_prefix(std::string_view text, std::size_t max_bytes);

}  // namespace brivane::json
