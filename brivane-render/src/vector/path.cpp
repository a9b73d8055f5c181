#include "brivane-render/src/vector/path.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace brivane::render {
namespace {

constexpr double quarter_turn = std::numbers::pi / 2;
constexpr double full_turn = 2 * std::numbers::pi;
// Bounds the work spent on absurd radii; such shapes lie far outside any target.
constexpr double max_arc_segments = 1024;

// Cubics for an arc of `sweep` radians at `radius` within the tolerance: one
// cubic per quarter turn strays by about 2.73e-4 × radius, and the error falls
// with the sixth power of the angle a cubic spans. A whole number per quarter
// keeps the ends of an ellipse's cubics on its axes, so that its control points
// stay inside its box.
int arc_segments(double radius, double sweep) {
    const double per_quarter = std::ceil(std::pow(2.73e-4 * std::abs(radius) / Path::tolerance, 1.0 / 6));
    const double n = std::ceil(std::abs(sweep) / quarter_turn * std::max(1.0, per_quarter));
    // NaN fails both comparisons and falls back to one segment.
    if (!(n >= 1)) return 1;
    return int(std::min(n, max_arc_segments));
}

Point on_ellipse(Point c, double rx, double ry, double angle) {
    return {c.x + rx * std::cos(angle), c.y + ry * std::sin(angle)};
}

// Continues the path, which stands at `start` on the ellipse, along the arc.
void arc(Path& path, Point c, double rx, double ry, double start, double sweep) {
    const int n = arc_segments(std::max(std::abs(rx), std::abs(ry)), sweep);
    const double step = sweep / n;
    const double k = 4.0 / 3.0 * std::tan(step / 4);
    double a0 = start;
    Point p0 = on_ellipse(c, rx, ry, a0);
    for (int i = 1; i <= n; ++i) {
        const double a1 = start + step * i;
        const Point p1 = on_ellipse(c, rx, ry, a1);
        path.cubic_to({p0.x - k * rx * std::sin(a0), p0.y + k * ry * std::cos(a0)},
                      {p1.x + k * rx * std::sin(a1), p1.y - k * ry * std::cos(a1)}, p1);
        a0 = a1;
        p0 = p1;
    }
}

}  // namespace

void Path::move_to(Point p) {
    verbs_.push_back(Verb::Move);
    points_.push_back(p);
}

void Path::line_to(Point p) {
    verbs_.push_back(Verb::Line);
    points_.push_back(p);
}

void Path::cubic_to(Point c1, Point c2, Point p) {
    verbs_.push_back(Verb::Cubic);
    points_.insert(points_.end(), {c1, c2, p});
}

void Path::close() { verbs_.push_back(Verb::Close); }

RoundedRect normalize_rounded_rect(const Rect& rect, double radius) {
    const double x0 = std::min(rect.x, rect.x + rect.w);
    const double x1 = std::max(rect.x, rect.x + rect.w);
    const double y0 = std::min(rect.y, rect.y + rect.h);
    const double y1 = std::max(rect.y, rect.y + rect.h);
    return {{x0, y0, x1 - x0, y1 - y0}, std::min(std::abs(radius), std::min(x1 - x0, y1 - y0) / 2)};
}

Path Path::rounded_rect(const Rect& rect, double radius) {
    const RoundedRect n = normalize_rounded_rect(rect, radius);
    const double x0 = n.rect.x;
    const double x1 = n.rect.x + n.rect.w;
    const double y0 = n.rect.y;
    const double y1 = n.rect.y + n.rect.h;
    const double r = n.radius;
    Path path;
    if (!(r > 0)) {
        path.move_to({x0, y0});
        path.line_to({x1, y0});
        path.line_to({x1, y1});
        path.line_to({x0, y1});
        path.close();
        return path;
    }
    path.move_to({x0 + r, y0});
    path.line_to({x1 - r, y0});
    arc(path, {x1 - r, y0 + r}, r, r, -quarter_turn, quarter_turn);
    path.line_to({x1, y1 - r});
    arc(path, {x1 - r, y1 - r}, r, r, 0, quarter_turn);
    path.line_to({x0 + r, y1});
    arc(path, {x0 + r, y1 - r}, r, r, quarter_turn, quarter_turn);
    path.line_to({x0, y0 + r});
    arc(path, {x0 + r, y0 + r}, r, r, 2 * quarter_turn, quarter_turn);
    path.close();
    return path;
}

Path Path::ellipse(const Rect& rect) {
    const Point c{rect.x + rect.w / 2, rect.y + rect.h / 2};
    const double rx = std::abs(rect.w / 2);
    const double ry = std::abs(rect.h / 2);
    Path path;
    path.move_to({c.x + rx, c.y});
    arc(path, c, rx, ry, 0, full_turn);
    path.close();
    return path;
}

Path Path::ring_slice(Point centre, double radius, double inner_ratio, double start, double sweep) {
    // Under the non-zero rule every sweep past a full turn fills the full ring.
    sweep = std::clamp(sweep, -full_turn, full_turn);
    const double inner = radius * inner_ratio;
    const double end = start + sweep;
    Path path;
    path.move_to(on_ellipse(centre, radius, radius, start));
    arc(path, centre, radius, radius, start, sweep);
    if (inner == 0) {
        path.line_to(centre);
    } else {
        // Running back keeps the hole of a full ring empty under the non-zero rule.
        path.line_to(on_ellipse(centre, inner, inner, end));
        arc(path, centre, inner, inner, end, -sweep);
    }
    path.close();
    return path;
}

Path Path::polyline(std::span<const Point> points) {
    Path path;
    if (points.empty()) return path;
    path.move_to(points.front());
    for (const Point& p : points.subspan(1)) path.line_to(p);
    return path;
}

bool Path::is_finite() const {
    return std::all_of(points_.begin(), points_.end(),
                       [](const Point& p) { return std::isfinite(p.x) && std::isfinite(p.y); });
}

std::optional<Rect> Path::bounds() const {
    if (points_.empty()) return std::nullopt;
    double x0 = points_.front().x, x1 = x0, y0 = points_.front().y, y1 = y0;
    for (const Point& p : points_) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace brivane::render
