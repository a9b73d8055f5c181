/*
 * Sets up a presentation's state and formats its elapsed time; no clock is read here, the caller
 * passes each instant in.
 */
#include "brivane-panels/src/present/session.hpp"

#include <algorithm>
#include <charconv>

namespace brivane::panels::present {
namespace {

// The number in decimal, zero-padded to at least two digits.
void append_two_digits(std::string& out, long long value) {
    // Room for any 64-bit value with its sign, so to_chars cannot run out of space and its error
    // code is not looked at.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    if (end - digits < 2) out.push_back('0');
    out.append(digits, end);
}

}  // namespace

Session Session::begin(std::size_t deck_slides, std::size_t editor_index, Instant now) {
    // At least 1, so that count - 1 below cannot wrap round for an empty deck.
    const std::size_t count = std::max<std::size_t>(deck_slides, 1);
    return Session{.current = std::min(editor_index, count - 1), .count = count, .start = now};
}

std::string Session::chrono(Instant now) const {
    const long long elapsed = now > start ? std::chrono::floor<std::chrono::seconds>(now - start).count() : 0;
    std::string text;
    append_two_digits(text, elapsed / 60);
    text.push_back(':');
    append_two_digits(text, elapsed % 60);
    return text;
}

}  // namespace brivane::panels::present
