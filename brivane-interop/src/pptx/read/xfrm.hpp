#pragma once
// The DrawingML transform (`xfrm`) of an element as it is written: offset and
// extent in EMU, rotation in 1/60000 degree, and whether it flips. Kept as numbers
// so that a layout's placeholder geometry outlives the layout's tree.

#include <cstdint>

#include "brivane-interop/src/pptx/xml/node.hpp"

namespace brivane::interop::read {

struct Xfrm {
    std::int64_t x = 0;
    std::int64_t y = 0;
    std::int64_t cx = 0;
    std::int64_t cy = 0;
    std::int64_t rot = 0;
    // flipH or flipV is "1" (no other value counts): the flip is dropped with a warning.
    bool flipped = false;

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
