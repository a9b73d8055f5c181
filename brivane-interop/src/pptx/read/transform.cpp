// Where an element of a shape tree lands on the slide: its own transform, mapped by
// the transforms of the groups around it.

#include <algorithm>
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

// The vector `v` turned by `degrees` (clockwise on the slide).
SlidePoint turned(SlidePoint v, double degrees) {
    const double angle = degrees * std::numbers::pi / 180;
    return {v.x * std::cos(angle) - v.y * std::sin(angle), v.x * std::sin(angle) + v.y * std::cos(angle)};
}

// `p` turned by `degrees` about `centre`.
SlidePoint turned_about(SlidePoint p, SlidePoint centre, double degrees) {
    const SlidePoint v = turned({p.x - centre.x, p.y - centre.y}, degrees);
    return {centre.x + v.x, centre.y + v.y};
}

// How far the turn moves the end of `v`. Exactly nothing without a turn, so that
// unturned groups place their children exactly as plain sums and products do.
SlidePoint moved_by_turn(SlidePoint v, double degrees) {
    const SlidePoint to = turned(v, degrees);
    return {to.x - v.x, to.y - v.y};
}

// Where the child point `p` of `group` lands.
SlidePoint placed(const GroupTransform& group, SlidePoint p) {
    const SlidePoint v = turned({p.x * group.sx, p.y * group.sy}, group.rot);
    return {group.ox + v.x, group.oy + v.y};
}

}  // namespace

model::Transform Importer::transform_from(const Xfrm& xfrm, const GroupTransform& group, std::size_t slide,
                                          std::string_view context) {
    if (xfrm.flipped()) warn(slide, std::string(context), "retournement (flipH/flipV) non porté, ignoré");
    return frame_of(xfrm, group);
}

model::Transform Importer::frame_of(const Xfrm& xfrm, const GroupTransform& group) const {
    const double w = slide_units(xfrm.cx) * group.sx;
    const double h = slide_units(xfrm.cy) * group.sy;
    // The corner lands where the group puts it; the frame, which turns about its
    // centre, starts where that corner is before the turn.
    const SlidePoint corner = placed(group, {slide_units(xfrm.x), slide_units(xfrm.y)});
    const SlidePoint shift = moved_by_turn({w / 2, h / 2}, group.rot);
    return {
        .x = corner.x + shift.x,
        .y = corner.y + shift.y,
        .w = w,
        .h = h,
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
    for (SlidePoint* end : {&from, &to}) *end = placed(group, *end);
    const double length = std::hypot(to.x - from.x, to.y - from.y);
    double rotation = std::atan2(to.y - from.y, to.x - from.x) * 180 / std::numbers::pi;
    rotation = std::fmod(rotation, 360.0);
    if (rotation < 0) rotation += 360;
    const SlidePoint middle{(from.x + to.x) / 2, (from.y + to.y) / 2};
    return {.x = middle.x - length / 2, .y = middle.y, .w = length, .h = 0, .rotation = rotation};
}

GroupTransform Importer::moved_group(const GroupTransform& parent, std::int64_t x, std::int64_t y) const {
    GroupTransform out = parent;
    const SlidePoint origin = placed(parent, {slide_units(x), slide_units(y)});
    out.ox = origin.x;
    out.oy = origin.y;
    return out;
}

GroupTransform Importer::child_group(xml::Node group_shape, const GroupTransform& parent, std::size_t slide) {
    const xml::Node xfrm = child(child(group_shape, "grpSpPr"), "xfrm");
    if (!xfrm) return parent;
    const Pair off = lengths(child(xfrm, "off"), "x", "y", scale);
    const Pair ext = lengths(child(xfrm, "ext"), "cx", "cy", scale);
    const Pair child_off = lengths(child(xfrm, "chOff"), "x", "y", scale, off);
    const Pair child_ext = lengths(child(xfrm, "chExt"), "cx", "cy", scale, ext);

    const double rx = ratio(ext.a, child_ext.a);
    const double ry = ratio(ext.b, child_ext.b);
    const double turn = double(attr_i64(xfrm, "rot").value_or(0)) / 60000.0;
    // In the parent's child space the group maps a child point p to
    // off + (p - chOff) × ratio, turned about the group's centre off + ext / 2.
    const SlidePoint shift = moved_by_turn({off.a - child_off.a * rx - (off.a + ext.a / 2),
                                            off.b - child_off.b * ry - (off.b + ext.b / 2)},
                                           turn);
    GroupTransform out;
    out.sx = parent.sx * rx;
    out.sy = parent.sy * ry;
    out.rot = parent.rot + turn;
    // The group's offset is placed by the parent, its children's by the new scale.
    const SlidePoint origin = placed(parent, {off.a + shift.x, off.b + shift.y});
    const SlidePoint child_origin = turned({child_off.a * out.sx, child_off.b * out.sy}, parent.rot);
    out.ox = origin.x - child_origin.x;
    out.oy = origin.y - child_origin.y;
    if (turn != 0 && std::abs(out.sx - out.sy) > 1e-9 * std::max(std::abs(out.sx), std::abs(out.sy))) {
        warn(slide, shape_context(group_shape),
             "groupe pivoté : la rotation est reportée sur chaque élément (approximation)");
    }
    return out;
}

}  // namespace brivane::interop::read
