#include "brivane-core/src/json/number_text.hpp"

#include <bit>
#include <charconv>
#include <cstdlib>
#include <string_view>

namespace brivane::json {
namespace {

// Room for the longest scientific text of a double: "-d.16 digits e-308".
constexpr int buffer_size = 32;

// Lays out a scientific text from std::to_chars ("-1.5e-07") in the document form.
void lay_out(std::string& out, std::string_view scientific, int low_exponent, int high_exponent) {
    char digits[buffer_size];
    int count = 0;
    std::size_t pos = 0;
    if (scientific[pos] == '-') {
        out += '-';
        ++pos;
    }
    for (; scientific[pos] != 'e'; ++pos) {
        if (scientific[pos] != '.') digits[count++] = scientific[pos];
    }
    ++pos;  // 'e'
    bool negative_exponent = scientific[pos] == '-';
    int exponent = 0;
    std::from_chars(scientific.data() + pos + 1, scientific.data() + scientific.size(), exponent);
    if (negative_exponent) exponent = -exponent;
    while (count > 1 && digits[count - 1] == '0') --count;
    std::string_view significant(digits, std::size_t(count));

    if (exponent < low_exponent || exponent > high_exponent) {
        out += significant[0];
        if (count > 1) {
            out += '.';
            out.append(significant.substr(1));
        }
        out += 'e';
        out += negative_exponent ? '-' : '+';
        char text[8];
        auto end = std::to_chars(text, text + sizeof text, std::abs(exponent)).ptr;
        out.append(text, end);
    } else if (exponent < 0) {
        out += "0.";
        out.append(std::size_t(-exponent - 1), '0');
        out.append(significant);
    } else {
        auto whole = std::size_t(exponent) + 1;
        if (significant.size() <= whole) {
            out.append(significant);
            out.append(whole - significant.size(), '0');
            out += ".0";
        } else {
            out.append(significant.substr(0, whole));
            out += '.';
            out.append(significant.substr(whole));
        }
    }
}

// Whether the text, read as a 64-bit float and then narrowed, gives `value` again.
bool narrows_back(std::string_view text, float value) {
    double wide = 0;
    std::from_chars(text.data(), text.data() + text.size(), wide);
    return std::bit_cast<std::uint32_t>(float(wide)) == std::bit_cast<std::uint32_t>(value);
}

}  // namespace

void append_f64(std::string& out, double value) {
    char text[buffer_size];
    auto end = std::to_chars(text, text + buffer_size, value, std::chars_format::scientific).ptr;
    lay_out(out, std::string_view(text, std::size_t(end - text)), -5, 15);
}

void append_f32(std::string& out, float value) {
    char text[buffer_size];
    auto end = std::to_chars(text, text + buffer_size, value, std::chars_format::scientific).ptr;
    // The shortest digits can sit so near a rounding boundary of the 64-bit reading
    // that the narrowed result is the neighbouring float (7.038531e-26): add digits
    // until the text survives. Nine significant digits always do.
    std::string_view shortest(text, std::size_t(end - text));
    if (!narrows_back(shortest, value)) {
        // With precision p the text has p + 1 significant digits: one more than before.
        int precision = int(shortest.find('e')) - (shortest[0] == '-') - (shortest.find('.') != shortest.npos);
        do {
            end = std::to_chars(text, text + buffer_size, value, std::chars_format::scientific, precision++).ptr;
        } while (!narrows_back(std::string_view(text, std::size_t(end - text)), value));
    }
    lay_out(out, std::string_view(text, std::size_t(end - text)), -6, 12);
}

}  // namespace brivane::json
