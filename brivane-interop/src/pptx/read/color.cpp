// The colour rule every part of the import shares: a colour element's value.

#include "brivane-interop/src/pptx/read/color_modifiers.hpp"
#include "brivane-interop/src/pptx/read/hex_color.hpp"
#include "brivane-interop/src/pptx/read/importer.hpp"
#include "brivane-interop/src/pptx/read/lookup.hpp"

namespace brivane::interop::read {
std::optional<Color> Importer::color_from(xml::Node node, std::optional<Color> placeholder) const {
    for (xml::Node form : node.children()) {
        if (xml::is_element(form, "schemeClr")) {
            if (const std::optional<std::string_view> key = attr(form, "val")) {
                const std::optional<Color> color = *key == "phClr" ? placeholder : theme.scheme_color(*key);
                if (color) return apply_color_modifiers(form, *color);
            }
            continue;
        }
        const std::optional<std::string_view> hex = hex_value(form);
        if (!hex) continue;
        // A value that does not read is taken as the colour's answer: none.
        const std::optional<Color> color = Color::from_hex(*hex);
        if (!color) return std::nullopt;
        return apply_color_modifiers(form, *color);
    }
    return std::nullopt;
}

}  // namespace brivane::interop::read
