#pragma once
// A row of icon segments, one of them selected (alignment, chart kind, legend
// position).

#include <cstddef>
#include <vector>

#include "brivane-core/src/plane.hpp"
#include "brivane-render/src/painter/painter.hpp"
#include "brivane-ui/src/icon/icon.hpp"

namespace brivane::ui {

// Rect in physical pixels, own lengths points × scale.
struct Segmented {
    std::vector<Icon> icons;
    Rect rect;
    std::size_t selected = 0;  // an index past the icons selects none

    // A field-coloured rect with 9-point corners. With n icons, segment i is
    // (rect.x + 2 + i × w, rect.y + 2, w, rect.h − 4) points in, w = (rect.w −
    // 4 points) ÷ n; the selected one gets a soft shadow and a white fill with
    // 7-point corners. Each icon sits in a 13-point box centred in its
    // segment, ink when selected, muted otherwise. No icons: the background
    // only.
    void paint(render::Painter& painter, double scale) const;

    // Segment i's rect, as painted (also where the caller's zones go).
    Rect segment(std::size_t i, double scale) const;
};

}  // namespace brivane::ui
