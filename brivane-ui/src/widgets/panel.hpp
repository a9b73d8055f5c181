#pragma once
// The white floating panel of the inspector, the menus and the pickers.

#include "brivane-core/src/plane.hpp"
#include "brivane-render/src/painter/painter.hpp"

namespace brivane::ui {

// Rect and radius in physical pixels, own lengths points × scale.
struct Panel {
    Rect rect;
    double radius = 0;  // corner radius; a negative or NaN one counts as 0

    // Exactly five ops: three soft shadows of the rect moved down (1 point,
    // deviation 1, #16161A0A; 10 points, deviation 14, #16161A12; 28 points,
    // deviation 32, #16161A0D), the white fill and the 1-point hairline
    // outline, all with the corner radius.
    void paint(render::Painter& painter, double scale) const;
};

}  // namespace brivane::ui
