/*
 * Scales grid coordinates by the unit and shifts them by the origin before they reach the painter,
 * and fits an icon's grid into a rectangle.
 */
#include <algorithm>

#include "brivane-ui/src/icon/icon.hpp"

namespace brivane::ui {

Point Grid::at(Point grid_point) const { return {origin.x + unit * grid_point.x, origin.y + unit * grid_point.y}; }

Rect Grid::box(const Rect& grid_rect) const {
    const Point corner = at({grid_rect.x, grid_rect.y});
    return {corner.x, corner.y, unit * grid_rect.w, unit * grid_rect.h};
}

void Grid::polyline(std::span<const Point> points) const {
    // Starting at 1 keeps an empty span from wrapping size() - 1 around.
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Point a = at(points[i - 1]);
        const Point b = at(points[i]);
        painter.line(stroke, a.x, a.y, b.x, b.y);
    }
}

namespace icon {

void paint(render::Painter& painter, Icon which, const Rect& rect, render::ColorWord color) {
    const double unit = std::min(rect.w, rect.h) / 20;
    // A 40 × 20 rect at (0, 0) gives unit 1 and origin (10, 0).
    const Point origin{rect.x + (rect.w - 20 * unit) / 2, rect.y + (rect.h - 20 * unit) / 2};
    Grid{painter, unit, origin, {1.5 * unit, color}, color}.icon(which);
}

}  // namespace icon
}  // namespace brivane::ui
