#pragma once
// Rectangle arithmetic the widgets share.

#include "brivane-core/src/plane.hpp"

namespace brivane::ui {

constexpr Rect moved_down(const Rect& r, double dy) { return {r.x, r.y + dy, r.w, r.h}; }

// The rect with every side moved out by d.
constexpr Rect grown(const Rect& r, double d) { return {r.x - d, r.y - d, r.w + 2 * d, r.h + 2 * d}; }

// A square of the given side centred in r.
constexpr Rect centred_square(const Rect& r, double side) {
    return {r.x + (r.w - side) / 2, r.y + (r.h - side) / 2, side, side};
}

// Whether the point lies in r, edges included: the hit test of every panel.
constexpr bool contains(const Rect& r, Point p) {
    return p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h;
}

}  // namespace brivane::ui
