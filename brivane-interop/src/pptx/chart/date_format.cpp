/*
 * Turns a chart's cached day counts into the text their number format shows, and tells whether a
 * format shows dates at all. Both public functions go through walk_format, so a letter that makes
 * a format a date format is the same letter that later gets written as a date part. For writing,
 * date_of_serial and civil_from_days first turn the serial into a calendar date, then each run of
 * letters appends its piece of it. No state outlives a call.
 */
#include "brivane-interop/src/pptx/chart/date_format.hpp"

#include <array>
#include <cmath>
#include <cstdint>

#include "brivane-core/src/text/decimal.hpp"
#include "brivane-core/src/text/white_space.hpp"

namespace brivane::interop::read {
namespace {

constexpr std::array<std::string_view, 12> month_names = {"January", "February", "March",     "April",
                                                          "May",     "June",     "July",      "August",
                                                          "September", "October", "November", "December"};
// Sunday comes first because CivilDate::weekday, which indexes this list, counts from it.
constexpr std::array<std::string_view, 7> day_names = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};

struct CivilDate {
    std::int64_t year = 0;
    int month = 1;  // 1 to 12
    int day = 1;
    int weekday = 0;  // 0 is Sunday
};

// The proleptic Gregorian date of a day count from 1970-01-01.
CivilDate civil_from_days(std::int64_t z) {
    // Counts from 0000-03-01 instead, so that a leap day ends its year and cannot shift the months
    // before it. Serial 43831 comes in as 18262 and becomes 737730.
    z += 719468;
    // An era is 400 years, 146097 days. Division truncates towards zero, so negative counts are
    // shifted first to round down: -1 gives era -1, which keeps doe within 0 to 146096.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months run from March as 0 to February as 11. For 737730, doy is 306 and mp is 10, which is
    // January, and the day comes out as 306 - 306 + 1 = 1.
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int day = int(doy - (153 * mp + 2) / 5 + 1);
    const int month = int(mp < 10 ? mp + 3 : mp - 9);
    // January and February belong to a year begun the March before, hence the extra one: 19 + 5 *
    // 400 + 1 = 2020.
    const std::int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    const std::int64_t weekday = ((z - 719468) % 7 + 7 + 4) % 7;  // 1970-01-01 was a Thursday
    return {year, month, day, int(weekday)};
}

std::optional<CivilDate> date_of_serial(double serial, bool date1904) {
    // The fraction is the time of day and is dropped: 43831.75 is the same date as 43831.
    const std::int64_t days = std::int64_t(std::floor(serial));
    if (date1904) return civil_from_days(days - 24107);  // 1904-01-01
    if (days < 1) return std::nullopt;
    // The format counts a 29 February 1900 that never was.
    if (days == 60) return CivilDate{1900, 2, 29, 3};
    // Serials below 60 precede the phantom day and need an offset smaller by one: 59 is 28
    // February 1900 and 61 is 1 March, with no gap between them.
    return civil_from_days(days - (days < 60 ? 25568 : 25569));
}

std::string two_digits(std::int64_t v) {
    std::string out(v < 10 ? 1 : 0, '0');
    out += std::to_string(v);
    return out;
}

// The length of the run of `code` letters (either case) at `at`.
std::size_t code_run_length(std::string_view format, std::size_t at, char code) {
    std::size_t end = at;
    while (end < format.size() && (format[end] | 0x20) == code) ++end;
    return end - at;
}

// Walks the codes of `format`, handing each quoted text or escaped character to
// `literal`, each run of date letters to `code`, and every other character to
// `literal`; brackets are skipped whole.
template <class Literal, class Code>
void walk_format(std::string_view format, Literal literal, Code code) {
    // Each branch moves `at` forward, so the walk ends on any input. An unclosed quote takes the
    // rest of the format as literal text, an unclosed bracket drops it.
    for (std::size_t at = 0; at < format.size();) {
        const char c = format[at];
        if (c == '"') {
            const std::size_t end = format.find('"', at + 1);
            literal(format.substr(at + 1, end == std::string_view::npos ? std::string_view::npos : end - at - 1));
            at = end == std::string_view::npos ? format.size() : end + 1;
        } else if (c == '\\' && at + 1 < format.size()) {
            literal(format.substr(at + 1, 1));
            at += 2;
        } else if (c == '[') {
            const std::size_t end = format.find(']', at);
            at = end == std::string_view::npos ? format.size() : end + 1;
        } else if (const char lower = char(c | 0x20); lower == 'd' || lower == 'm' || lower == 'y') {
            const std::size_t length = code_run_length(format, at, lower);
            code(lower, length);
            at += length;
        } else {
            literal(format.substr(at, 1));
            ++at;
        }
    }
}

}  // namespace

bool is_date_format(std::string_view format_code) {
    bool dates = false;
    bool digits = false;
    // Unquoted characters arrive one at a time, so comparing the whole text finds each
    // placeholder: "0.00" is refused, "mmm-yy" accepted. The d of "[Red]0" never gets here, as
    // brackets are skipped.
    walk_format(
        format_code,
        [&](std::string_view text) { digits = digits || text == "0" || text == "#" || text == "?"; },
        [&](char, std::size_t) { dates = true; });
    return dates && !digits;
}

std::optional<std::string> format_date_serial(std::string_view cell, std::string_view format_code, bool date1904) {
    const std::optional<double> serial = text::parse_decimal(text::trim_white_space(cell));
    // Past 2958465 the year has five digits; the formats stop there too.
    if (!serial || *serial < 0 || *serial >= 2958466) return std::nullopt;
    const std::optional<CivilDate> date = date_of_serial(*serial, date1904);
    if (!date) return std::nullopt;
    std::string out;
    // With "mmm-yy", serial 43831 appends "Jan", then "-", then "20".
    walk_format(
        format_code, [&](std::string_view text) { out += text; },
        [&](char code, std::size_t length) {
            if (code == 'y') {
                out += length <= 2 ? two_digits(date->year % 100) : std::to_string(date->year);
            } else if (code == 'm') {
                const std::string_view name = month_names[std::size_t(date->month - 1)];
                if (length >= 5) out += name.substr(0, 1);
                else if (length == 4) out += name;
                else if (length == 3) out += name.substr(0, 3);
                else out += length == 2 ? two_digits(date->month) : std::to_string(date->month);
            } else {
                const std::string_view name = day_names[std::size_t(date->weekday)];
                if (length >= 4) out += name;
                else if (length == 3) out += name.substr(0, 3);
                else out += length == 2 ? two_digits(date->day) : std::to_string(date->day);
            }
        });
    return out;
}

}  // namespace brivane::interop::read
