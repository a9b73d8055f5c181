#pragma once
// The DrawingML transform (`xfrm`) of an element as it is written: offset and
// extent in EMU, rotation in 1/60000 degree, and whether it flips. Kept as numbers
// so that a layout's placeholder geometry outlives the layout's tree.

#include <cstdint>

#include "brivane-interop/src/pptx/xml/node.hpp"

namespace brivane::interop::read {

// DrawingML lengths are EMU: 12700 to the point.
inline constexpr double emu_per_point = 12700;

struct Xfrm {
    std::int64_t x = 0;
    std::int64_t y = 0;
    std::int64_t cx = 0;
    std::int64_t cy = 0;
    std::int64_t rot = 0;
    // flipH and flipV are "1" (no other value counts). Lines and connectors keep
    // their flips in their direction; other elements drop them with a warning.
    bool flip_h = false;
    bool flip_v = false;

    bool flipped() const { return flip_h || flip_v; }

    bool operator==(const Xfrm&) const = default;
};

// The numbers of `xfrm`: off's x and y, ext's cx and cy, its own rot, each 0 when
// missing or not an integer.
Xfrm read_xfrm(xml::Node xfrm);

// `xfrm` when it has both an off and an ext child; a null node otherwise.
xml::Node placed_xfrm(xml::Node xfrm);

// The element's spPr/xfrm when placed_xfrm keeps it; a null node otherwise: the
// element then has no geometry of its own.
xml::Node geometry_xfrm(xml::Node element);

}  // namespace brivane::interop::read
