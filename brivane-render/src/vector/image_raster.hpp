#pragma once
// Draws an image op onto a Cairo context.

#include <cairo.h>

#include "brivane-render/src/painter/picture_level.hpp"
#include "brivane-render/src/vector/scene.hpp"

namespace brivane::render {

// The image's rect (0, 0, width, height) under the op's matrix, painted from
// the level its size on the target needs (RenderImage::level_for, decoded as
// `decode` says), stretched over the rect, with padded edges and Cairo's
// good filter (an area average where it shrinks), at the op's alpha, over a
// target of width × height px. Ops outside the target or out of Cairo's range
// are skipped, like shapes.
void draw_image(cairo_t* cr, const ImageOp& op, double width, double height, PictureDecode decode);

}  // namespace brivane::render
