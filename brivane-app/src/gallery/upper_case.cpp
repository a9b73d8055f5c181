#include "brivane-app/src/gallery/upper_case.hpp"

#include <glib.h>

#include "brivane-core/src/json/utf8.hpp"

namespace brivane::app::gallery {

std::string upper_case(std::string_view text) {
    std::string repaired;
    json::append_repaired_utf8(repaired, text);
    // GLib's upper-casing applies the full case mappings, which towupper and
    // ASCII tables cannot (one letter may become several).
    gchar* upper = g_utf8_strup(repaired.data(), gssize(repaired.size()));
    std::string out(upper);
    g_free(upper);
    return out;
}

}  // namespace brivane::app::gallery
