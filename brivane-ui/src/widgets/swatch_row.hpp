#pragma once
// A row of round colour swatches, one of them maybe ringed.

#include <cstddef>
#include <optional>
#include <vector>

#include "brivane-core/src/plane.hpp"
#include "brivane-render/src/painter/painter.hpp"

namespace brivane::ui {

// x, y, diameter and gap in physical pixels, own lengths points × scale.
struct SwatchRow {
    std::optional<std::size_t> selected;
    std::vector<render::ColorWord> colours;
    double x = 0;
    double y = 0;
    double diameter = 0;
    double gap = 0;

    // Swatch i fills the circle in box(i) with its colour and outlines it with
    // a 1-point hairline; the selected one, when it is in the row, then gets a
    // 2-point accent ring on its box grown by 3 points.
    void paint(render::Painter& painter, double scale) const;

    // Swatch i's bounding box: (x + (diameter + gap) × i, y, diameter, diameter).
    Rect box(std::size_t i) const;
};

}  // namespace brivane::ui
