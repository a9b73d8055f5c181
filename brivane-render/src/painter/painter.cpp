/*
 * Turns a list of points into a closed path, leaving an empty one unclosed.
 */
#include "brivane-render/src/painter/painter.hpp"

namespace brivane::render {

Path polygon_path(std::span<const Point> points) {
    Path path = Path::polyline(points);
    if (!path.empty()) path.close();
    return path;
}

}  // namespace brivane::render
