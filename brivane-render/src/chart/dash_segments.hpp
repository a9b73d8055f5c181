#pragma once
// Dashed and dotted lines cut into the straight pieces that are drawn.

#include <span>
#include <vector>

#include "brivane-core/src/plane.hpp"

namespace brivane::render {

// One straight piece of a line, from (x0, y0) to (x1, y1).
struct Segment {
    double x0 = 0;
    double y0 = 0;
    double x1 = 0;
    double y1 = 0;

    bool operator==(const Segment&) const = default;
};

// The pieces of the line through the points: along each stretch between two
// consecutive points, a piece `dash` long, then a gap, and so on; the last piece
// of a stretch may be shorter, and the pattern starts again at every point.
// Stretches of no length give nothing. A stretch that would need more than
// 100000 pieces (or a pattern that would never advance: a dash not above 0, a
// negative gap) is one piece, so that a huge frame cannot stall the paint.
std::vector<Segment> dash_segments(std::span<const Point> points, double dash, double gap);

}  // namespace brivane::render
