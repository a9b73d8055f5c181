#pragma once
// The "format_version" every document file starts with: this program reads the
// versions beginning "0." and refuses the others before reading anything else.

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

#include "brivane-core/src/json/json_fwd.hpp"

namespace brivane::json {

struct FormatVersionError {
    enum class Kind : std::uint8_t {
        Missing,      // no string "format_version" (also when the root is not an object)
        Unsupported,  // a version that does not begin "0."
    };
    Kind kind = Kind::Missing;
    std::string version;  // the text found, for Unsupported

    bool operator==(const FormatVersionError&) const = default;
};

// The root's "format_version", viewed in place.
std::expected<std::string_view, FormatVersionError> read_format_version(const JsonValue& root);

}  // namespace brivane::json
