/*
 * Draws a row of colour circles and an optional selection ring, all placed by the box method.
 */
#include "brivane-ui/src/widgets/swatch_row.hpp"

#include "brivane-ui/src/widgets/box.hpp"
#include "brivane-ui/src/widgets/outline.hpp"
#include "brivane-ui/src/widgets/palette.hpp"

namespace brivane::ui {

Rect SwatchRow::box(std::size_t i) const { return {x + (diameter + gap) * double(i), y, diameter, diameter}; }

void SwatchRow::paint(render::Painter& painter, double scale) const {
    for (std::size_t i = 0; i < colours.size(); ++i) {
        painter.fill_ellipse(box(i), {}, colours[i]);
        painter.stroke_ellipse(box(i), {}, {hairline_width * scale, palette::hairline});
    }
    // Runs after the loop, so no neighbouring swatch can paint over the ring. An index past the
    // colours draws no ring.
    if (selected && *selected < colours.size()) {
        painter.stroke_ellipse(grown(box(*selected), selection_ring_offset * scale), {},
                               {selection_ring_width * scale, palette::accent});
    }
}

}  // namespace brivane::ui
