#pragma once
// The inspector's value fields: a number with a stepper mark, a text with an
// optional drop-down mark. They show a value; editing happens elsewhere.

#include <string>

#include "brivane-core/src/plane.hpp"
#include "brivane-render/src/painter/painter.hpp"
#include "brivane-render/src/scene/text_context.hpp"

namespace brivane::ui {

// Both: a field-coloured rect with 8-point corners, then the text at 12
// points, medium, ink, 10 points from the left edge, centred vertically.
// Fields in physical pixels, own lengths points × scale (see IconButton).
struct NumericField {
    std::string text;  // the value as shown
    Rect rect;

    // Plus the stepper icon in muted, in a 13-point box whose left edge is 17
    // points left of the right edge, centred vertically.
    void paint(render::Painter& painter, double scale, render::TextContext& cx) const;
};

struct TextField {
    std::string text;
    Rect rect;
    bool chevron = false;  // shows a drop-down mark

    // Plus, with the chevron flag, the chevron-down icon in muted, in a
    // 10-point box whose left edge is 20 points left of the right edge,
    // centred vertically.
    void paint(render::Painter& painter, double scale, render::TextContext& cx) const;
};

}  // namespace brivane::ui
