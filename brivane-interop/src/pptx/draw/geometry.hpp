#pragma once
// A DrawingML geometry, custom (custGeom) or preset, and the outlines it traces
// for a shape of a given size: its adjustments and guides computed, then each
// path's moves, lines, elliptic arcs and Bézier curves in the shape's space.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "brivane-interop/src/pptx/xml/node.hpp"
#include "brivane-render/src/vector/path.hpp"

namespace brivane::interop::draw {

// How a path is filled: not at all, with the shape's fill, or with it lightened
// or darkened (the shades of a folded corner or a can's lid).
enum class PathFill : std::uint8_t { None, Normal, Lighten, LightenLess, Darken, DarkenLess };

// One step of a path, its arguments as written: guide names or numbers. A move
// or a line takes a point (x y), an arc its radii and its start and sweep angles
// (wR hR stAng swAng), a quadratic curve two points, a cubic one three.
struct PathStep {
    enum class Verb : std::uint8_t { Move, Line, Arc, Quad, Cubic, Close };

    Verb verb = Verb::Move;
    std::vector<std::string> arguments;
};

struct PathDefinition {
    // The path's own coordinate space, stretched over the shape; the shape's
    // own when absent.
    std::optional<double> w;
    std::optional<double> h;
    PathFill fill = PathFill::Normal;
    bool stroke = true;
    std::vector<PathStep> steps;
};

struct Geometry {
    // Adjustments (avLst) and guides (gdLst): a name and its formula, in order.
    std::vector<std::pair<std::string, std::string>> adjustments;
    std::vector<std::pair<std::string, std::string>> guides;
    std::vector<PathDefinition> paths;
};

// The geometry a custGeom element (or any element holding an avLst, a gdLst and
// a pathLst) defines.
Geometry read_geometry(xml::Node geometry);

// One traced path: its outline in the shape's space (x right, y down, from its
// top-left corner), how it is filled and whether it is stroked.
struct TracedPath {
    render::Path outline;
    PathFill fill = PathFill::Normal;
    bool stroke = true;
};

// The paths of `geometry` for a shape w × h, its adjustments overridden by the
// gd children of `adjustments` (a prstGeom's or custGeom's avLst) of the same
// name. Arcs are elliptic, their angles the format's visual angles, clockwise
// from the x axis. Paths without a step are left out.
std::vector<TracedPath> trace(const Geometry& geometry, xml::Node adjustments, double w, double h);

}  // namespace brivane::interop::draw
