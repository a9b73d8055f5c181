#pragma once
// A point of the plane, in whatever coordinate space its user works in.

namespace brivane::render {

struct Point {
    double x = 0;
    double y = 0;

    bool operator==(const Point&) const = default;
};

}  // namespace brivane::render
