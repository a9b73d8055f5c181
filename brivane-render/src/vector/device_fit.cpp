/*
 * Decides from a path's bounds in device pixels whether it is skipped, drawn as a box or drawn as
 * a path. fit_to_target bounds the transformed points, widens the bounds for a stroke and refuses
 * what misses the target. A fill that is_device_rect accepts is cut to the target; the coordinate
 * limit applies to the rest.
 */
#include "brivane-render/src/vector/device_fit.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace brivane::render {
namespace {

// Far below Cairo's 1/256 px: a rectangle off its axes by this much is drawn as one.
constexpr double axis_slack = 1.0 / 1024;

bool same(double a, double b) { return std::abs(a - b) <= axis_slack; }

// Four corners, each edge parallel to a device axis.
bool is_device_rect(const Path& path, const Affine& matrix) {
    const auto& verbs = path.verbs();
    constexpr std::array rect_verbs{Verb::Move, Verb::Line, Verb::Line, Verb::Line, Verb::Close};
    // Also ensures that the four points read below belong to these verbs.
    if (!std::equal(verbs.begin(), verbs.end(), rect_verbs.begin(), rect_verbs.end())) return false;
    std::array<Point, 4> q;
    for (std::size_t i = 0; i < 4; ++i) q[i] = matrix.apply(path.points()[i]);
    // The first edge may run along either axis, so quarter turns and mirrored rectangles pass too.
    return (same(q[0].y, q[1].y) && same(q[1].x, q[2].x) && same(q[2].y, q[3].y) && same(q[3].x, q[0].x)) ||
           (same(q[0].x, q[1].x) && same(q[1].y, q[2].y) && same(q[2].x, q[3].x) && same(q[3].y, q[0].y));
}

}  // namespace

DeviceFit fit_to_target(const Path& path, const Affine& matrix, double stroke_width, double width, double height) {
    DeviceFit fit;
    if (path.empty() || !matrix.is_invertible() || !(stroke_width >= 0) || !std::isfinite(stroke_width)) return fit;

    constexpr double inf = std::numeric_limits<double>::infinity();
    double x0 = inf, y0 = inf, x1 = -inf, y1 = -inf;
    // A cubic stays within the hull of its control points, so their bounds cover the curve.
    for (const Point& p : path.points()) {
        const Point q = matrix.apply(p);
        if (!std::isfinite(q.x) || !std::isfinite(q.y)) return fit;
        x0 = std::min(x0, q.x);
        y0 = std::min(y0, q.y);
        x1 = std::max(x1, q.x);
        y1 = std::max(y1, q.y);
    }
    if (stroke_width > 0) {
        // The matrix stretches no length by more than its Frobenius norm.
        const double stretch = std::sqrt(matrix.a * matrix.a + matrix.b * matrix.b + matrix.c * matrix.c +
                                         matrix.d * matrix.d);
        // An upper bound: width 10 under a uniform scale of 2 grows by about 14.1 where 10 would
        // do.
        const double grow = stroke_width / 2 * stretch;
        x0 -= grow;
        y0 -= grow;
        x1 += grow;
        y1 += grow;
    }
    if (!(x1 > 0 && y1 > 0 && x0 < width && y0 < height)) return fit;

    // Tested before the range limit, since cutting brings the box into range: -10000000 to
    // 10000000 on a 1280 px target becomes 0 to 1280.
    if (stroke_width == 0 && is_device_rect(path, matrix)) {
        fit = {DeviceFit::Kind::AsBox, std::max(x0, 0.0), std::max(y0, 0.0), std::min(x1, width),
               std::min(y1, height)};
        return fit;
    }
    // The farthest coordinate from zero on either side: bounds from -5000000 to 100 reach 5000000
    // and are skipped.
    const double reach = std::max({-x0, -y0, x1, y1});
    if (!(reach <= max_device_coordinate)) return fit;
    fit.kind = DeviceFit::Kind::AsPath;
    return fit;
}

}  // namespace brivane::render
