#include "brivane-interop/src/pptx/write/frames.hpp"

#include <algorithm>
#include <cmath>

namespace brivane::interop::write {

ReaderFrame positive_frame(const model::Transform& frame, Flips mirrored) {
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

}  // namespace brivane::interop::write
