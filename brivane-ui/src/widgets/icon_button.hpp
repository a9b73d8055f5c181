#pragma once
// The toolbar's icon buttons, with or without a label under the icon.

#include <optional>
#include <string>

#include "brivane-core/src/plane.hpp"
#include "brivane-render/src/painter/painter.hpp"
#include "brivane-render/src/scene/text_context.hpp"
#include "brivane-ui/src/icon/icon.hpp"

namespace brivane::ui {

// Widgets are plain records built for one frame and painted at once; they keep
// no state and record no hit zone (the caller records each clickable widget's
// rect). Their fields are physical pixels (the caller has multiplied its
// points by the scale factor); their own lengths are points × `scale`.
struct IconButton {
    std::optional<std::string> label;
    Rect rect;
    Icon icon = Icon::Text;
    // A disabled button is painted in the muted ink, its label too.
    bool enabled = true;

    // The icon in ink in an 18-point box centred horizontally. Without a
    // label the box is centred vertically too; with one, the box, a 3-point
    // gap and the label (8.5 points, spacing 0.4, medium, secondary, centred
    // horizontally) form one stack centred vertically. No background.
    void paint(render::Painter& painter, double scale, render::TextContext& cx) const;
};

}  // namespace brivane::ui
