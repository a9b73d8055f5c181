#pragma once
// A shape element as a PowerPoint preset shape, drawn by readers as the editor
// draws it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "brivane-core/src/model/element.hpp"
#include "brivane-interop/src/pptx/write/drawing.hpp"
#include "brivane-interop/src/pptx/write/frames.hpp"
#include "brivane-interop/src/pptx/xml/writer.hpp"

namespace brivane::interop::write {

// The preset a shape is drawn as, with the adjustments that make it the editor's
// outline.
struct Preset {
    std::string_view prst;
    std::vector<Guide> guides = {};
    // False for a kind the format has no preset for, drawn as "rect" instead.
    bool supported = true;
};

// rectangle → "roundRect" with adj = radius ÷ min(w, h) in 100000ths (not limited)
// when the radius and the shorter side (a NaN side ignored) are above 0, else
// "rect"; ellipse, line and triangle by their names, whose defaults are the
// editor's; arrow "rightArrow" with the editor's shaft of half the height (adj1
// 50000) and head from 0.6 of the width (adj2 = 0.4 w ÷ min(w, h), when that side
// is above 0); star "star5" with the editor's inner points at 0.382 of the radii
// (adj 19100) and its outer points on the ellipse of the frame (hf and vf 100000,
// where the defaults stretch the star to fill it); any other kind "rect",
// unsupported. `frame` is the one written, of positive sides.
Preset preset_of(const model::ShapeElement& shape, const model::Transform& frame);

// What a reader is given to draw the shape the editor draws.
struct ShapeDrawing {
    Preset preset;
    ReaderFrame placed;
    // The fill, or none: a line is stroked only.
    std::optional<Color> fill;
    // The outline the editor strokes: the shape's stroke, or for a line without
    // one 2 units of its fill colour; none when there is neither or its width is
    // not above 0 (the editor draws nothing where a reader would draw a hairline).
    std::optional<model::Stroke> outline;
};

// A line along its frame's centre line (line_frame); any other kind over its
// frame with positive sides, flipped along the axes where a negative side mirrors
// its outline (an arrow's width, a triangle's or a star's height).
ShapeDrawing shape_drawing(const model::ShapeElement& shape, const model::Transform& transform);

// `p:sp` named `name`, numbered `number`: the placed frame, the preset, the fill
// (or `a:noFill`) and the outline (or none), both colours faded by `opacity`. A
// shape has no text body.
void write_shape(xml::Writer& w, const ShapeDrawing& drawing, float opacity, std::size_t number,
                 std::string_view name, double px_per_pt);

// `a:ln` of the outline, its width in EMU, with round caps and joins as the
// editor strokes, its colour faded by `opacity`; `a:ln` holding an empty
// `a:noFill` without one.
void write_outline(xml::Writer& w, const std::optional<model::Stroke>& outline, float opacity, double px_per_pt);

}  // namespace brivane::interop::write
