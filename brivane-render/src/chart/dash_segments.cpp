/*
 * Walks the line one pair of points at a time, stepping a distance t along each stretch's unit
 * direction and carrying nothing over to the next.
 */
#include "brivane-render/src/chart/dash_segments.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace brivane::render {
namespace {

constexpr double min_length = std::numeric_limits<double>::epsilon();
constexpr double max_pieces = 100000;

}  // namespace

std::vector<Segment> dash_segments(std::span<const Point> points, double dash, double gap) {
    std::vector<Segment> segments;
    const bool advances = dash > 0 && gap >= 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Point p = points[i - 1];
        const Point q = points[i];
        const double length = std::hypot(q.x - p.x, q.y - p.y);
        // Written negated so that a NaN length is skipped as well.
        if (!(length > min_length)) continue;
        // Testing advances first keeps a zero dash + gap out of the division.
        if (!advances || length / (dash + gap) > max_pieces) {
            segments.push_back({p.x, p.y, q.x, q.y});
            continue;
        }
        const double ux = (q.x - p.x) / length;
        const double uy = (q.y - p.y) / length;
        double t = 0;
        // Length 10, dash 4 and gap 2 give pieces 0 to 4 and 6 to 10; t then reaches 12 and ends
        // the loop.
        do {
            const double end = std::min(t + dash, length);
            segments.push_back({p.x + ux * t, p.y + uy * t, p.x + ux * end, p.y + uy * end});
            t = end + gap;
        } while (length > t);
    }
    return segments;
}

}  // namespace brivane::render
