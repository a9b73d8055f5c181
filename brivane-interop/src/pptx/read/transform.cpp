// Where an element of a shape tree lands on the slide: its own transform, mapped by
// the transforms of the groups around it.

#include <cmath>
#include <numbers>

#include "brivane-interop/src/pptx/read/importer.hpp"
#include "brivane-interop/src/pptx/read/lookup.hpp"
#include "brivane-interop/src/pptx/read/shape_context.hpp"

namespace brivane::interop::read {
namespace {

struct Pair {
    double a = 0;
    double b = 0;
};

// Two attributes of `element` in slide units; `fallback` when the element is missing.
Pair lengths(xml::Node element, const char* a, const char* b, double scale, Pair fallback = {}) {
    if (!element) return fallback;
    return {scale * (double(attr_i64(element, a).value_or(0)) / emu_per_point),
            scale * (double(attr_i64(element, b).value_or(0)) / emu_per_point)};
}

double ratio(double extent, double child_extent) { return child_extent == 0 ? 1 : extent / child_extent; }

struct SlidePoint {
    double x = 0;
    double y = 0;
};

// `p` turned by `degrees` (clockwise on the slide) about `centre`.
SlidePoint turned_about(SlidePoint p, SlidePoint centre, double degrees) {
    const double angle = degrees * std::numbers::pi / 180;
    const double dx = p.x - centre.x;
    const double dy = p.y - centre.y;
    return {centre.x + dx * std::cos(angle) - dy * std::sin(angle), centre.y + dx * std::sin(angle) + dy * std::cos(angle)};
}

}  // namespace

model::Transform Importer::transform_from(const Xfrm& xfrm, const GroupTransform& group, std::size_t slide,
                                          std::string_view context) {
    if (xfrm.flipped()) warn(slide, std::string(context), "retournement (flipH/flipV) non porté, ignoré");
    return frame_of(xfrm, group);
}

model::Transform Importer::frame_of(const Xfrm& xfrm, const GroupTransform& group) const {
    const auto length = [&](std::int64_t emu) { return scale * (double(emu) / emu_per_point); };
    return {
        .x = group.ox + length(xfrm.x) * group.sx,
        .y = group.oy + length(xfrm.y) * group.sy,
        .w = length(xfrm.cx) * group.sx,
        .h = length(xfrm.cy) * group.sy,
        .rotation = group.rot + double(xfrm.rot) / 60000.0,
    };
}

model::Transform Importer::line_transform(const Xfrm& xfrm, const GroupTransform& group) const {
    const double x = slide_units(xfrm.x);
    const double y = slide_units(xfrm.y);
    const double w = slide_units(xfrm.cx);
    const double h = slide_units(xfrm.cy);
    const SlidePoint centre{x + w / 2, y + h / 2};
    const double turn = double(xfrm.rot) / 60000.0;
    SlidePoint from = turned_about({xfrm.flip_h ? x + w : x, xfrm.flip_v ? y + h : y}, centre, turn);
    SlidePoint to = turned_about({xfrm.flip_h ? x : x + w, xfrm.flip_v ? y : y + h}, centre, turn);
    for (SlidePoint* end : {&from, &to}) *end = {group.ox + end->x * group.sx, group.oy + end->y * group.sy};
    const double length = std::hypot(to.x - from.x, to.y - from.y);
    // A rotated group turns its children about their own centres (child_group).
    double rotation = std::atan2(to.y - from.y, to.x - from.x) * 180 / std::numbers::pi + group.rot;
    rotation = std::fmod(rotation, 360.0);
    if (rotation < 0) rotation += 360;
    const SlidePoint middle{(from.x + to.x) / 2, (from.y + to.y) / 2};
    return {.x = middle.x - length / 2, .y = middle.y, .w = length, .h = 0, .rotation = rotation};
}

GroupTransform Importer::child_group(xml::Node group_shape, const GroupTransform& parent, std::size_t slide) {
    const xml::Node xfrm = child(child(group_shape, "grpSpPr"), "xfrm");
    if (!xfrm) return parent;
    const Pair off = lengths(child(xfrm, "off"), "x", "y", scale);
    const Pair ext = lengths(child(xfrm, "ext"), "cx", "cy", scale);
    const Pair child_off = lengths(child(xfrm, "chOff"), "x", "y", scale, off);
    const Pair child_ext = lengths(child(xfrm, "chExt"), "cx", "cy", scale, ext);

    GroupTransform out;
    out.sx = parent.sx * ratio(ext.a, child_ext.a);
    out.sy = parent.sy * ratio(ext.b, child_ext.b);
    // The group's offset is placed by the parent's scale, its children's by the new one.
    out.ox = parent.ox + parent.sx * off.a - child_off.a * out.sx;
    out.oy = parent.oy + parent.sy * off.b - child_off.b * out.sy;
    const double turn = double(attr_i64(xfrm, "rot").value_or(0)) / 60000.0;
    out.rot = parent.rot + turn;
    if (turn != 0) {
        warn(slide, shape_context(group_shape),
             "groupe pivoté : la rotation est reportée sur chaque élément (approximation)");
    }
    return out;
}

}  // namespace brivane::interop::read
