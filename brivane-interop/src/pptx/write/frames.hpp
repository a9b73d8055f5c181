#pragma once
// The frames a reader is given so that it draws what the editor draws. A reader
// draws a preset over a box of positive sides, turned about the box's centre; the
// editor normalises a frame of negative sides and draws a line along the frame's
// centre line.

#include "brivane-core/src/model/element.hpp"

namespace brivane::interop::write {

// Which axes a reader mirrors the preset along (flipH, flipV).
struct Flips {
    bool h = false;
    bool v = false;

    bool operator==(const Flips&) const = default;
};

struct ReaderFrame {
    model::Transform frame;
    Flips flips;

    bool operator==(const ReaderFrame&) const = default;
};

// A shape's frame with its sides made positive: the box the editor fills, the
// same centre and rotation. A negative side mirrors the shape's outline along
// that axis; `mirrored` says along which axes that changes its picture, and only
// those are flipped.
ReaderFrame positive_frame(const model::Transform& frame, Flips mirrored);

// A line's frame: of zero height through the frame's horizontal centre line,
// from its left end to its right, with the same centre and rotation, so that the
// reader's diagonal of the box is the editor's segment.
model::Transform line_frame(const model::Transform& frame);

}  // namespace brivane::interop::write
