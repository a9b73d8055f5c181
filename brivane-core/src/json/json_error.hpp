#pragma once
// The one error of every JSON read: what went wrong and the message shown to the user.
// The helpers below build each message in the program's fixed wording.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace brivane::json {

enum class JsonErrorKind : std::uint8_t {
    Malformed,       // the text is not JSON we accept (syntax, nesting depth, number range)
    MissingField,    // a required key is absent
    InvalidType,     // a value of the wrong JSON type
    InvalidValue,    // the right JSON type, but a value outside what the field holds
    InvalidLength,   // an array form of the wrong length
    UnknownVariant,  // a tag that is not one of its enumeration's
    UnknownField,    // a key that a record with a fixed set of keys does not list
    OutOfMemory,     // an allocation failed while the text was read
};

struct JsonError {
    JsonErrorKind kind = JsonErrorKind::Malformed;
    std::string message;

    bool operator==(const JsonError&) const = default;
};

// "missing field `title`"
JsonError missing_field(std::string_view key);
// "invalid type: string "x", expected struct Deck"
JsonError invalid_type(const nlohmann::json& found, std::string_view expected);
// "invalid value: integer `256`, expected an integer from 0 to 255"
JsonError invalid_value(const nlohmann::json& found, std::string_view expected);
// "invalid length 4, expected struct Deck with 7 elements"
JsonError invalid_length(std::size_t length, std::string_view expected);
// "unknown variant `Bold`, expected one of `light`, `regular`, …"
JsonError unknown_variant(std::string_view tag, std::span<const std::string_view> tags);
// "unknown field `deleted`, expected one of `key`, `prop`, `value`"
JsonError unknown_field(std::string_view key, std::span<const std::string_view> keys);
// "invalid value: object with 2 keys, expected an object with a single key"
JsonError not_single_key(std::size_t key_count);
// "data did not match any variant of untagged enum ColorRef": a value of none of
// the shapes a type may be given in.
JsonError no_variant_matched(std::string_view enum_name);

// How a message names a value it did not expect: null, boolean `true`, integer `-1`,
// floating point `2.5`, string "…" (cut after 64 bytes), array, object.
std::string describe(const nlohmann::json& found);

}  // namespace brivane::json
