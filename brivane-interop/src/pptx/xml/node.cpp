/*
 * Matches names in the XML tree without regard to prefixes: is_element and attribute_by_local_name
 * both compare through local_name.
 */
#include "brivane-interop/src/pptx/xml/node.hpp"

namespace brivane::interop::xml {

std::string_view local_name(std::string_view qualified) {
    // The last colon counts: "a:b:c" gives "c", and a name ending in a colon gives an empty view.
    const std::size_t colon = qualified.rfind(':');
    return colon == std::string_view::npos ? qualified : qualified.substr(colon + 1);
}

bool is_element(Node node, std::string_view name) {
    return node.type() == pugi::node_element && local_name(node.name()) == name;
}

Attribute attribute_by_local_name(Node node, std::string_view name) {
    for (Attribute attribute : node.attributes()) {
        if (local_name(attribute.name()) == name) return attribute;
    }
    return {};
}

std::string text(Node node) {
    std::string out;
    for (Node child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) out += child.value();
    }
    return out;
}

}  // namespace brivane::interop::xml
