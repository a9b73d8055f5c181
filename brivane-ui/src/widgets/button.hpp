#pragma once
// Text buttons: soft, primary (a dark pill) and link.

#include <cstdint>
#include <optional>
#include <string>

#include "brivane-core/src/plane.hpp"
#include "brivane-render/src/painter/painter.hpp"
#include "brivane-render/src/scene/text_context.hpp"
#include "brivane-ui/src/icon/icon.hpp"

namespace brivane::ui {

enum class ButtonStyle : std::uint8_t { Soft = 0, Primary = 1, Link = 2 };

// Fields in physical pixels, the widget's own lengths points × scale (see
// IconButton).
struct Button {
    std::string text;
    Rect rect;
    ButtonStyle style = ButtonStyle::Soft;
    std::optional<Icon> icon;
    // A disabled button's text and icon are muted, a primary one's pill too.
    bool enabled = true;

    // Soft: a field-coloured rect with 8-point corners, 12-point medium ink
    // text. Primary: a dark pill (corners half the height), 12.5-point
    // semibold white text spaced 0.25. Link: no background, 11.5-point
    // semibold accent text. The icon, when there is one, is an 11-point box
    // in the text's colour followed by a 7-point gap; box, gap and text are
    // centred horizontally together, box and text each vertically.
    void paint(render::Painter& painter, double scale, render::TextContext& cx) const;
};

}  // namespace brivane::ui
