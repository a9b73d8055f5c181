#include "brivane-core/src/json/parse.hpp"

#include <nlohmann/json.hpp>

#include "brivane-core/src/json/utf8.hpp"

namespace brivane::json {
namespace {

// A parse message is shown up to this many bytes.
constexpr std::size_t message_bytes = 200;

// The parser itself does not recurse, but copying, comparing and reading a value
// does: refuse deep texts before they become values. Brackets inside strings do
// not count; a malformed text is left to the parser.
bool nests_too_deep(std::string_view text) {
    int depth = 0;
    bool in_string = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (in_string) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                in_string = false;
            }
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            if (++depth > max_nesting_depth) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

// The library's message without its "[json.exception.parse_error.101] " prefix,
// well-formed (it quotes the input, which may not be) and of bounded length.
std::string library_message(std::string_view what) {
    if (!what.empty() && what.front() == '[') {
        auto end = what.find("] ");
        if (end != std::string_view::npos) what.remove_prefix(end + 2);
    }
    std::string repaired;
    append_repaired_utf8(repaired, what);
    return std::string(utf8_prefix(repaired, message_bytes));
}

}  // namespace

std::expected<JsonValue, JsonError> parse(std::string_view text) {
    if (nests_too_deep(text)) {
        return std::unexpected(JsonError{JsonErrorKind::Malformed, "JSON nested deeper than 512 levels"});
    }
    try {
        return JsonValue::parse(text);
    } catch (const JsonValue::exception& e) {
        return std::unexpected(JsonError{JsonErrorKind::Malformed, library_message(e.what())});
    }
}

}  // namespace brivane::json
