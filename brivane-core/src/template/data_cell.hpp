#pragma once
// The numbers in the cells of a data slot, which feed a chart's series.

#include <string_view>

namespace brivane::tmpl {

// The cell's number, 0 when it holds none. White_Space around it is ignored; the
// rest must be a plain decimal (text::parse_decimal). Anything else gives 0: "1,5",
// "5%", "1 000", "0x10", "inf", "nan", and a number beyond the range of a 64-bit
// float ("1e400"), which no document can hold. Where "unreadable" must be told
// from 0, call text::parse_decimal on the trimmed cell instead.
double data_cell_value(std::string_view cell);

}  // namespace brivane::tmpl
