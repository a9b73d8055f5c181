// Where an element of a shape tree lands on the slide: its own transform, mapped by
// the transforms of the groups around it.

#include "brivane-interop/src/pptx/read/importer.hpp"
#include "brivane-interop/src/pptx/read/lookup.hpp"
#include "brivane-interop/src/pptx/read/shape_context.hpp"

namespace brivane::interop::read {
namespace {

constexpr double emu_per_point = 12700;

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

}  // namespace

model::Transform Importer::transform_from(const Xfrm& xfrm, const GroupTransform& group, std::size_t slide,
                                          std::string_view context) {
    if (xfrm.flipped) warn(slide, std::string(context), "retournement (flipH/flipV) non porté, ignoré");
    const auto length = [&](std::int64_t emu) { return scale * (double(emu) / emu_per_point); };
    return {
        .x = group.ox + length(xfrm.x) * group.sx,
        .y = group.oy + length(xfrm.y) * group.sy,
        .w = length(xfrm.cx) * group.sx,
        .h = length(xfrm.cy) * group.sy,
        .rotation = group.rot + double(xfrm.rot) / 60000.0,
    };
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
