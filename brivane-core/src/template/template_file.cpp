/*
 * Turns bytes into a template only if they pass the UTF-8, parsing and id checks in turn, and
 * screens names for use in paths.
 */
#include "brivane-core/src/template/template_file.hpp"

#include "brivane-core/src/json/utf8.hpp"

namespace brivane::tmpl {

bool is_safe_template_name(std::string_view name) {
    using namespace std::string_view_literals;
    // The sv suffix keeps the NUL in the set; a plain C string would end before it.
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\\0"sv) == std::string_view::npos;
}

std::optional<Template> read_template_file(std::span<const std::uint8_t> bytes, std::string_view id) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!json::is_valid_utf8(text)) return std::nullopt;
    auto parsed = Template::from_json(text);
    if (!parsed || parsed->id != id) return std::nullopt;
    return std::move(*parsed);
}

}  // namespace brivane::tmpl
