#pragma once
// Reading a JSON text whole into a value: the first step of every document read.

#include <expected>
#include <string_view>

#include "brivane-core/src/json/json_fwd.hpp"

namespace brivane::json {

// Arrays and objects may nest this deep (the outermost counts as level 1).
inline constexpr int max_nesting_depth = 512;

// The value of `text`, which must hold one JSON value and nothing after it but white
// space; a leading byte order mark is skipped. A syntax error, a number too large for
// a 64-bit float ("1e400") and nesting deeper than `max_nesting_depth` fail with
// JsonErrorKind::Malformed. Never throws.
std::expected<JsonValue, JsonError> parse(std::string_view text);

}  // namespace brivane::json
