// Shapes and connectors (sp, cxnSp): a geometry of their own or inherited from a
// placeholder of the layout or the master, a kind from the preset, a fill, an
// outline and a text body.

#include <algorithm>
#include <array>
#include <string_view>

#include "brivane-interop/src/pptx/read/importer.hpp"
#include "brivane-interop/src/pptx/read/lookup.hpp"
#include "brivane-interop/src/pptx/read/preset.hpp"
#include "brivane-interop/src/pptx/read/shape_context.hpp"

namespace brivane::interop::read {
namespace {

constexpr double emu_per_point = 12700;

// The elements of DrawingML's fill choice; the shape style's fill stands in only
// when the properties name none of them.
bool has_fill_element(xml::Node properties) {
    static constexpr std::array<std::string_view, 6> fills = {"noFill",   "solidFill", "gradFill",
                                                              "blipFill", "pattFill",  "grpFill"};
    return std::ranges::any_of(fills, [&](std::string_view name) { return bool(child(properties, name)); });
}

}  // namespace

std::optional<Xfrm> Importer::shape_geometry(xml::Node shape, const SlideCtx& slide) const {
    if (const xml::Node xfrm = geometry_xfrm(shape)) return read_xfrm(xfrm);
    const xml::Node ph = descendant(shape, "ph");
    if (!ph) return std::nullopt;
    const PlaceholderKey key = placeholder_key(ph);
    // The master is asked only when the layout has no candidate it accepts.
    for (const PartSummary* sheet : {slide.layout, slide.master}) {
        if (!sheet) continue;
        if (const Xfrm* inherited = sheet->placeholders.find(key)) return *inherited;
    }
    return std::nullopt;
}

std::optional<Color> Importer::shape_fill(xml::Node shape, std::size_t slide, std::string_view context) {
    const xml::Node properties = child(shape, "spPr");
    if (properties && has_fill_element(properties)) {
        if (child(properties, "noFill")) return std::nullopt;
        if (const std::optional<Color> color = fill_color(properties, slide, context)) return color;
        if (child(properties, "blipFill") || child(properties, "pattFill")) {
            warn(slide, std::string(context), "remplissage par image ou motif non pris en charge");
        }
        return std::nullopt;
    }
    const xml::Node reference = child(child(shape, "style"), "fillRef");
    if (!reference || attr(reference, "idx") == "0") return std::nullopt;
    return color_from(reference);
}

std::optional<model::Stroke> Importer::shape_outline(xml::Node shape) const {
    const xml::Node line = child(child(shape, "spPr"), "ln");
    if (child(line, "noFill")) return std::nullopt;
    const std::optional<Color> color = color_from(child(line, "solidFill"));
    if (!color) return std::nullopt;
    const std::optional<std::int64_t> width = attr_i64(line, "w");
    return model::Stroke{.color = *color, .width = width ? scale * (double(*width) / emu_per_point) : scale * 0.75};
}

void Importer::convert_sp(xml::Node shape, const SlideCtx& slide, const GroupTransform& group,
                          std::vector<model::Element>& elements) {
    const std::string context = shape_context(shape);
    const std::optional<Xfrm> xfrm = shape_geometry(shape, slide);
    if (!xfrm) {
        warn(slide.number, context, "géométrie introuvable (ni sur la forme, ni par héritage), élément ignoré");
        return;
    }
    const model::Transform transform = transform_from(*xfrm, group, slide.number, context);

    model::ShapeElement made;
    const xml::Node properties = child(shape, "spPr");
    if (const xml::Node preset = child(properties, "prstGeom")) {
        const std::string_view name = attr(preset, "prst").value_or("rect");
        if (const std::optional<model::ShapeKind::Tag> kind = preset_kind(name)) {
            made.shape.tag = *kind;
        } else {
            warn(slide.number, context,
                 "forme \"" + std::string(name) + "\" non prise en charge, importée comme rectangle");
        }
        if (name == "roundRect") {
            made.corner_radius = std::min(transform.w, transform.h) * round_rect_adjustment(preset) / 100000.0;
        }
    } else if (child(properties, "custGeom")) {
        warn(slide.number, context, "géométrie personnalisée approximée par un rectangle");
    }
    made.fill = shape_fill(shape, slide.number, context);
    made.stroke = shape_outline(shape);
    std::optional<model::TextElement> text = text_box(child(shape, "txBody"), slide.number, context);

    // A text box, in the file a shape showing nothing but its text, is a text element.
    if (!text || made.fill || made.stroke) append_element(elements, transform, std::move(made), slide.number, context);
    if (text) append_element(elements, transform, std::move(*text), slide.number, context);
}

}  // namespace brivane::interop::read
