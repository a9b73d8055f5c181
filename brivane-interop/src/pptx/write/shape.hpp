#pragma once
// A shape element as a PowerPoint preset shape.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "brivane-core/src/model/element.hpp"
#include "brivane-interop/src/pptx/xml/writer.hpp"

namespace brivane::interop::write {

// The preset a shape is drawn as.
struct Preset {
    std::string_view prst;
    std::optional<std::int64_t> adj = std::nullopt;
    // False for a kind the format has no preset for, drawn as "rect" instead.
    bool supported = true;
};

// rectangle → "roundRect" with adj = radius ÷ min(w, h) in 100000ths (not limited)
// when the radius and the shorter side (a NaN side ignored) are above 0, else
// "rect"; ellipse, line and triangle by their names; arrow "rightArrow"; star
// "star5"; any other kind "rect", unsupported.
Preset preset_of(const model::ShapeElement& shape, const model::Transform& transform);

// `p:sp` named `name`, numbered `number`: the frame, `preset`, the fill (or
// `a:noFill`) and the outline of its stroke width in EMU, negative written as 0 (or
// none), both colours faded by `opacity`. A shape has no text body.
void write_shape(xml::Writer& w, const model::ShapeElement& shape, const Preset& preset,
                 const model::Transform& transform, float opacity, std::size_t number, std::string_view name,
                 double px_per_pt);

}  // namespace brivane::interop::write
