/*
 * Trims the cell, parses the rest as a decimal and turns a failed parse into 0.
 */
#include "brivane-core/src/template/data_cell.hpp"

#include "brivane-core/src/text/decimal.hpp"
#include "brivane-core/src/text/white_space.hpp"

namespace brivane::tmpl {

double data_cell_value(std::string_view cell) {
    return text::parse_decimal(text::trim_white_space(cell)).value_or(0);
}

}  // namespace brivane::tmpl
