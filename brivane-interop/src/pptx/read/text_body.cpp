/*
 * Flattens the paragraphs of a text body into one string, with "\n" both between paragraphs and
 * for line breaks inside them. paragraphs_text goes through paragraph_text, which takes run_text
 * for each run and passes the ones its caller's predicate picks through capitals. Nothing is kept
 * between calls, and elements of other kinds add no text.
 */
#include "brivane-interop/src/pptx/read/text_body.hpp"

#include <glib.h>

#include <memory>

#include "brivane-interop/src/pptx/read/lookup.hpp"

namespace brivane::interop::read {

bool is_run(xml::Node part) { return xml::is_element(part, "r") || xml::is_element(part, "fld"); }

std::string run_text(xml::Node run) {
    std::string out;
    for (xml::Node text : run.children()) {
        if (xml::is_element(text, "t")) out += xml::text(text);
    }
    return out;
}

std::string paragraph_text(xml::Node paragraph, std::optional<std::string_view> slide_number,
                           const std::function<bool(xml::Node run)>& in_capitals) {
    std::string out;
    for (xml::Node part : paragraph.children()) {
        // Tested before is_run, which a `fld` also satisfies: in the other order the field's
        // stored text would win over the given number.
        if (slide_number && xml::is_element(part, "fld") && attr(part, "type") == "slidenum") {
            out += *slide_number;
        } else if (is_run(part)) {
            out += in_capitals && in_capitals(part) ? capitals(run_text(part)) : run_text(part);
        } else if (xml::is_element(part, "br")) {
            out += '\n';
        }
    }
    return out;
}

std::string capitals(std::string_view text) {
    // g_utf8_strup needs valid UTF-8, so other bytes return unchanged.
    if (!g_utf8_validate(text.data(), gssize(text.size()), nullptr)) return std::string(text);
    const std::unique_ptr<gchar, decltype(&g_free)> upper(g_utf8_strup(text.data(), gssize(text.size())), g_free);
    return upper ? std::string(upper.get()) : std::string(text);
}

std::string paragraphs_text(xml::Node text_body) {
    std::string out;
    bool first = true;
    for (xml::Node paragraph : text_body.children()) {
        if (!xml::is_element(paragraph, "p")) continue;
        if (!first) out += '\n';
        first = false;
        out += paragraph_text(paragraph);
    }
    return out;
}

}  // namespace brivane::interop::read
