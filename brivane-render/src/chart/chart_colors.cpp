/*
 * Resolves a series' colour in two stages: an unfaded base, which legend entries also use, then
 * the faded colour for marks.
 */
#include "brivane-render/src/chart/chart_colors.hpp"

#include <array>

namespace brivane::render {
namespace {

constexpr std::array<Color, 8> palette{{
    {0x0F, 0x62, 0xFE, 0xFF},
    {0x11, 0x92, 0x8A, 0xFF},
    {0xD1, 0x27, 0x71, 0xFF},
    {0xF1, 0x8F, 0x01, 0xFF},
    {0x6F, 0x42, 0xC1, 0xFF},
    {0x19, 0x80, 0x38, 0xFF},
    {0xDA, 0x1E, 0x28, 0xFF},
    {0x52, 0x52, 0x52, 0xFF},
}};

}  // namespace

// The modulo keeps every index inside the table: index 9 gives entry 1.
Color palette_color(std::size_t i) { return palette[i % palette.size()]; }

Color series_base_color(const chart::Serie& serie, std::size_t index) {
    return serie.color.value_or(palette_color(index));
}

// Element opacity 0.5 and series opacity 0.5 reach with_opacity as 0.25.
Color series_color(const chart::Serie& serie, std::size_t index, float opacity) {
    return series_base_color(serie, index).with_opacity(opacity * serie.opacity);
}

}  // namespace brivane::render
