#pragma once
// The numbers in the cells of a data slot, which feed a chart's series.

#include <string_view>

namespace brivane::tmpl {

// The cell's number, 0 when it holds none. White_Space around it is ignored. A
// number is an optional "+" or "-", decimal digits with at most one point and at
// least one digit, then optionally "e" or "E", an optional sign and at least one
// digit. Anything else gives 0: "1,5", "5%", "1 000", "0x10", "inf", "nan", and a
// number beyond the range of a 64-bit float ("1e400"), which no document can hold.
double data_cell_value(std::string_view cell);

}  // namespace brivane::tmpl
