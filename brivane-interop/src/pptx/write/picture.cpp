/*
 * Writes one picture element that shows an already related image, stretched over a rectangular
 * frame.
 */
#include "brivane-interop/src/pptx/write/picture.hpp"

#include "brivane-interop/src/pptx/write/color.hpp"
#include "brivane-interop/src/pptx/write/drawing.hpp"
#include "brivane-interop/src/pptx/write/units.hpp"

namespace brivane::interop::write {

void write_picture(xml::Writer& w, std::string_view rel_id, float alpha, const model::Transform& transform,
                   std::size_t number, std::string_view name, double px_per_pt) {
    w.start("p:pic");
    write_non_visual(w, Drawn::Picture, number, name);

    w.start("p:blipFill");
    const float clamped = unit_opacity(alpha);
    // The opacity is clamped before this test, so a value above 1 counts as opaque and writes no
    // alpha; 0.5 writes an amount of 50000.
    if (clamped < 1.0f) {
        w.start("a:blip", {{"r:embed", rel_id}});
        w.empty("a:alphaModFix", {{"amt", decimal(share_100000ths(clamped))}});
        w.end();
    } else {
        w.empty("a:blip", {{"r:embed", rel_id}});
    }
    // The empty rectangle has no insets, so the image fills the whole frame whatever its own
    // proportions.
    w.start("a:stretch");
    w.empty("a:fillRect");
    w.end();
    w.end();

    w.start("p:spPr");
    write_xfrm(w, transform, px_per_pt);
    write_preset_geometry(w, "rect");
    w.end();
    w.end();
}

}  // namespace brivane::interop::write
