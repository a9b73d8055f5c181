#pragma once
// Outlines made of lines and cubic Bézier curves, and the shapes the painter
// draws built from them.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "brivane-core/src/color.hpp"
#include "brivane-core/src/plane.hpp"

namespace brivane::render {

enum class Verb : std::uint8_t { Move, Line, Cubic, Close };

// A rect with positive (or zero) sizes and a corner radius that fits it.
struct RoundedRect {
    Rect rect;
    double radius = 0;

    bool operator==(const RoundedRect&) const = default;
};

// The rect with negative sizes normalised, the radius min(|radius|, half the
// shorter side).
RoundedRect normalize_rounded_rect(const Rect& rect, double radius);

class Path {
public:
    // Curves are approximated to within this many units of the path's space.
    static constexpr double tolerance = 0.1;

    void move_to(Point p);
    void line_to(Point p);
    void cubic_to(Point c1, Point c2, Point p);
    void close();

    // The rect with negative sizes normalised, its four corners rounded with
    // min(|radius|, half the shorter side); radius 0 gives sharp corners.
    static Path rounded_rect(const Rect& rect, double radius);
    // The axis-aligned ellipse inscribed in the rect.
    static Path ellipse(const Rect& rect);
    // The outer arc from `start` to `start + sweep` (radians, clockwise on a
    // y-down screen), then the inner arc at radius × inner_ratio back; ratio 0
    // gives a pie slice. A sweep beyond a full turn covers the same area as one.
    static Path ring_slice(Point centre, double radius, double inner_ratio, double start, double sweep);
    // The open path through the points in order; empty for no points.
    static Path polyline(std::span<const Point> points);

    bool empty() const { return verbs_.empty(); }
    // Move and line take one point each, a cubic three (two controls, then its end).
    const std::vector<Verb>& verbs() const { return verbs_; }
    const std::vector<Point>& points() const { return points_; }
    bool is_finite() const;
    // The box around every point, control points included; none when empty.
    std::optional<Rect> bounds() const;

    bool operator==(const Path&) const = default;

private:
    std::vector<Verb> verbs_;
    std::vector<Point> points_;
};

}  // namespace brivane::render
