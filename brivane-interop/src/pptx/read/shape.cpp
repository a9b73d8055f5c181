// Shapes and connectors (sp, cxnSp): a geometry of their own or inherited from a
// placeholder of the layout or the master, a kind from the preset, a fill, an
// outline and a text body.

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "brivane-core/src/plane.hpp"
#include "brivane-interop/src/pptx/draw/dash.hpp"
#include "brivane-interop/src/pptx/draw/line_ends.hpp"
#include "brivane-interop/src/pptx/draw/presets.hpp"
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

// Whether a line end (headEnd, tailEnd) draws a head.
bool has_arrowhead(xml::Node line, std::string_view end) {
    return draw::read_line_end(child(line, end)).kind != draw::LineEnd::Kind::None;
}

// Whether a 3-D scene and shape give a shape depth: a bevel, an extrusion or a
// contour, or a camera that does not face it.
bool shows_depth(xml::Node scene, xml::Node shape3d) {
    if (child(shape3d, "bevelT") || child(shape3d, "bevelB")) return true;
    if (attr_i64(shape3d, "extrusionH").value_or(0) > 0 || attr_i64(shape3d, "contourW").value_or(0) > 0) return true;
    const xml::Node camera = child(scene, "camera");
    // The front cameras, orthographic or not, see a flat shape as it is.
    if (!attr(camera, "prst").value_or("orthographicFront").ends_with("Front")) return true;
    const xml::Node turn = child(camera, "rot");
    return std::ranges::any_of(std::array{"lat", "lon", "rev"},
                               [&](const char* axis) { return attr_i64(turn, axis).value_or(0) != 0; });
}

