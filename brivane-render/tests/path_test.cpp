#include "brivane-render/src/vector/path.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include <gtest/gtest.h>

#include "brivane-render/src/painter/painter.hpp"

namespace brivane::render {
namespace {

constexpr double pi = std::numbers::pi;

Point cubic_at(Point p0, Point c1, Point c2, Point p1, double t) {
    const double u = 1 - t;
    const double k0 = u * u * u, k1 = 3 * u * u * t, k2 = 3 * u * t * t, k3 = t * t * t;
    return {k0 * p0.x + k1 * c1.x + k2 * c2.x + k3 * p1.x, k0 * p0.y + k1 * c1.y + k2 * c2.y + k3 * p1.y};
}

// The largest gap between the path's curves and the circle about `c` of radius `r`.
double worst_radial_error(const Path& path, Point c, double r) {
    double worst = 0;
    const auto& pts = path.points();
    std::size_t i = 0;
    Point current{};
    for (Verb v : path.verbs()) {
        if (v == Verb::Move || v == Verb::Line) {
            current = pts[i++];
        } else if (v == Verb::Cubic) {
            for (int s = 0; s <= 64; ++s) {
                const Point p = cubic_at(current, pts[i], pts[i + 1], pts[i + 2], s / 64.0);
                worst = std::max(worst, std::abs(std::hypot(p.x - c.x, p.y - c.y) - r));
            }
            current = pts[i + 2];
            i += 3;
        }
    }
    return worst;
}

void expect_bounds(const Path& path, Rect expected) {
    const auto b = path.bounds();
    ASSERT_TRUE(b.has_value());
    EXPECT_NEAR(b->x, expected.x, 1e-9);
    EXPECT_NEAR(b->y, expected.y, 1e-9);
    EXPECT_NEAR(b->w, expected.w, 1e-9);
    EXPECT_NEAR(b->h, expected.h, 1e-9);
}

TEST(PathRoundedRect, NormalisesAndClampsTheRadius) {
    struct Case {
        Rect rect;
        double radius;
        Rect bounds;
        Point first;
    };
    const Case cases[] = {
        {{0, 0, 100, 40}, 0, {0, 0, 100, 40}, {0, 0}},
        {{0, 0, 100, 40}, 8, {0, 0, 100, 40}, {8, 0}},
        {{0, 0, 100, 40}, -8, {0, 0, 100, 40}, {8, 0}},
        {{0, 0, 100, 40}, 500, {0, 0, 100, 40}, {20, 0}},  // a stadium
        {{10, 10, -10, -5}, 0, {0, 5, 10, 5}, {0, 5}},
    };
    for (const Case& c : cases) {
        const Path path = Path::rounded_rect(c.rect, c.radius);
        expect_bounds(path, c.bounds);
        EXPECT_EQ(path.points().front(), c.first) << c.radius;
        EXPECT_EQ(path.verbs().back(), Verb::Close);
    }
    EXPECT_EQ(Path::rounded_rect({0, 0, 100, 40}, 500), Path::rounded_rect({0, 0, 100, 40}, 20));
}

TEST(PathEllipse, StaysWithinTheToleranceAtSlideSizes) {
    for (double r : {1.0, 50.0, 370.0, 1e5, 1e7}) {
        const Path path = Path::ellipse({-r, -r, 2 * r, 2 * r});
        EXPECT_LE(worst_radial_error(path, {0, 0}, r), Path::tolerance) << r;
        expect_bounds(path, {-r, -r, 2 * r, 2 * r});
    }
}

TEST(PathEllipse, ZeroRadiusStaysFinite) {
    const Path path = Path::ellipse({5, 5, 0, 10});
    EXPECT_TRUE(path.is_finite());
    expect_bounds(path, {5, 5, 0, 10});
}

TEST(PathRingSlice, ArcsRunOutThenBack) {
    const Path pie = Path::ring_slice({10, 10}, 8, 0, -pi / 2, pi / 2);
    EXPECT_EQ(pie.points().front(), (Point{10 + 8 * std::cos(-pi / 2), 10 + 8 * std::sin(-pi / 2)}));
    // The pie closes through its centre.
    EXPECT_EQ(pie.points().back(), (Point{10, 10}));
    expect_bounds(pie, {10, 2, 8, 8});

    const Path ring = Path::ring_slice({0, 0}, 1e5, 0.5, 0, 2 * pi);
    EXPECT_LE(worst_radial_error(Path::ring_slice({0, 0}, 1e5, 0, 0, 2 * pi), {0, 0}, 1e5), Path::tolerance);
    const Point last = ring.points().back();
    EXPECT_NEAR(last.x, 5e4, 1e-6);
    EXPECT_NEAR(last.y, 0, 1e-6);
}

TEST(PathRingSlice, BoundsTheWorkForAbsurdInput) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_LE(Path::ring_slice({0, 0}, 1e300, 0, 0, 1e12).verbs().size(), 1100u);
    EXPECT_FALSE(Path::ring_slice({0, 0}, 10, 0, 0, nan).is_finite());
}

TEST(PolygonPath, ClosesWhatItIsGiven) {
    EXPECT_TRUE(polygon_path({}).empty());
    const Point pts[] = {{0, 0}, {10, 0}, {5, 8}};
    const Path path = polygon_path(pts);
    EXPECT_EQ(path.verbs(), (std::vector{Verb::Move, Verb::Line, Verb::Line, Verb::Close}));
    EXPECT_EQ(path.points(), (std::vector<Point>{{0, 0}, {10, 0}, {5, 8}}));
    EXPECT_EQ(Path::polyline(pts).verbs(), (std::vector{Verb::Move, Verb::Line, Verb::Line}));
}

}  // namespace
}  // namespace brivane::render
