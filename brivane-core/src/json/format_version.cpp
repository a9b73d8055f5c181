/*
 * Looks the version up in a parsed root and tests its prefix: "0.9" passes, "1.0" is Unsupported.
 */
#include "brivane-core/src/json/format_version.hpp"

#include <nlohmann/json.hpp>

namespace brivane::json {

std::expected<std::string_view, FormatVersionError> read_format_version(const JsonValue& root) {
    const auto version = root.is_object() ? root.find("format_version") : root.end();
    // The end() test comes first because `version` may only be dereferenced when a member was
    // found.
    if (version == root.end() || !version->is_string()) {
        return std::unexpected(FormatVersionError{FormatVersionError::Kind::Missing, {}});
    }
    const auto& text = version->get_ref<const std::string&>();
    if (!text.starts_with("0.")) {
        return std::unexpected(FormatVersionError{FormatVersionError::Kind::Unsupported, text});
    }
    return std::string_view(text);
}

}  // namespace brivane::json
