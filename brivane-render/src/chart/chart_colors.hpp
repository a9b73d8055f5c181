#pragma once
// The colours a chart paints with: the series palette and the fixed colours of
// its text and lines. Each is faded by the element's opacity before use.

#include <cstddef>

#include "brivane-core/src/chart/serie.hpp"
#include "brivane-core/src/color.hpp"

namespace brivane::render {

// Tick, category and value labels, axis titles, legend labels.
inline constexpr Color chart_text_color{0x52, 0x52, 0x52, 0xFF};
inline constexpr Color grid_color{0xE2, 0xE1, 0xDD, 0xFF};
inline constexpr Color axis_color{0xB9, 0xB8, 0xB4, 0xFF};
// Grid and axis lines.
inline constexpr double chart_line_width = 1;

// Entry i mod 8 of the palette, for series without a colour of their own.
Color palette_color(std::size_t i);

// The series' own colour, else the palette's for its index; no opacity applied.
Color series_base_color(const chart::Serie& serie, std::size_t index);

// The colour the series' marks are painted in: its base colour faded once by
// the element's opacity times the series' own.
Color series_color(const chart::Serie& serie, std::size_t index, float opacity);

}  // namespace brivane::render
