/*
 * Turns what a reader found and what it expected into a JsonError with a finished message.
 * invalid_type and invalid_value pass the offending value through describe, while unknown_variant
 * and unknown_field share one wording for the list of accepted names. Strings found in the
 * document and unknown names are repaired to valid UTF-8 on the way in; expectations and accepted
 * names are appended as the caller gives them.
 */
#include "brivane-core/src/json/json_error.hpp"

#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "brivane-core/src/json/number_text.hpp"
#include "brivane-core/src/json/utf8.hpp"

namespace brivane::json {
namespace {

// A found string is shown up to this many bytes, then "…".
constexpr std::size_t shown_string_bytes = 64;

// The buffer holds the longest 64-bit value, 20 digits unsigned or a sign and 19 digits, so
// to_chars cannot run out of room and its error code needs no look.
void append_number(std::string& out, std::uint64_t n) {
    char text[24];
    out.append(text, std::to_chars(text, text + sizeof text, n).ptr);
}

void append_number(std::string& out, std::int64_t n) {
    char text[24];
    out.append(text, std::to_chars(text, text + sizeof text, n).ptr);
}

JsonError error(JsonErrorKind kind, std::string message) { return JsonError{kind, std::move(message)}; }

// "unknown variant `x`, expected `a` or `b`": the name found and the names accepted.
std::string unknown_name_message(std::string_view what, std::string_view found,
                                 std::span<const std::string_view> accepted) {
    std::string message = "unknown ";
    message += what;
    message += " `";
    append_repaired_utf8(message, found);
    message += "`, expected ";
    // Three names read "one of `a`, `b`, `c`", two read "`a` or `b`", and a single name follows
    // "expected" directly.
    if (accepted.size() > 2) message += "one of ";
    for (std::size_t i = 0; i < accepted.size(); ++i) {
        if (i > 0) message += accepted.size() == 2 ? " or " : ", ";
        message += '`';
        message += accepted[i];
        message += '`';
    }
    return message;
}

}  // namespace

std::string describe(const nlohmann::json& found) {
    std::string out;
    switch (found.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::boolean:
            return found.get<bool>() ? "boolean `true`" : "boolean `false`";
        case nlohmann::json::value_t::number_integer:
            out = "integer `";
            append_number(out, found.get<std::int64_t>());
            break;
        // Unsigned values are read as such: 18446744073709551615 does not fit in int64_t and would
        // be shown as another number.
        case nlohmann::json::value_t::number_unsigned:
            out = "integer `";
            append_number(out, found.get<std::uint64_t>());
            break;
        case nlohmann::json::value_t::number_float: {
            out = "floating point `";
            double value = found.get<double>();
            if (std::isnan(value)) {
                out += "NaN";
            } else if (std::isinf(value)) {
                out += value < 0 ? "-inf" : "inf";
            } else {
                append_f64(out, value);
            }
            break;
        }
        case nlohmann::json::value_t::string: {
            std::string text;
            // The repair comes before the cut, so the prefix and the length it is compared with
            // both count repaired bytes. The ellipsis appears only when utf8_prefix kept less than
            // the whole repaired text.
            append_repaired_utf8(text, found.get_ref<const std::string&>());
            std::string_view shown = utf8_prefix(text, shown_string_bytes);
            out = "string \"";
            out.append(shown);
            if (shown.size() < text.size()) out += "…";
            out += '"';
            return out;
        }
        case nlohmann::json::value_t::array:
            return "array";
        case nlohmann::json::value_t::object:
            return "object";
        default:  // binary and discarded values never come from the parser
            return "value";
    }
    // Closes the backquote opened by the three number cases, the only ones that break out of the
    // switch; the others return their complete text.
    out += '`';
    return out;
}

JsonError missing_field(std::string_view key) {
    return error(JsonErrorKind::MissingField, "missing field `" + std::string(key) + "`");
}

JsonError invalid_type(const nlohmann::json& found, std::string_view expected) {
    return error(JsonErrorKind::InvalidType, "invalid type: " + describe(found) + ", expected " + std::string(expected));
}

JsonError invalid_value(const nlohmann::json& found, std::string_view expected) {
    return error(JsonErrorKind::InvalidValue,
                 "invalid value: " + describe(found) + ", expected " + std::string(expected));
}

JsonError invalid_length(std::size_t length, std::string_view expected) {
    std::string message = "invalid length ";
    // The cast settles the overload: where size_t is a type distinct from uint64_t, the plain call
    // would be ambiguous.
    append_number(message, std::uint64_t(length));
    message += ", expected ";
    message += expected;
    return error(JsonErrorKind::InvalidLength, std::move(message));
}

JsonError unknown_variant(std::string_view tag, std::span<const std::string_view> tags) {
    return error(JsonErrorKind::UnknownVariant, unknown_name_message("variant", tag, tags));
}

JsonError unknown_field(std::string_view key, std::span<const std::string_view> keys) {
    return error(JsonErrorKind::UnknownField, unknown_name_message("field", key, keys));
}

JsonError not_single_key(std::size_t key_count) {
    std::string message = "invalid value: object with ";
    append_number(message, std::uint64_t(key_count));
    message += " keys, expected an object with a single key";
    return error(JsonErrorKind::InvalidValue, std::move(message));
}

JsonError no_variant_matched(std::string_view enum_name) {
    return error(JsonErrorKind::InvalidType, "data did not match any variant of untagged enum " + std::string(enum_name));
}

}  // namespace brivane::json
