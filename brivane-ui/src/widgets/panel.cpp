/*
 * Draws a floating panel from back to front, so the white fill covers the shadows and the hairline
 * stays visible on top.
 */
#include "brivane-ui/src/widgets/panel.hpp"

#include "brivane-ui/src/widgets/box.hpp"
#include "brivane-ui/src/widgets/outline.hpp"
#include "brivane-ui/src/widgets/palette.hpp"

namespace brivane::ui {
namespace {

struct Shadow {
    double drop;
    double deviation;
    render::ColorWord color;
};

constexpr Shadow shadows[] = {
    {1, 1, palette::rgba(0x16161A0A)},
    {10, 14, palette::rgba(0x16161A12)},
    {28, 32, palette::rgba(0x16161A0D)},
};

}  // namespace

void Panel::paint(render::Painter& painter, double scale) const {
    // The comparison is false for NaN, so NaN becomes 0; std::max(radius, 0.0) would return the
    // NaN.
    const double r = radius > 0 ? radius : 0;
    for (const Shadow& shadow : shadows) {
        // Drop and deviation are points and need the scale; r is already in pixels.
        painter.blurred_rect(moved_down(rect, shadow.drop * scale), shadow.color, r, shadow.deviation * scale);
    }
    painter.fill_rect(rect, {}, palette::white, r);
    painter.stroke_rect(rect, {}, {hairline_width * scale, palette::hairline}, r);
}

}  // namespace brivane::ui
