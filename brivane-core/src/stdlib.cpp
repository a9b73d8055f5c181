/*
 * Turns each embedded text into a template, in the order of the texts. The first one that does not
 * parse aborts the program, so no caller receives a partial list.
 */
#include "brivane-core/src/stdlib.hpp"

#include "brivane-core/src/stop.hpp"

namespace brivane::stdlib {

tmpl::Template parse_embedded_template(std::string_view text) {
    auto parsed = tmpl::Template::from_json(text);
    if (!parsed) stop("embedded standard template must parse: " + parsed.error().debug());
    return std::move(*parsed);
}

std::vector<tmpl::Template> standard_templates() {
    std::vector<tmpl::Template> templates;
    for (std::string_view text : standard_template_texts()) templates.push_back(parse_embedded_template(text));
    return templates;
}

}  // namespace brivane::stdlib
