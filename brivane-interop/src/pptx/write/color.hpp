#pragma once
// Colours as DrawingML writes them: the red, green and blue channels in `val`, the
// alpha, combined with an element's opacity, as a child in thousandths of a percent.

#include <string>

#include "brivane-core/src/color.hpp"
#include "brivane-interop/src/pptx/xml/writer.hpp"

namespace brivane::interop::write {

// Six upper-case hexadecimal digits, two per channel: {15, 98, 254, 128} gives "0F62FE".
std::string hex_rgb(Color color);

// An opacity as the export applies it: clamped to [0, 1], NaN counting as 0, as
// Color::with_opacity has it.
float unit_opacity(float opacity);

// `a:srgbClr` with `val` = hex_rgb(color). The alpha a = alpha ÷ 255 × opacity is
// computed in 32-bit floats (the opacity clamped to [0, 1], NaN counting as 0, as
// Color::with_opacity has it); only when a < 1 does it hold an `a:alpha` with
// `val` = round(a × 100000): alpha 128 gives 50196, alpha 255 at opacity 0.5 50000.
void srgb_clr(xml::Writer& w, Color color, float opacity);

// `a:solidFill` holding srgb_clr(color, opacity).
void solid_fill(xml::Writer& w, Color color, float opacity);

}  // namespace brivane::interop::write
