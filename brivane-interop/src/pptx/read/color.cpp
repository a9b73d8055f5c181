// The colour rules every part of the import shares: a colour element's value and a
// properties element's fill.

#include "brivane-interop/src/pptx/read/color_modifiers.hpp"
#include "brivane-interop/src/pptx/read/hex_color.hpp"
#include "brivane-interop/src/pptx/read/importer.hpp"
#include "brivane-interop/src/pptx/read/lookup.hpp"

namespace brivane::interop::read {
std::optional<Color> Importer::color_from(xml::Node node) const {
    for (xml::Node form : node.children()) {
        if (xml::is_element(form, "schemeClr")) {
            if (const std::optional<std::string_view> key = attr(form, "val")) {
                if (const std::optional<Color> color = theme.scheme_color(*key)) return apply_color_modifiers(form, *color);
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

Fill Importer::resolve_fill(xml::Node properties) const {
    if (const xml::Node solid = child(properties, "solidFill")) return {color_from(solid), false};
    const xml::Node gradient = child(properties, "gradFill");
    if (!gradient) return {};
    std::optional<Color> color;
    find_element(gradient, [&](xml::Node element) {
        if (xml::is_element(element, "gs")) color = color_from(element);
        return color.has_value();
    });
    return {color, color.has_value()};
}

std::optional<Color> Importer::fill_color(xml::Node properties, std::size_t slide, std::string_view context) {
    return take_fill(resolve_fill(properties), slide, context);
}

std::optional<Color> Importer::take_fill(const Fill& fill, std::size_t slide, std::string_view context) {
    if (fill.from_gradient) warn(slide, std::string(context), "remplissage dégradé approximé par sa première couleur");
    return fill.color;
}

}  // namespace brivane::interop::read
