/*
 * Pins down the matrix conventions by mapping points with known results, and the cases in which a
 * matrix counts as invertible.
 */
#include "brivane-render/src/vector/affine.hpp"

#include <cmath>
#include <limits>
#include <numbers>

#include <gtest/gtest.h>

namespace brivane::render {
namespace {

TEST(Affine, ProductAppliesTheRightFactorFirst) {
    const Affine m = Affine::translate(10, 20) * Affine::scale(2);
    // Scaling first gives (10, 10), and the translation then (20, 30).
    EXPECT_EQ(m.apply({5, 5}), (Point{20, 30}));
    const Affine n = Affine::scale(2) * Affine::translate(10, 20);
    // Here the translation comes first: (15, 25), doubled to (30, 50).
    EXPECT_EQ(n.apply({5, 5}), (Point{30, 50}));
}

TEST(Affine, RotationTurnsClockwiseOnAYDownScreenAboutItsCentre) {
    const Affine r = Affine::rotate_about(std::numbers::pi / 2, {10, 10});
    const Point p = r.apply({20, 10});  // right of the centre goes below it
    // The cosine of a rounded π/2 is not exactly 0, hence the tolerance.
    EXPECT_NEAR(p.x, 10, 1e-12);
    EXPECT_NEAR(p.y, 20, 1e-12);
    const Point c = r.apply({10, 10});
    EXPECT_NEAR(c.x, 10, 1e-12);
    EXPECT_NEAR(c.y, 10, 1e-12);
}

TEST(Affine, InvertibleOnlyWithAFiniteInverse) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case {
        Affine m;
        bool invertible;
    };
    // {1, 2, 2, 4} has the determinant 1 × 4 − 2 × 2 = 0. In the last case the inverse would have
    // to move by 1e300 / 1e-154 = 1e454, past the largest double.
    const Case cases[] = {
        {{}, true},
        {Affine::scale(1e-3), true},
        {Affine::scale(0), false},
        {{1, 2, 2, 4, 0, 0}, false},
        {{nan, 0, 0, 1, 0, 0}, false},
        {{1, 0, 0, 1, inf, 0}, false},
        {Affine::scale(1e-160), false},  // the determinant underflows
        {{1e-154, 0, 0, 1e-154, 1e300, 0}, false},  // the inverse translation overflows
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.m.is_invertible(), c.invertible) << c.m.a << " " << c.m.e;
    }
}

}  // namespace
}  // namespace brivane::render
