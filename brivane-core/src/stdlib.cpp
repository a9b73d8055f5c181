#include "brivane-core/src/stdlib.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace brivane::stdlib {

tmpl::Template parse_embedded_template(std::string_view text) {
    auto parsed = tmpl::Template::from_json(text);
    if (!parsed) {
        const std::string message = "embedded standard template must parse: " + parsed.error().debug() + "\n";
        std::fwrite(message.data(), 1, message.size(), stderr);
        std::abort();
    }
    return std::move(*parsed);
}

std::vector<tmpl::Template> standard_templates() {
    std::vector<tmpl::Template> templates;
    for (std::string_view text : standard_template_texts()) templates.push_back(parse_embedded_template(text));
    return templates;
}

}  // namespace brivane::stdlib
