#pragma once
// The interface's pictograms, drawn from code on a 20 × 20 grid as strokes and
// a few fills; there are no icon images.

#include <cstdint>
#include <span>

#include "brivane-core/src/plane.hpp"
#include "brivane-render/src/painter/painter.hpp"

namespace brivane::ui {

// An icon by its number. A widget's missing icon is an empty std::optional.
enum class Icon : std::uint8_t {
    Text = 0,       // a serif T
    Shape = 1,      // a square under a circle
    Image = 2,      // a framed landscape
    Templates = 3,  // four squares
    Theme = 4,      // a half-filled circle
    Plus = 5,
    Minus = 6,
    Play = 7,  // a filled triangle pointing right
    ChevronDown = 8,
    ChevronUp = 9,
    ChevronRight = 10,
    ChevronLeft = 11,
    Undo = 12,
    Redo = 13,     // the exact mirror of Undo
    Stepper = 14,  // a chevron up above a chevron down
    AlignLeft = 15,
    AlignCenter = 16,
    AlignRight = 17,
    FullLines = 18,
    Link = 19,
    Rectangle = 20,
    Ellipse = 21,
    Line = 22,
    Triangle = 23,
    Arrow = 24,
    Star = 25,
    BarChart = 26,
    HorizontalBarChart = 27,
    StackedBars = 28,
    LineChart = 29,
    AreaChart = 30,
    PieChart = 31,
    DonutChart = 32,
    ScatterChart = 33,
    LegendRight = 34,
    LegendBottom = 35,
    Close = 36,
};

inline constexpr int icon_count = 37;

// The drawing frame of one icon: grid point (gx, gy) lies at origin + unit ×
// (gx, gy), a grid length L is unit × L. Every stroked part uses `stroke`,
// every filled part `fill`; shapes are drawn with an all-zero frame except the
// rotated parts of Play and Link. Clips are always popped.
struct Grid {
    render::Painter& painter;
    double unit = 1;
    Point origin;
    render::Stroke stroke;
    render::ColorWord fill = 0;

    // Draws the icon on this grid; a number past the set draws nothing.
    void icon(Icon which) const;

    // An open path of grid points drawn as one `line` per consecutive pair:
    // n points give n − 1 lines, fewer than two draw nothing.
    void polyline(std::span<const Point> points) const;

    // A grid point, a grid rectangle, in the painter's space.
    Point at(Point grid_point) const;
    Rect box(const Rect& grid_rect) const;
};

namespace icon {

// Draws the icon fitted into `rect`: unit min(width, height) ÷ 20, the 20-unit
// square centred in the rect, strokes 1.5 units wide, strokes and fills in
// `color`. What a widget that sets unit = box side ÷ 20 and centres the box
// itself draws with a Grid of the same stroke.
void paint(render::Painter& painter, Icon which, const Rect& rect, render::ColorWord color);

}  // namespace icon
}  // namespace brivane::ui
