#pragma once
// A shadow in whole device pixels, cut for speed: Cairo fills solid rows
// about three times faster than it composites a mask, and down the middle of
// a shadow every column is the same.

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "brivane-core/src/color.hpp"
#include "brivane-render/src/vector/alpha_mask.hpp"

namespace brivane::render {

// width × height coverage values. The columns [plateau_begin, plateau_end)
// all hold `rows` (one value a row); the columns left and right of them are
// masks.
struct ShadowTiles {
    int x = 0;  // where the top-left pixel goes, from the point the tiles are drawn at
    int y = 0;
    int width = 0;
    int height = 0;
    int plateau_begin = 0;
    int plateau_end = 0;
    std::vector<std::uint8_t> rows;
    AlphaMask left;
    AlphaMask right;

    std::size_t bytes() const { return rows.size() + left.alpha.size() + right.alpha.size(); }
};

// Cuts a full mask: the plateau is the widest run of columns about the middle
// that equal the middle column.
ShadowTiles tiles_from_mask(const AlphaMask& mask);

// The colour through the coverage, the tiles placed from device pixel (x, y);
// the context's clip applies.
void draw_shadow_tiles(cairo_t* cr, const ShadowTiles& tiles, int x, int y, Color color);

}  // namespace brivane::render
