/*
 * Labels a shape tree element for warnings, by its given name or else its tag.
 */
#include "brivane-interop/src/pptx/read/shape_context.hpp"

#include "brivane-interop/src/pptx/read/lookup.hpp"

namespace brivane::interop::read {

std::string shape_context(xml::Node element) {
    // Searching descendants, not just children, lets an AlternateContent wrapper take the name of
    // a shape inside it.
    const std::optional<std::string_view> name = attr(descendant(element, "cNvPr"), "name");
    if (name && !name->empty()) return std::string(*name);
    return std::string(xml::local_name(element.name()));
}

}  // namespace brivane::interop::read
