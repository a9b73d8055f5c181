#pragma once
// 2-D affine matrices: (x, y) maps to (a·x + c·y + e, b·x + d·y + f).

#include "brivane-core/src/frame_turn.hpp"
#include "brivane-core/src/plane.hpp"

namespace brivane::render {

struct Affine {
    double a = 1;
    double b = 0;
    double c = 0;
    double d = 1;
    double e = 0;
    double f = 0;

    static Affine translate(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Affine scale(double s) { return {s, 0, 0, s, 0, 0}; }
    static Affine scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Rotation by `radians` about `centre`; with y downwards a positive angle
    // turns clockwise on the screen.
    static Affine rotate_about(double radians, Point centre);
    // The matrix that maps every point as turn.turn does.
    static Affine turning(const FrameTurn& turn);

    // The matrix that applies `rhs` first, then this one.
    Affine operator*(const Affine& rhs) const {
        return {a * rhs.a + c * rhs.b,     b * rhs.a + d * rhs.b,     a * rhs.c + c * rhs.d,
                b * rhs.c + d * rhs.d,     a * rhs.e + c * rhs.f + e, b * rhs.e + d * rhs.f + f};
    }

    Point apply(Point p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }

    // All six numbers finite and an inverse that is finite too: what a
    // rasteriser can draw under without falling into an error state.
    bool is_invertible() const;
    // The matrix that undoes this one; meaningful only when is_invertible().
    Affine inverse() const;

    bool operator==(const Affine&) const = default;
};

}  // namespace brivane::render
