#include "brivane-interop/src/pptx/write/shape.hpp"

#include <cmath>

#include "brivane-interop/src/pptx/write/color.hpp"
#include "brivane-interop/src/pptx/write/drawing.hpp"
#include "brivane-interop/src/pptx/write/units.hpp"

namespace brivane::interop::write {

Preset preset_of(const model::ShapeElement& shape, const model::Transform& transform) {
    using Tag = model::ShapeKind::Tag;
    switch (shape.shape.tag) {
        case Tag::Rectangle: {
            const double shorter = std::fmin(transform.w, transform.h);
            if (shape.corner_radius > 0 && shorter > 0) return {"roundRect", adjustment(shape.corner_radius, shorter)};
            return {"rect"};
        }
        case Tag::Ellipse: return {"ellipse"};
        case Tag::Line: return {"line"};
        case Tag::Triangle: return {"triangle"};
        case Tag::Arrow: return {"rightArrow"};
        case Tag::Star: return {"star5"};
        case Tag::Other: break;
    }
    return {.prst = "rect", .adj = std::nullopt, .supported = false};
}

void write_shape(xml::Writer& w, const model::ShapeElement& shape, const Preset& preset,
                 const model::Transform& transform, float opacity, std::size_t number, std::string_view name,
                 double px_per_pt) {
    w.start("p:sp");
    write_non_visual(w, Drawn::Shape, number, name);
    w.start("p:spPr");
    write_xfrm(w, transform, px_per_pt);
    write_preset_geometry(w, preset.prst, preset.adj);
    if (shape.fill) {
        solid_fill(w, *shape.fill, opacity);
    } else {
        w.empty("a:noFill");
    }
    if (shape.stroke) {
        w.start("a:ln", {{"w", decimal(emu_extent(shape.stroke->width, px_per_pt))}});
        solid_fill(w, shape.stroke->color, opacity);
        w.end();
    } else {
        write_no_outline(w);
    }
    w.end();
    w.end();
}

}  // namespace brivane::interop::write
