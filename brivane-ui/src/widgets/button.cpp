/*
 * Paints a button from back to front: a background for the soft and primary styles, then the
 * optional icon, then the label. The style picks the type and colour, being disabled may change
 * the colour, and the label is laid out before anything is placed because its width decides where
 * the icon goes.
 */
#include "brivane-ui/src/widgets/button.hpp"

#include "brivane-ui/src/text/layout.hpp"
#include "brivane-ui/src/widgets/palette.hpp"

namespace brivane::ui {
namespace {

constexpr double soft_radius = 8;
constexpr double button_icon_side = 11;
constexpr double icon_gap = 7;

struct Look {
    TextStyle text;
    render::ColorWord color;
};

Look look_of(ButtonStyle style) {
    switch (style) {
    case ButtonStyle::Soft:
        return {{12, 0, model::FontWeight::Medium}, palette::ink};
    case ButtonStyle::Primary:
        return {{12.5f, 0.25f, model::FontWeight::Semibold}, palette::white};
    case ButtonStyle::Link:
        return {{11.5f, 0, model::FontWeight::Semibold}, palette::accent};
    }
    return {{12, 0, model::FontWeight::Medium}, palette::ink};
}

}  // namespace

void Button::paint(render::Painter& painter, double scale, render::TextContext& cx) const {
    if (style == ButtonStyle::Soft) painter.fill_rect(rect, {}, palette::field, soft_radius * scale);
    if (style == ButtonStyle::Primary) {
        // The radius takes no scale because `rect` is already in physical pixels.
        painter.fill_rect(rect, {}, enabled ? palette::dark : palette::muted, rect.h / 2);
    }

    Look look = look_of(style);
    // A disabled primary button keeps its white label, as its pill has turned muted and a muted
    // label would vanish on it.
    if (!enabled && style != ButtonStyle::Primary) look.color = palette::muted;
    const render::TextLayout label = text::layout(cx, text, look.text.at_scale(scale));
    const double lead = icon ? (button_icon_side + icon_gap) * scale : 0;
    // At scale 1 with an icon, a 42 wide label in a 100 wide rect gives lead 18 and left 20, so
    // the label starts at 38.
    const double left = rect.x + (rect.w - (lead + label.width)) / 2;
    if (icon) {
        const double side = button_icon_side * scale;
        icon::paint(painter, *icon, {left, rect.y + (rect.h - side) / 2, side, side}, look.color);
    }
    text::paint_at(label, {left + lead, rect.y + (rect.h - label.height) / 2}, look.color, painter);
}

}  // namespace brivane::ui
