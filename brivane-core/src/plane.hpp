#pragma once
// Points, rectangles and angles of the plane, in whatever units their user works in
// (slide units, pixels): origin at the top-left corner, y downwards, so that a
// positive angle turns clockwise on the screen.

namespace brivane {

struct Point {
    double x = 0;
    double y = 0;

    bool operator==(const Point&) const = default;
};

// Left edge, top edge, width and height.
struct Rect {
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;

    bool operator==(const Rect&) const = default;
};

// Frames turn by degrees; sines and matrices take radians. Fixed constants rather
// than a computed pi / 180, so that results match hand-computed tables to the last bit.
inline constexpr double radians_per_degree = 0.017453292519943295;
inline constexpr double degrees_per_radian = 57.29577951308232;

}  // namespace brivane
