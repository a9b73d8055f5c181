#pragma once
// Reading a JSON text whole into a value: the first step of every document read.

#include <cstdint>
#include <expected>
#include <limits>
#include <string_view>

#include "brivane-core/src/json/json_fwd.hpp"

namespace brivane::json {

// Arrays and objects may nest this deep (the outermost counts as level 1).
inline constexpr int max_nesting_depth = 512;

// What the value of a text may take in memory: this many times the text, plus
// `value_memory_allowance` so that short texts always fit. A document of real
// slides takes about five times its indented text; texts made of nothing but tiny
// values ("[{},{},…]") take over thirty.
inline constexpr std::uint64_t max_value_memory_per_text_byte = 16;
inline constexpr std::uint64_t value_memory_allowance = std::uint64_t(1) << 20;

// The value of `text`, which must hold one JSON value and nothing after it but white
// space; a leading byte order mark is skipped. A syntax error, a number too large for
// a 64-bit float ("1e400"), nesting deeper than `max_nesting_depth` and a text whose
// value would take more memory than allowed above, or more than `max_value_bytes`
// ("too many JSON values", found before any value is built), fail with
// JsonErrorKind::Malformed; a failed allocation with JsonErrorKind::OutOfMemory
// ("out of memory while reading JSON"). Never throws.
std::expected<JsonValue, JsonError> parse(std::string_view text,
                                          std::uint64_t max_value_bytes = std::numeric_limits<std::uint64_t>::max());

// What the value of `text` would take in memory once parsed, as parse counts it
// against its bounds, as an item of an array (a document's slides, a slide's
// elements): the same count for the text wherever white space falls.
std::uint64_t item_memory(std::string_view text);

// What parse refuses before building anything, judged alone: nesting too deep and
// a value over its memory bound, with parse's messages. A writer uses it to know
// that what it wrote reads again.
std::expected<void, JsonError> check_bounds(std::string_view text,
                                            std::uint64_t max_value_bytes = std::numeric_limits<std::uint64_t>::max());

}  // namespace brivane::json
