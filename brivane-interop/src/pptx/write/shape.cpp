#include "brivane-interop/src/pptx/write/shape.hpp"

#include <cmath>

#include "brivane-interop/src/pptx/write/color.hpp"
#include "brivane-interop/src/pptx/write/drawing.hpp"
#include "brivane-interop/src/pptx/write/units.hpp"
#include "brivane-render/src/scene/paint_slide.hpp"

namespace brivane::interop::write {
namespace {

using Tag = model::ShapeKind::Tag;

// The axes along which a negative side changes the picture of the editor's
// outline: the arrow points the other way, the triangle's apex and the star's
// first point go to the bottom. The others are symmetric.
Flips mirrored_axes(Tag tag) {
    const render::ShownMirrors shown = render::shown_mirrors(tag);
    return {.h = shown.across_width, .v = shown.across_height};
}

// The editor draws a line without a stroke 2 units wide in its fill colour.
constexpr double unstroked_line_width = 2;

}  // namespace

Preset preset_of(const model::ShapeElement& shape, const model::Transform& frame) {
    const double shorter = std::fmin(frame.w, frame.h);
    switch (shape.shape.tag) {
        case Tag::Rectangle:
            if (shape.corner_radius > 0 && shorter > 0) {
                return {"roundRect", {{"adj", adjustment(shape.corner_radius, shorter)}}};
            }
            return {"rect"};
        case Tag::Ellipse: return {"ellipse"};
        case Tag::Line: return {"line"};
        case Tag::Triangle: return {"triangle"};
        case Tag::Arrow:
            // The preset's shaft is adj1 of the height thick and its head adj2
            // of the shorter side long.
            if (!(shorter > 0)) return {"rightArrow"};
            return {"rightArrow",
                    {{"adj1", share_100000ths(render::arrow_shaft_share)},
                     {"adj2", adjustment((1 - render::arrow_head_start) * frame.w, shorter)}}};
        case Tag::Star:
            // The preset's inner points lie at adj of half the radii.
            return {"star5", {{"adj", share_100000ths(render::star_inner_ratio / 2)}, {"hf", 100000}, {"vf", 100000}}};
        case Tag::Other: break;
    }
    return {.prst = "rect", .guides = {}, .supported = false};
}

ShapeDrawing shape_drawing(const model::ShapeElement& shape, const model::Transform& transform) {
    const bool line = shape.shape.tag == Tag::Line;
    const ReaderFrame placed =
        line ? ReaderFrame{line_frame(transform), {}} : positive_frame(transform, mirrored_axes(shape.shape.tag));
    std::optional<model::Stroke> outline = shape.stroke;
    if (line && !outline && shape.fill) outline = model::Stroke{*shape.fill, unstroked_line_width};
    if (outline && !(outline->width > 0)) outline.reset();
    return {.preset = preset_of(shape, placed.frame),
            .placed = placed,
            .fill = line ? std::nullopt : shape.fill,
            .outline = outline};
}

void write_shape(xml::Writer& w, const ShapeDrawing& drawing, float opacity, std::size_t number,
                 std::string_view name, double px_per_pt) {
    w.start("p:sp");
    write_non_visual(w, Drawn::Shape, number, name);
    w.start("p:spPr");
    write_xfrm(w, drawing.placed.frame, px_per_pt, drawing.placed.flips);
    write_preset_geometry(w, drawing.preset.prst, drawing.preset.guides);
    if (drawing.fill) {
        solid_fill(w, *drawing.fill, opacity);
    } else {
        w.empty("a:noFill");
    }
    write_outline(w, drawing.outline, opacity, px_per_pt);
    w.end();
    w.end();
}

void write_outline(xml::Writer& w, const std::optional<model::Stroke>& outline, float opacity, double px_per_pt) {
    if (!outline) {
        write_no_outline(w);
        return;
    }
    w.start("a:ln", {{"w", decimal(emu_extent(outline->width, px_per_pt))}, {"cap", "rnd"}});
    solid_fill(w, outline->color, opacity);
    w.empty("a:round");
    w.end();
}

}  // namespace brivane::interop::write
