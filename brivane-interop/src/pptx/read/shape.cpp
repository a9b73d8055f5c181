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

// The elements of DrawingML's fill choice; the shape style's fill stands in only
// when the properties name none of them.
bool has_fill_element(xml::Node properties) {
    static constexpr std::array<std::string_view, 6> fills = {"noFill",   "solidFill", "gradFill",
                                                              "blipFill", "pattFill",  "grpFill"};
    return std::ranges::any_of(fills, [&](std::string_view name) { return bool(child(properties, name)); });
}

// Whether a line end (headEnd, tailEnd) draws an arrowhead.
bool has_arrowhead(xml::Node line, std::string_view end) {
    const std::optional<std::string_view> type = attr(child(line, end), "type");
    return type && type != "none";
}

bool dashed_outline(xml::Node line) {
    const std::optional<std::string_view> dash = attr(child(line, "prstDash"), "val");
    return (dash && dash != "solid") || bool(child(line, "custDash"));
}

}  // namespace

Inheritance Importer::inheritance_of(xml::Node shape, const SlideCtx& slide) const {
    Inheritance out;
    std::string kind = "other";
    if (const xml::Node ph = descendant(shape, "ph")) {
        const PlaceholderKey key = placeholder_key(ph);
        if (slide.layout) out.layout = slide.layout->placeholders.find(key);
        if (slide.master) out.master = slide.master->placeholders.find_class(out.layout ? out.layout->key() : key);
        kind = placeholder_class(key.type);
    }
    if (slide.master) {
        out.master_style = kind == "title"  ? &slide.master->title_style
                           : kind == "body" ? &slide.master->body_style
                                            : &slide.master->other_style;
    }
    return out;
}

std::optional<Xfrm> Importer::shape_geometry(xml::Node shape, const Inheritance& inherited) const {
    if (const xml::Node xfrm = geometry_xfrm(shape)) return read_xfrm(xfrm);
    for (const Placeholder* placeholder : {inherited.layout, inherited.master}) {
        if (placeholder && placeholder->xfrm) return placeholder->xfrm;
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
    const xml::Node properties = child(shape, "spPr");
    if (!properties) return std::nullopt;
    const xml::Node line = child(properties, "ln");
    if (child(line, "noFill")) return std::nullopt;
    const xml::Node reference = child(child(shape, "style"), "lnRef");
    const std::optional<std::int64_t> style = attr_i64(reference, "idx");
    std::optional<Color> color;
    if (const xml::Node solid = child(line, "solidFill")) {
        color = color_from(solid);
    } else if (!child(line, "gradFill") && !child(line, "pattFill") && style && *style != 0) {
        // A line that names no fill is drawn in the style's colour.
        color = color_from(reference);
    }
    if (!color) return std::nullopt;
    std::optional<std::int64_t> width = attr_i64(line, "w");
    if (!width && style && *style >= 1 && std::size_t(*style) <= theme.line_widths.size()) {
        width = theme.line_widths[std::size_t(*style) - 1];
    }
    return model::Stroke{.color = *color, .width = width ? slide_units(*width) : scale * 0.75};
}

void Importer::convert_sp(xml::Node shape, const SlideCtx& slide, const GroupTransform& group,
                          std::vector<model::Element>& elements) {
    const std::string context = shape_context(shape);
    const Inheritance inherited = inheritance_of(shape, slide);
    const std::optional<Xfrm> xfrm = shape_geometry(shape, inherited);
    if (!xfrm) {
        warn(slide.number, context, "géométrie introuvable (ni sur la forme, ni par héritage), élément ignoré");
        return;
    }

    model::ShapeElement made;
    const xml::Node properties = child(shape, "spPr");
    const xml::Node preset = child(properties, "prstGeom");
    const std::string_view name = attr(preset, "prst").value_or("rect");
    if (preset) {
        if (const std::optional<model::ShapeKind::Tag> kind = preset_kind(name)) {
            made.shape.tag = *kind;
        } else {
            warn(slide.number, context,
                 "forme \"" + std::string(name) + "\" non prise en charge, importée comme rectangle");
        }
    }
    const bool line = made.shape.tag == model::ShapeKind::Line;
    // A line keeps its flips: they choose which diagonal of its frame it runs along.
    const model::Transform transform =
        line ? line_transform(*xfrm, group) : transform_from(*xfrm, group, slide.number, context);
    if (preset && name == "roundRect") {
        made.corner_radius = std::min(transform.w, transform.h) * round_rect_adjustment(preset) / 100000.0;
    } else if (!preset && child(properties, "custGeom")) {
        warn(slide.number, context, "géométrie personnalisée approximée par un rectangle");
    }
    if (preset && bent_or_curved(name)) {
        warn(slide.number, context, "connecteur coudé ou courbe importé comme segment droit");
    }
    made.fill = shape_fill(shape, slide.number, context);
    made.stroke = shape_outline(shape);
    if (made.stroke) {
        const xml::Node outline = child(properties, "ln");
        if (has_arrowhead(outline, "headEnd") || has_arrowhead(outline, "tailEnd")) {
            warn(slide.number, context, "pointes de flèche non portées");
        }
        if (dashed_outline(outline)) warn(slide.number, context, "tirets du contour non portés, trait plein");
    }
    std::optional<TextBox> text = text_box(shape, inherited, slide.number, context);

    // An empty placeholder shows nothing on a slide: it is only a prompt.
    if (!text && !made.fill && !made.stroke && descendant(shape, "ph")) return;
    // A text box, in the file a shape showing nothing but its text, is a text element.
    if (!text || made.fill || made.stroke) append_element(elements, transform, std::move(made), slide.number, context);
    if (text) {
        const model::Transform placed = text_frame(transform, *text);
        append_element(elements, placed, std::move(text->text), slide.number, context);
    }
}

}  // namespace brivane::interop::read
