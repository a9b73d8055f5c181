/*
 * Converts an element's frame into the one written for a shape, a line or a text, as pure
 * calculations on the frame passed in.
 */
#include "brivane-interop/src/pptx/write/frames.hpp"

#include <algorithm>
#include <cmath>

#include "brivane-core/src/frame_turn.hpp"

namespace brivane::interop::write {

ReaderFrame positive_frame(const model::Transform& frame, Flips mirrored) {
    // With x 100 and w -40 the box starts at 60 and is 40 wide; the centre is 80 both ways, so the
    // rotation still turns about the same point.
    const model::Transform positive{.x = std::min(frame.x, frame.x + frame.w),
                                    .y = std::min(frame.y, frame.y + frame.h),
                                    .w = std::abs(frame.w),
                                    .h = std::abs(frame.h),
                                    .rotation = frame.rotation};
    return {positive, {.h = mirrored.h && frame.w < 0, .v = mirrored.v && frame.h < 0}};
}

model::Transform line_frame(const model::Transform& frame) {
    return {.x = std::min(frame.x, frame.x + frame.w),
            .y = frame.y + frame.h / 2,
            .w = std::abs(frame.w),
            .h = 0,
            .rotation = frame.rotation};
}

model::Transform top_left_frame(const model::Transform& frame, double width) {
    const double height = frame.h > 0 ? frame.h : 0.0;
    if (width == frame.w && height == frame.h) return frame;
    // The written frame's centre sits, along the element's turned axes, half the
    // difference in size away from the element's centre.
    const Point centre = FrameTurn::of(frame).place({(width - frame.w) / 2, (height - frame.h) / 2});
    // Unturned, x 10 and w 100 written 120 wide puts the centre at 70, and 70 - 60 brings the left
    // edge back to 10.
    return {.x = centre.x - width / 2, .y = centre.y - height / 2, .w = width, .h = height,
            .rotation = frame.rotation};
}

}  // namespace brivane::interop::write
