#include "brivane-core/src/text/decimal.hpp"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <system_error>

namespace brivane::text {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The number of digits from `at` on.
std::size_t digits_at(std::string_view text, std::size_t at) {
    std::size_t end = at;
    while (end < text.size() && is_digit(text[end])) ++end;
    return end - at;
}

// Whether the whole text follows the grammar. from_chars alone would also take
// "inf", "nan" and hexadecimal forms.
bool is_decimal(std::string_view text) {
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    std::size_t whole = digits_at(text, at);
    at += whole;
    std::size_t fraction = 0;
    if (at < text.size() && text[at] == '.') {
        fraction = digits_at(text, at + 1);
        at += 1 + fraction;
    }
    if (whole + fraction == 0) return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
        std::size_t exponent = digits_at(text, at);
        if (exponent == 0) return false;
        at += exponent;
    }
    return at == text.size();
}

}  // namespace

std::optional<double> parse_decimal(std::string_view text) {
    if (!is_decimal(text)) return std::nullopt;
    if (text.front() == '+') text.remove_prefix(1);  // from_chars refuses a plus sign
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string shortest_fixed(double value) {
    // Plain notation reaches 309 integer digits, or 324 decimals below 1.
    char buffer[400];
    return {buffer, std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed).ptr};
}

std::string shortest_fixed(float value) {
    // Plain notation reaches 39 integer digits, or 45 decimals below 1.
    char buffer[64];
    return {buffer, std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed).ptr};
}

}  // namespace brivane::text
