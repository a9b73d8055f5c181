#pragma once
// The style of one interface label.

#include "brivane-core/src/model/element.hpp"

namespace brivane::ui {

// Sizes are physical pixels: the caller has multiplied its points by the
// window's scale factor. No family (every label uses the interface family) and
// no colour (given when the layout is painted).
struct TextStyle {
    float size = 12;
    // Extra space after each letter; 0 means none.
    float letter_spacing = 0;
    model::FontWeight weight = model::FontWeight::Regular;

    // A style given in points, at `scale` pixels per point.
    TextStyle at_scale(double scale) const { return {float(size * scale), float(letter_spacing * scale), weight}; }

    bool operator==(const TextStyle&) const = default;
};

}  // namespace brivane::ui
