#pragma once
// Category cells that a chart caches as date serial numbers ("43831") with the
// number format that shows them ("mmm-yy"): the text a reader of the chart sees.

#include <optional>
#include <string>
#include <string_view>

namespace brivane::interop::read {

// Whether `format_code` (a cache's formatCode) shows dates: it has a day, month or
// year code (d, m, y in either case) outside quoted text, escapes and brackets,
// and no digit placeholder (0, #, ?).
bool is_date_format(std::string_view format_code);

// The serial `cell` (days, trimmed, possibly with a fraction) written by
// `format_code`: yyyy and yy the year, mmmm the month's name, mmm its first three
// letters, mmmmm its initial, mm and m its number, dddd and ddd the weekday, dd
// and d the day; quoted text and escaped characters as they are, brackets (locale
// and colour codes) and other codes dropped, anything else kept. Names are
// English, the formats' own language. Serials count from 1900-01-01 as 1 (with the
// format's phantom 29 February 1900 as 60), or from 1904-01-01 as 0 when
// `date1904`. None when the cell is not a number or lies outside years 1900 to 9999.
std::optional<std::string> format_date_serial(std::string_view cell, std::string_view format_code, bool date1904);

}  // namespace brivane::interop::read
