#include "brivane-ui/src/text/case.hpp"

#include <glib.h>

#include "brivane-core/src/json/utf8.hpp"

namespace brivane::ui::text {
namespace {

// GLib maps whole strings with the full mappings, which towupper and ASCII
// tables cannot (one letter may become several). It stops at a NUL, so the
// text goes through piece by piece.
template <class Map>
std::string mapped(std::string_view text, Map map) {
    std::string repaired;
    json::append_repaired_utf8(repaired, text);
    std::string out;
    out.reserve(repaired.size());
    std::string_view rest = repaired;
    while (true) {
        const std::size_t nul = rest.find('\0');
        const std::string_view piece = rest.substr(0, nul);
        gchar* converted = map(piece.data(), gssize(piece.size()));
        out += converted;
        g_free(converted);
        if (nul == std::string_view::npos) break;
        out += '\0';
        rest.remove_prefix(nul + 1);
    }
    return out;
}

}  // namespace

std::string upper_case(std::string_view text) { return mapped(text, g_utf8_strup); }

std::string lower_case(std::string_view text) { return mapped(text, g_utf8_strdown); }

}  // namespace brivane::ui::text
