#pragma once
// Plays a scene onto a Cairo context.

#include <cairo.h>

#include "brivane-render/src/painter/picture_level.hpp"
#include "brivane-render/src/vector/scene.hpp"

namespace brivane::render {

// Composites the scene's ops over what the context's target of width × height
// px holds. Ops that cannot be drawn (bad numbers, singular matrices, out of
// Cairo's range, outside the target) are skipped and a clip that cannot be drawn
// hides everything until its pop, so no op can put the context in an error
// state. A pop without an open clip is ignored; clips left open are closed.
// Pictures are drawn from the level their size on the target needs, decoded as
// `decode` says when it is not held.
void rasterize(cairo_t* cr, const Scene& scene, double width, double height,
               PictureDecode decode = PictureDecode::now);

}  // namespace brivane::render
