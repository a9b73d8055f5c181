#pragma once
// Draws an image op onto a Cairo context.

#include <cairo.h>

#include <memory>

#include "brivane-render/src/painter/picture_level.hpp"
#include "brivane-render/src/vector/scene.hpp"

namespace brivane::render {

// The level one pass of drawing took last, kept for the image draws right
// after it while they ask for the same image at the same size: a picture
// stacked a thousand times is decoded once, and no more than one level is
// held, none past the draws that use it.
class LastLevel {
public:
    explicit LastLevel(PictureDecode decode) : decode_(decode) {}

    // RenderImage::level_for, decoded as `decode` says.
    std::shared_ptr<const PictureLevel> of(const RenderImage& image, double across, double down);
    // Lets the level go: what is drawn next is not an image.
    void drop() { *this = LastLevel(decode_); }
    // The windows' drawing, which goes on while levels are decoded.
    bool in_background() const { return decode_ == PictureDecode::in_background; }

private:
    PictureDecode decode_;
    const RenderImage* image_ = nullptr;
    double across_ = 0;
    double down_ = 0;
    std::shared_ptr<const PictureLevel> level_;
};

// The image's rect (0, 0, width, height) under the op's matrix, painted from
// the level its size on the target needs (from `levels`), stretched over the
// rect, with padded edges and Cairo's good filter (an area average where it
// shrinks), at the op's alpha, over a target of width × height px. Ops outside
// the target or out of Cairo's range are skipped, like shapes. In the windows,
// a picture with nothing held yet while its preview is decoded fills the rect
// in a light neutral grey.
void draw_image(cairo_t* cr, const ImageOp& op, double width, double height, LastLevel& levels);

}  // namespace brivane::render
