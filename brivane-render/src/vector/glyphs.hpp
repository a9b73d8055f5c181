#pragma once
// Draws glyph-run ops with Cairo's FreeType backend, from the run's own font
// bytes.

#include <cairo.h>

#include "brivane-render/src/vector/scene.hpp"

namespace brivane::render {

// Draws the run onto the context's target of width × height px. Glyphs that
// fall outside the target or out of Cairo's coordinate range are left out, and
// a font that cannot be opened draws nothing, so the context never enters an
// error state. Colour layers (COLR with CPAL, palette 0) and colour bitmaps are
// drawn; other colour formats show their plain outline.
void draw_glyph_run(cairo_t* cr, const GlyphRunOp& op, double width, double height);

}  // namespace brivane::render
