#pragma once
// An element's frame turns by its rotation about its own centre. Hit testing,
// handles, slide painting and the painter's matrices all place points through
// this one turn.

#include "brivane-core/src/model/element.hpp"
#include "brivane-core/src/plane.hpp"

namespace brivane {

// A frame's centre with the sine and cosine of its rotation, worked out once.
struct FrameTurn {
    Point centre;
    double sin = 0;
    double cos = 1;

    static FrameTurn of(const model::Transform& frame);

    // An offset from the centre along the frame's own axes, turned and placed on
    // the plane.
    Point place(Point offset) const {
        return {centre.x + offset.x * cos - offset.y * sin, centre.y + offset.x * sin + offset.y * cos};
    }
    // A point of the plane turned about the centre.
    Point turn(Point p) const { return place({p.x - centre.x, p.y - centre.y}); }
    // A point of the plane in the coordinates of the frame (w × h) turning
    // about this centre: origin at its unturned top-left corner, axes along
    // its sides.
    Point local(Point p, double w, double h) const {
        const double dx = p.x - centre.x;
        const double dy = p.y - centre.y;
        return {w / 2 + dx * cos + dy * sin, h / 2 - dx * sin + dy * cos};
    }
};

// `p` turned by the frame's rotation about the frame's centre; exactly `p` when the
// frame is not turned.
Point turned(Point p, const model::Transform& frame);

// FrameTurn::local for the frame.
Point to_frame(Point p, const model::Transform& frame);

}  // namespace brivane
