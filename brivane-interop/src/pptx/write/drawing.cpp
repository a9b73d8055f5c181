#include "brivane-interop/src/pptx/write/drawing.hpp"

#include <string>

#include "brivane-interop/src/pptx/write/units.hpp"

namespace brivane::interop::write {

void write_non_visual(xml::Writer& w, Drawn drawn, std::size_t number, std::string_view name) {
    const bool shape = drawn == Drawn::Shape;
    w.start(shape ? "p:nvSpPr" : "p:nvPicPr");
    w.empty("p:cNvPr", {{"id", decimal(std::int64_t(number))}, {"name", name}});
    w.empty(shape ? "p:cNvSpPr" : "p:cNvPicPr");
    w.empty("p:nvPr");
    w.end();
}

void write_xfrm(xml::Writer& w, const model::Transform& transform, double px_per_pt) {
    const std::int64_t rot = angle_60000ths(transform.rotation);
    if (rot != 0) {
        w.start("a:xfrm", {{"rot", decimal(rot)}});
    } else {
        w.start("a:xfrm");
    }
    w.empty("a:off", {{"x", decimal(emu(transform.x, px_per_pt))}, {"y", decimal(emu(transform.y, px_per_pt))}});
    w.empty("a:ext", {{"cx", decimal(emu_extent(transform.w, px_per_pt))}, {"cy", decimal(emu_extent(transform.h, px_per_pt))}});
    w.end();
}

void write_preset_geometry(xml::Writer& w, std::string_view prst, std::optional<std::int64_t> adj) {
    w.start("a:prstGeom", {{"prst", prst}});
    if (adj) {
        w.start("a:avLst");
        const std::string formula = "val " + decimal(*adj);
        w.empty("a:gd", {{"name", "adj"}, {"fmla", formula}});
        w.end();
    } else {
        w.empty("a:avLst");
    }
    w.end();
}

void write_no_outline(xml::Writer& w) {
    w.start("a:ln");
    w.empty("a:noFill");
    w.end();
}

}  // namespace brivane::interop::write
