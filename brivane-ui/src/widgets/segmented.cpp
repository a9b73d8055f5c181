/*
 * Draws a row of icon segments on one background and raises the selected one. The segment method
 * supplies the geometry for the highlight, the icon boxes and the caller's zones, so a change
 * there moves all of them together.
 */
#include "brivane-ui/src/widgets/segmented.hpp"

#include "brivane-ui/src/widgets/box.hpp"
#include "brivane-ui/src/widgets/palette.hpp"

namespace brivane::ui {
namespace {

constexpr double background_radius = 9;
constexpr double inset = 2;
constexpr double segment_radius = 7;
constexpr double shadow_drop = 1;
constexpr double shadow_deviation = 1.5;
constexpr render::ColorWord shadow_color = palette::rgba(0x16161A1F);
constexpr double icon_side = 13;

}  // namespace

Rect Segmented::segment(std::size_t i, double scale) const {
    const double in = inset * scale;
    // Needs at least one icon, as the count is the divisor. At scale 1, a 94-pixel width and three
    // icons give w = 30 and segments starting 2, 32 and 62 pixels in.
    const double w = (rect.w - 2 * in) / double(icons.size());
    return {rect.x + in + double(i) * w, rect.y + in, w, rect.h - 2 * in};
}

void Segmented::paint(render::Painter& painter, double scale) const {
    painter.fill_rect(rect, {}, palette::field, background_radius * scale);
    if (icons.empty()) return;
    if (selected < icons.size()) {
        const Rect chosen = segment(selected, scale);
        // The shadow goes first so that the white fill covers its middle.
        painter.blurred_rect(moved_down(chosen, shadow_drop * scale), shadow_color, segment_radius * scale,
                             shadow_deviation * scale);
        painter.fill_rect(chosen, {}, palette::white, segment_radius * scale);
    }
    for (std::size_t i = 0; i < icons.size(); ++i) {
        const Rect box = centred_square(segment(i, scale), icon_side * scale);
        icon::paint(painter, icons[i], box, i == selected ? palette::ink : palette::muted);
    }
}

}  // namespace brivane::ui
