#pragma once
// The shape menu: the six shapes the toolbar's "Forme" button offers.

#include <vector>

#include "brivane-core/src/model/element.hpp"
#include "brivane-core/src/plane.hpp"
#include "brivane-render/src/painter/painter.hpp"
#include "brivane-render/src/scene/text_context.hpp"
#include "brivane-ui/src/widgets/hits.hpp"

namespace brivane::panels::menus {

// Opened empty; each paint places it and records its rows.
struct ShapeMenu {
    std::vector<ui::Hit<model::ShapeKind>> hits;
    Rect rect;

    // Paints the menu under the "Forme" button `anchor` (physical pixels) in a
    // window `window_width` pixels wide: "Rectangle", "Ellipse", "Ligne",
    // "Triangle", "Flèche", "Étoile", each with its icon, 168 points wide,
    // rows of 30 points. Each row becomes a hit for its shape.
    void paint(render::Painter& painter, render::TextContext& cx, const Rect& anchor, double window_width,
               double scale);
};

}  // namespace brivane::panels::menus
