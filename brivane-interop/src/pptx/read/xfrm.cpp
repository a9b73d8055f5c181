/*
 * Copies an xfrm element's numbers and flips into a plain Xfrm, and tells whether an element has a
 * geometry of its own.
 */
#include "brivane-interop/src/pptx/read/xfrm.hpp"

#include "brivane-interop/src/pptx/read/lookup.hpp"

namespace brivane::interop::read {

Xfrm read_xfrm(xml::Node xfrm) {
    const xml::Node off = child(xfrm, "off");
    const xml::Node ext = child(xfrm, "ext");
    return Xfrm{
        .x = attr_i64(off, "x").value_or(0),
        .y = attr_i64(off, "y").value_or(0),
        .cx = attr_i64(ext, "cx").value_or(0),
        .cy = attr_i64(ext, "cy").value_or(0),
        .rot = attr_i64(xfrm, "rot").value_or(0),
        .flip_h = attr(xfrm, "flipH") == "1",
        .flip_v = attr(xfrm, "flipV") == "1",
    };
}

xml::Node placed_xfrm(xml::Node xfrm) {
    // read_xfrm turns a missing off or ext into zeros, so this test is what tells an absent
    // geometry from one at the origin.
    if (!child(xfrm, "off") || !child(xfrm, "ext")) return {};
    return xfrm;
}

xml::Node geometry_xfrm(xml::Node element) { return placed_xfrm(child(child(element, "spPr"), "xfrm")); }

}  // namespace brivane::interop::read
