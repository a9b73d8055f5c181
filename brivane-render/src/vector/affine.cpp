/*
 * Builds rotations about a point, inverts affine matrices and tests whether the inverse is usable.
 * inverse() divides by the determinant unchecked; is_invertible() tests that determinant before
 * calling it.
 */
#include "brivane-render/src/vector/affine.hpp"

#include <cmath>
#include <initializer_list>

namespace brivane::render {

Affine Affine::rotate_about(double radians, Point centre) {
    return turning({centre, std::sin(radians), std::cos(radians)});
}

Affine Affine::turning(const FrameTurn& turn) {
    const auto [centre, sin, cos] = turn;
    // The translation is the centre minus its rotated self, so the centre stays put: sin 1, cos 0
    // about (1, 0) gives e = 1, f = -1.
    return {cos,
            sin,
            -sin,
            cos,
            centre.x - cos * centre.x + sin * centre.y,
            centre.y - sin * centre.x - cos * centre.y};
}

Affine Affine::inverse() const {
    const double inv = 1 / (a * d - b * c);
    return {d * inv, -b * inv, -c * inv, a * inv, (c * f - d * e) * inv, (b * e - a * f) * inv};
}

bool Affine::is_invertible() const {
    for (double v : {a, b, c, d, e, f}) {
        if (!std::isfinite(v)) return false;
    }
    const double det = a * d - b * c;
    // Finite entries can still overflow here: scale(1e200) has an infinite determinant.
    if (det == 0 || !std::isfinite(det)) return false;
    // A tiny determinant, or a large translation, can still overflow the inverse.
    const Affine inv = inverse();
    for (double v : {inv.a, inv.b, inv.c, inv.d, inv.e, inv.f}) {
        if (!std::isfinite(v)) return false;
    }
    return true;
}

}  // namespace brivane::render
