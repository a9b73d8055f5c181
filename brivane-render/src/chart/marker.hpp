#pragma once
// The round marker of a line's point or of a scatter point.

#include "brivane-render/src/chart/chart_paint.hpp"

namespace brivane::render {

// A disc `size` across centred on the point. One whose box is not finite (a
// size or a position beyond range) is left out: the painter would draw nothing.
void paint_marker(const ChartPaint& paint, Point centre, double size, ColorWord color);

}  // namespace brivane::render
