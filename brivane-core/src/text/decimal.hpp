#pragma once
// Decimal numbers as people type them into cells and read them in messages, in
// the same form whatever the process locale.

#include <optional>
#include <string>
#include <string_view>

namespace brivane::text {

// The number the whole of `text` writes: an optional "+" or "-", decimal digits
// with at most one point and at least one digit, then optionally "e" or "E", an
// optional sign and at least one digit. None for anything else, white space
// included (callers trim first): "1,5", "5%", "0x10", "inf", "nan", "", and for a
// number beyond the range of a 64-bit float ("1e400", "1e-400").
std::optional<double> parse_decimal(std::string_view text);

// The shortest text in plain notation that reads back as `value`: "1920", "0.2",
// "1920.3", "1000000000000000000000" for 1e21, never an exponent; "-0" for
// negative zero, "inf", "-inf" and "nan" for values that are not finite.
std::string shortest_fixed(double value);
// The same for a 32-bit float, read back as that float: 0.2f gives "0.2", not
// the "0.20000000298023224" of its value as a double.
std::string shortest_fixed(float value);

}  // namespace brivane::text
