#include "brivane-interop/src/pptx/read/text_body.hpp"

namespace brivane::interop::read {

std::string paragraphs_text(xml::Node text_body) {
    std::string out;
    bool first = true;
    for (xml::Node paragraph : text_body.children()) {
        if (!xml::is_element(paragraph, "p")) continue;
        if (!first) out += '\n';
        first = false;
        for (xml::Node part : paragraph.children()) {
            if (xml::is_element(part, "r") || xml::is_element(part, "fld")) {
                for (xml::Node run_text : part.children()) {
                    if (xml::is_element(run_text, "t")) out += xml::text(run_text);
                }
            } else if (xml::is_element(part, "br")) {
                out += '\n';
            }
        }
    }
    return out;
}

}  // namespace brivane::interop::read
