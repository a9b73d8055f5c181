#pragma once
// The frames a reader is given so that it draws what the editor draws. A reader
// draws a preset over a box of positive sides, turned about the box's centre; the
// editor normalises a frame of negative sides, draws a line along the frame's
// centre line and lays text out from the frame's top-left corner.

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

// A text's frame `width` wide and as high as the frame (0 when it is negative),
// placed so that the reader, turning it about its own centre, puts its top-left
// corner where the editor's turn about the element's centre puts the element's:
// the text, laid out from that corner, lands in the same place. The frame itself
// when its sides are `width` and its height already.
model::Transform top_left_frame(const model::Transform& frame, double width);

}  // namespace brivane::interop::write
