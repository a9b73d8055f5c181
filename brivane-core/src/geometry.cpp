#include "brivane-core/src/geometry.hpp"

#include <algorithm>
#include <cmath>
#include <ranges>

#include "brivane-core/src/frame_turn.hpp"

namespace brivane::geometry {
namespace {

using model::Transform;

// No side may be dragged below this many slide units.
constexpr double minimum_side = 8.0;

// The rotation handle's distance above the top centre.
constexpr double rotate_handle_distance = 24.0;

// A frame with its turn worked out once: one sine and one cosine per element per call.
struct Frame {
    FrameTurn turn;
    double w;
    double h;
};

Frame frame_of(const Transform& t) { return {FrameTurn::of(t), t.w, t.h}; }

// A slide point in the frame's own coordinates, origin at its unrotated top-left corner.
Point to_local(const Frame& f, Point p) {
    return f.turn.local(p, f.w, f.h);
}

// An offset from the centre in the frame's own coordinates, placed on the slide.
Point to_slide(const Frame& f, Point offset) { return f.turn.place(offset); }

// The axis-aligned box around the frame's four turned corners.
Rect bounding_box(const Frame& f) {
    double hw = f.w / 2;
    double hh = f.h / 2;
    Point a = to_slide(f, {-hw, -hh});
    Point b = to_slide(f, {hw, -hh});
    Point c = to_slide(f, {hw, hh});
    Point d = to_slide(f, {-hw, hh});
    double left = std::min({a.x, b.x, c.x, d.x});
    double top = std::min({a.y, b.y, c.y, d.y});
    return {left, top, std::max({a.x, b.x, c.x, d.x}) - left, std::max({a.y, b.y, c.y, d.y}) - top};
}

// The side a handle moves on each axis: -1 the left or top edge, +1 the right or
// bottom edge, 0 no edge on that axis.
struct Sides {
    int x;
    int y;
};

Sides sides_of(Handle handle) {
    switch (handle) {
        case Handle::TopLeft: return {-1, -1};
        case Handle::Top: return {0, -1};
        case Handle::TopRight: return {1, -1};
        case Handle::Right: return {1, 0};
        case Handle::BottomRight: return {1, 1};
        case Handle::Bottom: return {0, 1};
        case Handle::BottomLeft: return {-1, 1};
        case Handle::Left: return {-1, 0};
        case Handle::Rotate: break;
    }
    return {0, 0};
}

// The dragged length along one axis: the pointer's distance from the edge that stays.
double side_candidate(int side, double local, double length) {
    if (side > 0) return local;
    if (side < 0) return length - local;
    return length;
}

// Where the new centre lies along one axis of the old frame, so that the edge
// opposite the handle stays put.
double new_centre(int side, double new_length, double length) {
    if (side > 0) return new_length / 2;
    if (side < 0) return length - new_length / 2;
    return length / 2;
}

// One snap line: its position across, and its extent along its own direction.
struct Line {
    double position;
    double start;
    double end;
};

// The best snap found so far on one axis.
struct AxisSnap {
    std::optional<Line> line;
    double offset = 0;

