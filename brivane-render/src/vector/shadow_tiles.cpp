/*
 * Splits a shadow's coverage mask into a middle band, where each row has one value, and the masks
 * on either side, then paints the three parts so that they meet without overlap. Cutting needs
 * only the mask; drawing happens in device pixels and leaves the context's saved state as it was.
 */
#include "brivane-render/src/vector/shadow_tiles.hpp"

#include <algorithm>
#include <cstring>

namespace brivane::render {
namespace {

bool same_column(const AlphaMask& mask, int a, int b) {
    for (int y = 0; y < mask.height; ++y) {
        if (mask.row(y)[a] != mask.row(y)[b]) return false;
    }
    return true;
}

AlphaMask columns(const AlphaMask& mask, int begin, int end) {
    AlphaMask part = AlphaMask::make(end - begin, mask.height);
    if (part.empty()) return part;
    for (int y = 0; y < mask.height; ++y) std::memcpy(part.row(y), mask.row(y) + begin, std::size_t(end - begin));
    return part;
}

void paint_mask(cairo_t* cr, const AlphaMask& mask, int x, int y) {
    if (mask.empty()) return;
    SurfacePtr surface = a8_surface(mask);
    if (surface) cairo_mask_surface(cr, surface.get(), x, y);
}

}  // namespace

ShadowTiles tiles_from_mask(const AlphaMask& mask) {
    ShadowTiles tiles;
    tiles.width = mask.width;
    tiles.height = mask.height;
    // The search grows outward from the middle column: at width 7 it starts at 3, and if only
    // columns 2 and 4 match it, the plateau is [2, 5). A mask of width 0 keeps an empty plateau.
    const int middle = mask.width / 2;
    int begin = middle, end = middle;
    if (mask.width > 0) {
        end = middle + 1;
        while (begin > 0 && same_column(mask, begin - 1, middle)) --begin;
        while (end < mask.width && same_column(mask, end, middle)) ++end;
        tiles.rows.resize(std::size_t(mask.height));
        for (int y = 0; y < mask.height; ++y) tiles.rows[std::size_t(y)] = mask.row(y)[middle];
    }
    tiles.plateau_begin = begin;
    tiles.plateau_end = end;
    tiles.left = columns(mask, 0, begin);
    tiles.right = columns(mask, end, mask.width);
    return tiles;
}

void draw_shadow_tiles(cairo_t* cr, const ShadowTiles& tiles, int x, int y, Color c) {
    x += tiles.x;
    y += tiles.y;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    // Cairo's save and restore leave the current path out, so a leftover outline would join the
    // first fill.
    cairo_new_path(cr);
    // One fill per coverage value, of every run of rows that has it.
    const int plateau = tiles.plateau_end - tiles.plateau_begin;
    if (plateau > 0) {
        struct Run {
            std::uint8_t value;
            int first;
            int count;
        };
        std::vector<Run> runs;
        for (int row = 0; row < tiles.height;) {
            const std::uint8_t v = tiles.rows[std::size_t(row)];
            int end = row + 1;
            while (end < tiles.height && tiles.rows[std::size_t(end)] == v) ++end;
            if (v != 0) runs.push_back({v, row, end - row});
            row = end;
        }
        // Sorting puts equal values side by side: rows 20, 128, 20 give two runs of 20 that share
        // one fill.
        std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.value < b.value; });
        for (std::size_t i = 0; i < runs.size(); ++i) {
            const Run& run = runs[i];
            cairo_rectangle(cr, x + tiles.plateau_begin, y + run.first, plateau, run.count);
            // Keeps collecting rectangles in the path until the last run of this value.
            if (i + 1 < runs.size() && runs[i + 1].value == run.value) continue;
            cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, c.a / 255.0 * (run.value / 255.0));
            cairo_fill(cr);
        }
    }
    // The plateau fills left a source scaled by their coverage; the side masks bring their own, so
    // the full alpha is set again.
    cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, c.a / 255.0);
    paint_mask(cr, tiles.left, x, y);
    paint_mask(cr, tiles.right, x + tiles.plateau_end, y);
    cairo_restore(cr);
}

}  // namespace brivane::render
