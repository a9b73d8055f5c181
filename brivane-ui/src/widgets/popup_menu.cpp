/*
 * Places a popup menu in its window and paints its rows. The under function fixes the pixel rect,
 * and row_rect derives each band from it for both painting and press zones, which keeps the two
 * aligned. Since the rect is already scaled while margins and row height are not, the later calls
 * need the scale the menu was built with.
 */
#include "brivane-ui/src/widgets/popup_menu.hpp"

#include <algorithm>

#include "brivane-ui/src/text/layout.hpp"
#include "brivane-ui/src/widgets/palette.hpp"
#include "brivane-ui/src/widgets/panel.hpp"

namespace brivane::ui {
namespace {

constexpr double edge_margin = 6;  // from the window's edges, and around the rows
constexpr double anchor_gap = 8;
constexpr double corner_radius = 10;
constexpr double icon_left = 14;
constexpr double row_icon_side = 15;
constexpr double label_left_after_icon = 39;
constexpr double label_left = 18;
constexpr TextStyle row_label_style{12, 0, model::FontWeight::Medium};

}  // namespace

double popup_start(double at, double size, double window, double scale) {
    const double low = edge_margin * scale;
    // std::clamp requires its low bound not to exceed its high one, hence the inner max. At scale
    // 1, a 180-pixel popup asked to start at 300 in a 400-pixel window starts at 214; a 120-pixel
    // popup in a 100-pixel window has its upper bound raised from −26 to 6.
    return std::clamp(at, low, std::max(window - size - low, low));
}

double PopupMenu::height(std::size_t n, double row_height) { return 2 * edge_margin + row_height * double(n); }

PopupMenu PopupMenu::under(const Rect& anchor, std::span<const PopupRow> rows, double row_height, double width,
                           double window_width, double scale) {
    const double w = width * scale;
    const double x = popup_start(anchor.x + anchor.w / 2 - w / 2, w, window_width, scale);
    const Rect rect{x, anchor.y + anchor.h + anchor_gap * scale, w, height(rows.size(), row_height) * scale};
    // The menu holds only a span, so the caller's rows must outlive it.
    return {rect, rows, row_height};
}

Rect PopupMenu::row_rect(std::size_t i, double scale) const {
    const double h = row_height * scale;
    return {rect.x + edge_margin * scale, rect.y + edge_margin * scale + h * double(i),
            rect.w - 2 * edge_margin * scale, h};
}

void PopupMenu::paint(render::Painter& painter, double scale, render::TextContext& cx) const {
    Panel{rect, corner_radius * scale}.paint(painter, scale);
    const double h = row_height * scale;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const PopupRow& row = rows[i];
        const double top = row_rect(i, scale).y;
        const render::ColorWord color = row.enabled ? palette::ink : palette::muted;
        if (row.icon) {
            const double side = row_icon_side * scale;
            icon::paint(painter, *row.icon, {rect.x + icon_left * scale, top + (h - side) / 2, side, side}, color);
        }
        const render::TextLayout label = text::layout(cx, row.label, row_label_style.at_scale(scale));
        const double left = (row.icon ? label_left_after_icon : label_left) * scale;
        text::paint_at(label, {rect.x + left, top + (h - label.height) / 2}, color, painter);
    }
}

}  // namespace brivane::ui
