/*
 * Writes the XML fragments that drawn elements have in common into a writer the caller has already
 * opened. Each function closes whatever it starts, so the caller's open element is the same before
 * and after. The functions keep no state, and the caller must call them in the order the schema
 * expects.
 */
#include "brivane-interop/src/pptx/write/drawing.hpp"

#include <array>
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

void write_xfrm(xml::Writer& w, const model::Transform& transform, double px_per_pt, Flips flips) {
    // The test below is on the converted integer, so an angle that converts to 0 writes no
    // attribute.
    const std::int64_t rot = angle_60000ths(transform.rotation);
    // Kept in a named string so that the text lives until the start call has read the gathered
    // attributes.
    const std::string rot_text = decimal(rot);
    // The writer takes lists fixed where it is called: the ones present are
    // gathered, then passed by their count.
    std::array<xml::XmlAttribute, 3> present;
    std::size_t count = 0;
    if (rot != 0) present[count++] = {"rot", rot_text};
    if (flips.h) present[count++] = {"flipH", "1"};
    if (flips.v) present[count++] = {"flipV", "1"};
    // With no rotation and only a vertical flip, count is 1 and present[0] is flipV. The default
    // case is count 3, the most the array can hold.
    switch (count) {
        case 0: w.start("a:xfrm"); break;
        case 1: w.start("a:xfrm", {present[0]}); break;
        case 2: w.start("a:xfrm", {present[0], present[1]}); break;
        default: w.start("a:xfrm", {present[0], present[1], present[2]}); break;
    }
    w.empty("a:off", {{"x", decimal(emu(transform.x, px_per_pt))}, {"y", decimal(emu(transform.y, px_per_pt))}});
    w.empty("a:ext", {{"cx", decimal(emu_extent(transform.w, px_per_pt))}, {"cy", decimal(emu_extent(transform.h, px_per_pt))}});
    w.end();
}

void write_preset_geometry(xml::Writer& w, std::string_view prst, std::span<const Guide> guides) {
    w.start("a:prstGeom", {{"prst", prst}});
    // The list element is written even without guides, then empty, which leaves the preset at its
    // default proportions.
    if (guides.empty()) {
        w.empty("a:avLst");
    } else {
        w.start("a:avLst");
        for (const Guide& guide : guides) {
            const std::string formula = "val " + decimal(guide.value);
            w.empty("a:gd", {{"name", guide.name}, {"fmla", formula}});
        }
        w.end();
    }
    w.end();
}

void write_no_outline(xml::Writer& w) {
    w.start("a:ln");
    w.empty("a:noFill");
    w.end();
}

}  // namespace brivane::interop::write