    // Tries the three edges of the moved box against one candidate line; the
    // first of equally near pairs stays.
    void consider(const Line& candidate, const std::array<double, 3>& edges, double threshold) {
        for (double edge : edges) {
            double offset_here = candidate.position - edge;
            double distance = std::abs(offset_here);
            if (distance <= threshold && (!line || distance < std::abs(offset))) {
                line = candidate;
                offset = offset_here;
            }
        }
    }
};

// The three lines of a box on each axis: its two edges and its centre line,
// each spanning the box.
void consider_box(const Rect& box, const std::array<double, 3>& moved_x,
                  const std::array<double, 3>& moved_y, double threshold, AxisSnap& x,
                  AxisSnap& y) {
    double right = box.x + box.w;
    double bottom = box.y + box.h;
    for (double position : {box.x, box.x + box.w / 2, right}) {
        x.consider({position, box.y, bottom}, moved_x, threshold);
    }
    for (double position : {box.y, box.y + box.h / 2, bottom}) {
        y.consider({position, box.x, right}, moved_y, threshold);
    }
}

}  // namespace

std::optional<model::ElementId> hit_test(const model::Slide& slide, Point point) {
    for (const model::Element& element : std::views::reverse(slide.elements)) {
        if (element.locked) continue;
        const Transform& t = element.transform;
        Point local = to_local(frame_of(t), point);
        if (0 <= local.x && local.x <= t.w && 0 <= local.y && local.y <= t.h) return element.id;
    }
    return std::nullopt;
}

std::array<std::pair<Point, Handle>, 9> handles(const Transform& transform) {
    Frame f = frame_of(transform);
    double hw = f.w / 2;
    double hh = f.h / 2;
    auto at = [&](double ux, double uy, Handle handle) {
        return std::pair{to_slide(f, {ux, uy}), handle};
    };
    return {
        at(-hw, -hh, Handle::TopLeft),
        at(0, -hh, Handle::Top),
        at(hw, -hh, Handle::TopRight),
        at(hw, 0, Handle::Right),
        at(hw, hh, Handle::BottomRight),
        at(0, hh, Handle::Bottom),
        at(-hw, hh, Handle::BottomLeft),
        at(-hw, 0, Handle::Left),
        at(0, -hh - rotate_handle_distance, Handle::Rotate),
    };
}

Transform resize(const Transform& transform, Handle handle, bool keep_aspect, Point point) {
    if (handle == Handle::Rotate) return transform;
    Sides sides = sides_of(handle);
    Frame f = frame_of(transform);
    Point local = to_local(f, point);

    // fmax, not std::max: a NaN candidate must give the minimum, not NaN.
    double w = std::fmax(side_candidate(sides.x, local.x, f.w), minimum_side);
    double h = std::fmax(side_candidate(sides.y, local.y, f.h), minimum_side);
    if (keep_aspect && f.w > 0 && f.h > 0) {
        double rx = w / f.w;
        double ry = h / f.h;
        double ratio = sides.x == 0 ? ry : sides.y == 0 ? rx : std::max(rx, ry);
        w = std::fmax(f.w * ratio, minimum_side);
        h = std::fmax(f.h * ratio, minimum_side);
    }

    // The new centre, placed in the old frame and turned onto the slide.
    Point centre = to_slide(f, {new_centre(sides.x, w, f.w) - f.w / 2,
                                new_centre(sides.y, h, f.h) - f.h / 2});
    Transform result{centre.x - w / 2, centre.y - h / 2, w, h, transform.rotation};
    // Non-finite numbers must never reach a document.
    return result.is_finite() ? result : transform;
}

double interactive_rotation(double degrees, std::optional<double> step) {
    if (step && *step > 0) degrees = *step * std::round(degrees / *step);
    degrees = std::fmod(degrees, 360.0);
    if (degrees < 0) degrees += 360.0;
    // A tiny negative angle plus 360 rounds to 360, and -0 would be shown as "-0".
    if (degrees == 360.0 || degrees == 0) return 0.0;
    return degrees;
}

Transform rotate(const Transform& transform, Point point, std::optional<double> step) {
    double dx = point.x - (transform.x + transform.w / 2);
    double dy = point.y - (transform.y + transform.h / 2);
    if (dx == 0 && dy == 0) return transform;
    // x first: 0 straight up, 90 to the right, clockwise as y points down.
    double rotation = interactive_rotation(std::atan2(dx, -dy) * degrees_per_radian, step);
    if (!std::isfinite(rotation)) return transform;
    Transform result = transform;
    result.rotation = rotation;
    return result;
}

SnapResult snap_move(const model::Slide& slide, const model::ElementId& element,
                     const Transform& transform, double threshold) {
    Rect moved = bounding_box(frame_of(transform));
    std::array<double, 3> moved_x{moved.x, moved.x + moved.w / 2, moved.x + moved.w};
    std::array<double, 3> moved_y{moved.y, moved.y + moved.h / 2, moved.y + moved.h};

    AxisSnap x;
    AxisSnap y;
    consider_box({0, 0, slide.size.w, slide.size.h}, moved_x, moved_y, threshold, x, y);
    for (const model::Element& other : slide.elements) {
        if (other.id == element) continue;
        consider_box(bounding_box(frame_of(other.transform)), moved_x, moved_y, threshold, x, y);
    }

    SnapResult result{{}, transform};
    result.transform.x += x.offset;
    result.transform.y += y.offset;
    // Each guide spans its source and the snapped box.
    if (x.line) {
        double top = moved.y + y.offset;
        result.guides.push_back({x.line->position, std::min(x.line->start, top),
                                 std::max(x.line->end, top + moved.h), Orientation::Vertical});
    }
    if (y.line) {
        double left = moved.x + x.offset;
        result.guides.push_back({y.line->position, std::min(y.line->start, left),
                                 std::max(y.line->end, left + moved.w), Orientation::Horizontal});
    }
    return result;
}

}  // namespace brivane::geometry
