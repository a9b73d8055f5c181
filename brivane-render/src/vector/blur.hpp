#pragma once
// Draws blurred rounded rectangles (drop shadows) onto a Cairo context.

#include <cairo.h>

#include "brivane-render/src/vector/blur_mask_cache.hpp"
#include "brivane-render/src/vector/scene.hpp"

namespace brivane::render {

// The op's shadow over a target of width × height px, drawn only where it
// reaches the target. Sharp corners get the exact Gaussian blur of a box;
// rounded ones a mask rasterised, blurred and kept in `cache`.
void draw_blurred_rect(cairo_t* cr, const BlurOp& op, double width, double height, BlurMaskCache& cache);

}  // namespace brivane::render
