#pragma once
// Where the strip's rows are, from what the last paint laid out: shared by the
// painting and the pointer functions so that both see the same rows.

#include <cstddef>
#include <optional>

#include "brivane-core/src/plane.hpp"
#include "brivane-panels/src/navigator/navigator.hpp"
#include "brivane-ui/src/widgets/scroll.hpp"

namespace brivane::panels::navigator {

// tile_height + row_pitch × count, in pixels at the scale.
double content_height(std::size_t count, double scale);

// The cell of a thumbnail in row slot `slot` (may be outside the slides).
Rect cell_at(const LaidOut& laid_out, double slot);

// The "+" tile, one pitch below the last row's start.
Rect tile_of(const LaidOut& laid_out);

// The first slide whose band (thumbnail and number band, edges included) in the
// thumbnail column holds the point.
std::optional<std::size_t> band_at(const LaidOut& laid_out, Point point);

// Rows whose band meets the area: [first, end).
struct Rows {
    std::size_t first = 0;
    std::size_t end = 0;
};
Rows visible_rows(const LaidOut& laid_out);

// The row the dragged thumbnail's top is nearest to, halves away from zero,
// within the slides. Needs at least one slide.
std::size_t drop_row(const LaidOut& laid_out, const Drag& drag);

}  // namespace brivane::panels::navigator
