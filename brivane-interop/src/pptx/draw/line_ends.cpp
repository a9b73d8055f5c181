#include "brivane-interop/src/pptx/draw/line_ends.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "brivane-interop/src/pptx/read/lookup.hpp"
#include "brivane-render/src/vector/affine.hpp"

namespace brivane::interop::draw {
namespace {

using read::attr;
using Kind = LineEnd::Kind;

Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
Point operator*(Point a, double k) { return {a.x * k, a.y * k}; }

double size_of(std::optional<std::string_view> size) {
    if (size == "sm") return 2;
    if (size == "lg") return 5;
    return 3;
}

// The unit vector from `from` to `to`; none when they are one point.
std::optional<Point> direction(Point from, Point to) {
    const double length = std::hypot(to.x - from.x, to.y - from.y);
    if (!(length > 1e-9) || !std::isfinite(length)) return std::nullopt;
    return (to - from) * (1 / length);
}

// How much of the line a mark hides, in widths of the line: the line stops
// inside a pointed mark so that its round cap does not blunt the point.
double cut_back(const LineEnd& end) {
    switch (end.kind) {
    case Kind::Triangle: return end.length * 0.75;
    case Kind::Stealth: return end.length * 0.5;
    case Kind::None:
    case Kind::Arrow:
    case Kind::Oval:
    case Kind::Diamond: return 0;
    }
    return 0;
}

render::Path polygon(std::initializer_list<Point> points, bool closed) {
    render::Path out = render::Path::polyline(std::span(points.begin(), points.size()));
    if (closed) out.close();
    return out;
}

// The path `verbs` make through `points`, as a path keeps them.
render::Path rebuilt(const std::vector<render::Verb>& verbs, const std::vector<Point>& points) {
    render::Path out;
    std::size_t at = 0;
    for (const render::Verb verb : verbs) {
        switch (verb) {
        case render::Verb::Move: out.move_to(points[at++]); break;
        case render::Verb::Line: out.line_to(points[at++]); break;
        case render::Verb::Cubic:
            out.cubic_to(points[at], points[at + 1], points[at + 2]);
            at += 3;
            break;
        case render::Verb::Close: out.close(); break;
        }
    }
    return out;
}

// The ellipse about `centre` with the half axes `a` along the unit vector `u`
// and `b` across it: the upright one turned from the x axis onto `u`.
render::Path ellipse(Point centre, Point u, double a, double b) {
    const render::Path upright = render::Path::ellipse({centre.x - a, centre.y - b, 2 * a, 2 * b});
    const render::Affine turn = render::Affine::turning({centre, u.y, u.x});
    std::vector<Point> points = upright.points();
    for (Point& point : points) point = turn.apply(point);
    return rebuilt(upright.verbs(), points);
}

// The mark of `end` with its point at `tip`, pointing along `u`.
EndMark mark(const LineEnd& end, Point tip, Point u, double line_width) {
    const Point n{-u.y, u.x};
    const double length = end.length * line_width, half = end.width * line_width / 2;
    const Point back = tip - u * length;
    switch (end.kind) {
    case Kind::Triangle: return {polygon({tip, back + n * half, back - n * half}, true), true};
    case Kind::Stealth: return {polygon({tip, back + n * half, tip - u * (length / 2), back - n * half}, true), true};
    case Kind::Arrow: return {polygon({back + n * half, tip, back - n * half}, false), false};
    case Kind::Oval: return {ellipse(tip, u, length / 2, half), true};
    case Kind::Diamond:
        return {polygon({tip + u * (length / 2), tip + n * half, tip - u * (length / 2), tip - n * half}, true), true};
    case Kind::None: break;
    }
    return {};
}

// The index of the first point after `from`, going by `step`, that lies apart from it.
std::optional<std::size_t> apart(const std::vector<Point>& points, std::size_t from, std::ptrdiff_t step) {
    for (auto i = std::ptrdiff_t(from) + step; i >= 0 && i < std::ptrdiff_t(points.size()); i += step) {
        if (direction(points[std::size_t(i)], points[from])) return std::size_t(i);
    }
    return std::nullopt;
}

}  // namespace

double LineEnd::reach() const {
    switch (kind) {
    case Kind::None: return 0;
    case Kind::Triangle:
    case Kind::Stealth: return std::hypot(length, width / 2);
    case Kind::Arrow: return std::hypot(length, width / 2) + 0.5;
    case Kind::Oval:
    case Kind::Diamond: return std::max(length, width) / 2;
    }
    return 0;
}

LineEnd read_line_end(xml::Node end) {
    static constexpr std::array<std::pair<std::string_view, Kind>, 5> kinds = {{
        {"triangle", Kind::Triangle},
        {"stealth", Kind::Stealth},
        {"arrow", Kind::Arrow},
        {"oval", Kind::Oval},
        {"diamond", Kind::Diamond},
    }};
    const std::optional<std::string_view> type = attr(end, "type");
    for (const auto& [name, kind] : kinds) {
        if (type == name) return {kind, size_of(attr(end, "w")), size_of(attr(end, "len"))};
    }
    return {};
}

bool is_open(const render::Path& path) {
    return path.points().size() >= 2 && std::ranges::find(path.verbs(), render::Verb::Close) == path.verbs().end();
}

EndedPath end_path(const render::Path& path, const LineEnd& head, const LineEnd& tail, double line_width) {
    const std::vector<render::Verb>& verbs = path.verbs();
    std::vector<Point> points = path.points();
    if (!is_open(path)) return {path, {}};
    std::vector<EndMark> marks;
    const std::size_t last = points.size() - 1;
    // Each end: its point, the point that gives its direction, and the control
    // point that turns with it when the path begins or ends in a curve.
    const auto end_at = [&](const LineEnd& end, std::size_t tip, std::ptrdiff_t step,
                            std::optional<std::size_t> control) {
        if (end.kind == Kind::None) return;
        const std::optional<std::size_t> before = apart(points, tip, step);
        if (!before) return;
        const Point u = *direction(points[*before], points[tip]);
        marks.push_back(mark(end, points[tip], u, line_width));
        const double span = std::hypot(points[tip].x - points[*before].x, points[tip].y - points[*before].y);
        const Point cut = u * std::min(cut_back(end) * line_width, span / 2);
        points[tip] = points[tip] - cut;
        if (control) points[*control] = points[*control] - cut;
    };
    end_at(head, 0, 1, verbs.size() > 1 && verbs[1] == render::Verb::Cubic ? std::optional<std::size_t>(1) : std::nullopt);
    end_at(tail, last, -1, verbs.back() == render::Verb::Cubic ? std::optional(last - 1) : std::nullopt);
    return {rebuilt(verbs, points), std::move(marks)};
}

}  // namespace brivane::interop::draw
