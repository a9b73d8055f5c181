/*
 * Works out a frame's centre and the sine and cosine of its rotation in degrees, then uses them to
 * turn points or express them in the frame's coordinates.
 */
#include "brivane-core/src/frame_turn.hpp"

#include <cmath>

namespace brivane {

FrameTurn FrameTurn::of(const model::Transform& frame) {
    const double angle = frame.rotation * radians_per_degree;
    return {{frame.x + frame.w / 2, frame.y + frame.h / 2}, std::sin(angle), std::cos(angle)};
}

Point turned(Point p, const model::Transform& frame) {
    // Going through the centre and back could round the coordinates, so an unturned frame returns
    // early.
    if (frame.rotation == 0) return p;
    return FrameTurn::of(frame).turn(p);
}

Point to_frame(Point p, const model::Transform& frame) {
    return FrameTurn::of(frame).local(p, frame.w, frame.h);
}

}  // namespace brivane
