/*
 * Paints a toolbar button straight into the painter, laying out the label first when there is one
 * so that icon and label can be centred together.
 */
#include "brivane-ui/src/widgets/icon_button.hpp"

#include "brivane-ui/src/text/layout.hpp"
#include "brivane-ui/src/widgets/box.hpp"
#include "brivane-ui/src/widgets/palette.hpp"

namespace brivane::ui {
namespace {

constexpr double tool_icon_side = 18;
constexpr double label_gap = 3;
constexpr TextStyle tool_label_style{8.5f, 0.4f, model::FontWeight::Medium};

}  // namespace

void IconButton::paint(render::Painter& painter, double scale, render::TextContext& cx) const {
    const render::ColorWord ink = enabled ? palette::ink : palette::muted;
    const double side = tool_icon_side * scale;
    Rect box = centred_square(rect, side);
    // Tests presence, not content: an empty string still takes the stacked path below.
    if (!label) {
        icon::paint(painter, icon, box, ink);
        return;
    }
    const render::TextLayout text = text::layout(cx, *label, tool_label_style.at_scale(scale));
    const double gap = label_gap * scale;
    // The label's height is known only after layout. At scale 1, a 50-pixel-high rect and a
    // 10-pixel label give rect.y + (50 − 31) / 2 = rect.y + 9.5.
    box.y = rect.y + (rect.h - (side + gap + text.height)) / 2;
    icon::paint(painter, icon, box, ink);
    text::paint_at(text, {rect.x + (rect.w - text.width) / 2, box.y + side + gap}, enabled ? palette::secondary : palette::muted, painter);
}

}  // namespace brivane::ui