// The frame moved by a shadow's offset.
model::Transform moved(const model::Transform& frame, const HardShadow& shadow) {
    model::Transform out = frame;
    out.x += shadow.dx;
    out.y += shadow.dy;
    return out;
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

FillChoice Importer::shape_fill(xml::Node shape) const {
    const xml::Node properties = child(shape, "spPr");
    if (properties && has_fill_element(properties)) {
        FillChoice own = fill_choice(properties);
        return own.from_group ? group_fill(shape) : own;
    }
    return style_fill(child(child(shape, "style"), "fillRef"));
}

FillChoice Importer::page_fill(const SlideCtx& slide, std::string_view context) {
    // The format shows the page through the shape, cutting it out of whatever lies
    // between; the page's own fill in its place is the same wherever a plain colour
    // fills the page.
    FillChoice out;
    out.named = true;
    const Backdrop* page = slide.background;
    if (page && page->picture) {
        warn(slide.number, std::string(context), "forme remplie de l'image du fond : remplissage non porté");
    } else if (page && page->brush) {
        out.brush = page->brush;
        out.rotates_with_shape = false;
        if (page->drawn()) {
            warn(slide.number, std::string(context), "forme remplie du fond en dégradé ou à motif : repris dans son seul cadre");
        }
    } else if (const std::optional<Color> bg1 = theme.scheme_color("bg1")) {
        out.brush = *bg1;
    }
    return out;
}

xml::Node Importer::one_colour_fill(xml::Node holder) {
    for (std::string_view name : {"solidFill", "gradFill", "pattFill"}) {
        if (const xml::Node fill = child(holder, name)) return fill;
    }
    return {};
}

std::optional<Color> Importer::first_fill_color(xml::Node fill) const {
    if (xml::is_element(fill, "solidFill")) return color_from(fill);
    if (xml::is_element(fill, "gradFill")) {
        const std::optional<draw::Gradient> stops = gradient_of(fill);
        return stops ? std::optional(stops->stops.front().color) : std::nullopt;
    }
    if (xml::is_element(fill, "pattFill")) return color_from(child(fill, "fgClr"));
    return std::nullopt;
}

FillChoice Importer::group_fill(xml::Node element) const {
    for (xml::Node group = element.parent(); xml::is_element(group, "grpSp"); group = group.parent()) {
        FillChoice fill = fill_choice(child(group, "grpSpPr"));
        if (!fill.from_group) return fill;
    }
    FillChoice none;
    none.named = true;
    return none;
}

std::optional<model::Stroke> Importer::shape_outline(xml::Node shape) const {
    const xml::Node properties = child(shape, "spPr");
    if (!properties) return std::nullopt;
    const xml::Node line = child(properties, "ln");
    if (child(line, "noFill")) return std::nullopt;
    const xml::Node reference = child(child(shape, "style"), "lnRef");
    const std::optional<std::int64_t> style = attr_i64(reference, "idx");
    const xml::Node fill = one_colour_fill(line);
    std::optional<Color> color = first_fill_color(fill);
    // A line that names no fill is drawn in the style's colour.
    if (!fill && style && *style != 0) color = color_from(reference);
    if (!color) return std::nullopt;
    std::optional<std::int64_t> width = attr_i64(line, "w");
    if (!width && style && *style >= 1 && std::size_t(*style) <= theme.line_widths.size()) {
        width = theme.line_widths[std::size_t(*style) - 1];
    }
    return model::Stroke{.color = *color, .width = width ? slide_units(*width) : scale * 0.75};
}

xml::Node Importer::effects_of(xml::Node shape) const { return effect_part(shape, "effectLst"); }

xml::Node Importer::effect_part(xml::Node shape, std::string_view name) const {
    if (const xml::Node own = child(child(shape, "spPr"), name)) return own;
    return child(theme.effect_style(attr_i64(child(child(shape, "style"), "effectRef"), "idx").value_or(0)), name);
}

void Importer::warn_outline_losses(xml::Node line, bool drawn, std::size_t slide, std::string_view context) {
    // A drawn shape keeps its dashes.
    if (!drawn && !draw::dash_pattern(line).empty()) {
        warn(slide, std::string(context), "tirets du contour non portés, trait plein");
    }
    if (child(line, "gradFill") || child(line, "pattFill")) {
        warn(slide, std::string(context), "contour en dégradé ou à motif tracé de sa première couleur");
    }
    if (attr(line, "cmpd").value_or("sng") != "sng") {
        warn(slide, std::string(context), "contour double ou triple tracé d'un seul trait");
    }
}

void Importer::warn_effect_losses(xml::Node shape, bool shadow_carried, std::size_t slide, std::string_view context) {
    const xml::Node effects = effects_of(shape);
    for (std::string_view effect : {"outerShdw", "innerShdw", "prstShdw", "glow", "softEdge", "reflection"}) {
        if (shadow_carried && effect == "outerShdw") continue;
        if (child(effects, effect)) {
            warn(slide, std::string(context), "ombre, lueur ou reflet non portés");
            break;
        }
    }
    if (shows_depth(effect_part(shape, "scene3d"), effect_part(shape, "sp3d"))) {
        warn(slide, std::string(context), "relief ou perspective 3-D non portés");
    }
}

std::optional<HardShadow> Importer::hard_shadow(xml::Node shape) const {
    const xml::Node shadow = child(effects_of(shape), "outerShdw");
    // Blurred, scaled or skewed, it is no copy of the shape.
    if (!shadow || attr_i64(shadow, "blurRad").value_or(0) != 0) return std::nullopt;
    for (const char* scale : {"sx", "sy"}) {
        if (attr_i64(shadow, scale).value_or(100000) != 100000) return std::nullopt;
    }
    for (const char* skew : {"kx", "ky"}) {
        if (attr_i64(shadow, skew).value_or(0) != 0) return std::nullopt;
    }
    const std::optional<Color> color = color_from(shadow, color_from(child(child(shape, "style"), "effectRef")));
    if (!color) return std::nullopt;
    const double distance = slide_units(attr_i64(shadow, "dist").value_or(0));
    const double direction = double(attr_i64(shadow, "dir").value_or(0)) / 60000.0 * radians_per_degree;
    return HardShadow{*color, distance * std::cos(direction), distance * std::sin(direction)};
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
    std::optional<TextBox> text = text_box(shape, inherited, slide.number, context);
    // An empty placeholder shows nothing on a slide, filled or not: it is only a prompt.
    if (!text && descendant(shape, "ph")) return;

    const xml::Node properties = child(shape, "spPr");
    const xml::Node preset = child(properties, "prstGeom");
    const xml::Node custom = preset ? xml::Node{} : child(properties, "custGeom");
    const std::string_view name = attr(preset, "prst").value_or("rect");
    FillChoice fill = attr_flag(shape, "useBgFill") ? page_fill(slide, context) : shape_fill(shape);
    if (fill.picture) {
        if (std::optional<draw::PictureFill> picture = picture_fill(fill.picture, slide, context)) fill.brush = *picture;
    }
    const std::optional<model::Stroke> stroke = shape_outline(shape);
    const xml::Node outline = child(properties, "ln");
    const bool arrowheads = stroke && (has_arrowhead(outline, "headEnd") || has_arrowhead(outline, "tailEnd"));

    // A hard shadow is the shape again under it, in the shadow's colour.
    std::optional<HardShadow> shadow;
    if (fill.brush || stroke) shadow = hard_shadow(shape);
    warn_effect_losses(shape, shadow.has_value(), slide.number, context);

    // What the deck cannot hold is drawn: custom geometry, presets it has no kind
    // for, and fills other than one colour.
    // Other: a shape of no kind of the deck's.
    const model::ShapeKind::Tag kind =
        custom ? model::ShapeKind::Other : preset_kind(name, preset).value_or(model::ShapeKind::Other);
    const bool kindless = kind == model::ShapeKind::Other;
    std::optional<draw::Geometry> own_geometry;
    const draw::Geometry* geometry =
        custom ? &own_geometry.emplace(draw::read_geometry(custom)) : draw::preset_geometry(name);
    const bool plain_fill = !fill.brush || std::holds_alternative<Color>(*fill.brush);
    const bool line = kind == model::ShapeKind::Line;
    // A line that bends or ends in heads is drawn; a straight one stays a line.
    const bool drawn_line = line && geometry && (arrowheads || bent_or_curved(name));
    const bool drawn = custom || (kindless && geometry) || (!plain_fill && geometry && !line) || drawn_line;
    if (stroke) warn_outline_losses(outline, drawn, slide.number, context);
    // Closed shapes show no heads, drawn or not.
    if (arrowheads && !drawn && (line || kindless)) warn(slide.number, context, "pointes de flèche non portées");
    model::Transform transform;
    std::size_t before = elements.size();
    if (drawn) {
        transform = frame_of(*xfrm, group);
        if (shadow) {
            FillChoice dark;
            if (fill.brush) dark.brush = shadow->color;
            std::optional<model::Stroke> dark_stroke = stroke;
            if (dark_stroke) dark_stroke->color = shadow->color;
            append_geometry(elements, properties, *geometry, *xfrm, moved(transform, *shadow), dark, dark_stroke,
                            slide.number, context);
            before = elements.size();
        }
        convert_drawn(shape, *geometry, kind, *xfrm, transform, fill, stroke, slide, context, elements);
    } else if (kindless && fill.brush) {
        // A filled rectangle would cover what the author's shape left to see.
        transform = transform_from(*xfrm, group, slide.number, context);
        warn(slide.number, context, "forme \"" + std::string(name) + "\" non prise en charge, ignorée");
    } else {
        model::ShapeElement made;
        if (!kindless) {
            made.shape.tag = kind;
        } else {
            warn(slide.number, context, "forme \"" + std::string(name) + "\" non prise en charge, importée comme rectangle");
        }
        // A line keeps its flips: they choose which diagonal of its frame it runs
        // along. The other kinds' symmetries carry theirs, but the text of a shape
        // turns upside down with a vertical flip.
        model::Transform shape_frame;
        if (line) {
            transform = shape_frame = line_transform(*xfrm, group);
        } else {
            transform = xfrm->flip_v && text ? transform_from(*xfrm, group, slide.number, context)
                                             : frame_of(*xfrm, group);
            shape_frame = kind_frame(transform, kind, name, preset, xfrm->flip_h, xfrm->flip_v);
        }
        if (kind == model::ShapeKind::Arrow && !arrow_proportions_kept(preset, name, transform.w, transform.h)) {
            warn(slide.number, context, "proportions de la flèche non portées, flèche de l'éditeur");
        }
        if (preset && name == "roundRect") {
            made.corner_radius =
                std::min(transform.w, transform.h) * preset_adjustment(preset, name, "adj") / 100000.0;
        }
        if (preset && bent_or_curved(name)) {
            warn(slide.number, context, "connecteur coudé ou courbe importé comme segment droit");
        }
        made.fill = plain_fill_color(fill, slide.number, context);
        made.stroke = stroke;
        if (shadow && (made.fill || made.stroke)) {
            model::ShapeElement dark = made;
            if (dark.fill) dark.fill = shadow->color;
            if (dark.stroke) dark.stroke->color = shadow->color;
            append_element(elements, moved(shape_frame, *shadow), std::move(dark), slide.number, context);
            before = elements.size();
        }
        // A text box, in the file a shape showing nothing but its text, is a text element.
        if (!text || made.fill || made.stroke) {
            append_element(elements, shape_frame, std::move(made), slide.number, context);
        }
    }
    if (text) {
        const std::optional<std::size_t> shape_at = elements.size() > before ? std::optional(before) : std::nullopt;
        const bool grows = text->body.grows.value_or(false);
        const TextAnchor anchor = text->body.anchor.value_or(TextAnchor::Top);
        // A diagram's shape sets its text in a frame of its own.
        const xml::Node own_text_frame = placed_xfrm(child(shape, "txXfrm"));
        const model::Transform placed =
            text_frame(own_text_frame ? frame_of(read_xfrm(own_text_frame), group) : transform, *text);
        // A highlight is a rectangle under the text, which the caller fits round its lines.
        std::optional<std::size_t> highlight;
        if (text->highlight) {
            model::ShapeElement mark;
            mark.fill = text->highlight;
            if (append_element(elements, placed, std::move(mark), slide.number, context)) highlight = elements.size() - 1;
        }
        // A growing shape fits its text wherever the text sits in it.
        const bool estimated = !grows && anchor != TextAnchor::Top;
        if (append_element(elements, placed, std::move(text->text), slide.number, context) &&
            (grows || highlight || estimated)) {
            growing.push_back({.slide = 0,
                               .text = elements.size() - 1,
                               .shape = shape_at,
                               .grows = grows,
                               .highlight = highlight,
                               .anchor = !estimated ? 0 : anchor == TextAnchor::Center ? 0.5 : 1});
        }
    }
}

std::optional<Color> Importer::plain_fill_color(const FillChoice& fill, std::size_t slide, std::string_view context) {
    if (!fill.brush) return std::nullopt;
    if (const auto* gradient = std::get_if<draw::Gradient>(&*fill.brush)) {
        warn(slide, std::string(context), "remplissage dégradé approximé par sa première couleur");
        return gradient->stops.front().color;
    }
    if (!std::holds_alternative<Color>(*fill.brush)) {
        warn(slide, std::string(context), "remplissage par image ou motif non pris en charge");
        return std::nullopt;
    }
    return std::get<Color>(*fill.brush);
}

void Importer::convert_drawn(xml::Node shape, const draw::Geometry& geometry, model::ShapeKind::Tag kind,
                             const Xfrm& xfrm,
                             const model::Transform& frame, const FillChoice& fill,
                             const std::optional<model::Stroke>& stroke, const SlideCtx& slide,
                             std::string_view context, std::vector<model::Element>& elements) {
    if (!fill.brush && !stroke) return;  // nothing shows but its text
    const xml::Node properties = child(shape, "spPr");
    const std::string_view name = attr(child(properties, "prstGeom"), "prst").value_or("rect");
    const auto* picture = fill.brush ? std::get_if<draw::PictureFill>(&*fill.brush) : nullptr;
    if (picture && !picture->tiled && name == "rect" && !child(properties, "custGeom") && !xfrm.flipped()) {
        // A picture stretched over a rectangle is a picture, cropped as its srcRect says.
        convert_picture_fill(shape, frame, stroke, slide, context, elements);
        return;
    }
    if (!append_geometry(elements, properties, geometry, xfrm, frame, fill, stroke, slide.number, context)) return;
    if (child(properties, "custGeom")) {
        warn(slide.number, std::string(context), "forme libre dessinée en image");
    } else if (bent_or_curved(name)) {
        warn(slide.number, std::string(context), "connecteur coudé ou courbe dessiné en image");
    } else if (kind == model::ShapeKind::Line) {
        warn(slide.number, std::string(context), "ligne à pointes de flèche dessinée en image");
    } else if (kind == model::ShapeKind::Other) {
        warn(slide.number, std::string(context), "forme \"" + std::string(name) + "\" dessinée en image");
    } else {
        warn(slide.number, std::string(context), "forme à remplissage dégradé, à motif ou par image dessinée en image");
    }
}

model::Element* Importer::append_geometry(std::vector<model::Element>& elements, xml::Node properties,
                                          const draw::Geometry& geometry, const Xfrm& xfrm,
                                          const model::Transform& frame, const FillChoice& fill,
                                          const std::optional<model::Stroke>& stroke, std::size_t slide,
                                          std::string_view context) {
    const xml::Node custom = child(properties, "custGeom");
    const xml::Node definition = custom ? custom : child(properties, "prstGeom");
    const xml::Node line = child(properties, "ln");
    draw::ShapeDrawing drawing{
        .paths = draw::trace(geometry, child(definition, "avLst"), double(xfrm.cx), double(xfrm.cy)),
        .width = double(xfrm.cx),
        .height = double(xfrm.cy),
        .fill = fill.brush,
        .outline = stroke ? std::optional(draw::Outline{stroke->color, stroke->width / scale * emu_per_point,
                                                        draw::dash_pattern(line), draw::read_line_end(child(line, "headEnd")),
                                                        draw::read_line_end(child(line, "tailEnd"))})
                          : std::nullopt,
        .flip_h = xfrm.flip_h,
        .flip_v = xfrm.flip_v,
        .bleed = true,
    };
    // A geometry without a path draws nothing, as in other readers.
    if (drawing.paths.empty()) return nullptr;
    // A gradient that keeps its direction on the page turns back against its shape.
    if (auto* gradient = drawing.fill ? std::get_if<draw::Gradient>(&*drawing.fill) : nullptr) {
        if (!fill.rotates_with_shape) gradient->angle -= frame.rotation;
    }
    return append_drawn(elements, drawing, frame, slide, context);
}

}  // namespace brivane::interop::read
