#pragma once
// A slide's thumbnail in the navigator: the slide scaled into its cell, with
// shadows, an outline, a ring when current and its number underneath.

#include <cstdint>

#include "brivane-core/src/model/deck.hpp"
#include "brivane-core/src/plane.hpp"
#include "brivane-render/src/painter/painter.hpp"
#include "brivane-render/src/painter/recording.hpp"
#include "brivane-render/src/scene/text_context.hpp"

namespace brivane::ui {

// Rect in physical pixels, own lengths points × scale.
struct ThumbnailCell {
    Rect rect;
    std::uint64_t number = 1;  // the slide's 1-based number
    bool current = false;

    // In order: two shadows (the cell moved down 1 point, deviation 1,
    // #1A18120D; moved down 6 points, deviation 8, #1A181214; 4-point
    // corners); the slide, clipped to the cell with 4-point corners and drawn
    // under push_transform(cell corner, min(cell w ÷ slide w, cell h ÷ slide
    // h)), so pinned to the top-left corner; the 1-point hairline outline
    // (4-point corners); when current, a 2-point accent ring on the cell
    // grown by 3 points (7-point corners); the number (9 points, spacing 0.5,
    // medium) centred under the cell, its top 5 points below it, accent when
    // current, else muted. A slide without a positive finite width and height
    // has no scale: everything but the slide is painted.

    // The slide painted live, skipping nothing (paint_slide_skipping).
    void paint(render::Painter& painter, double scale, render::TextContext& cx, const model::Slide& slide) const;

    // The slide's recording (painted in slide units) replayed; its width and
    // height give the scale.
    void paint_with(render::Painter& painter, double scale, render::TextContext& cx, const render::Recording& slide,
                    double slide_width, double slide_height) const;
};

}  // namespace brivane::ui
