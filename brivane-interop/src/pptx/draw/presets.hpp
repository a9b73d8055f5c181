#pragma once
// The geometries of the preset shapes the import draws itself: those the deck
// has no kind for that real files use most (diamonds, polygons, chevrons,
// parallelograms, crosses, rings, rounded and snipped rectangles, callouts,
// block arrows…), the bent and curved connectors, and the deck's own kinds,
// for when a fill the deck cannot hold or a line's heads make them a picture. Written as the format defines them, with their
// adjustments.

#include <string_view>

#include "brivane-interop/src/pptx/draw/geometry.hpp"

namespace brivane::interop::draw {

// The geometry of the preset `name` ("hexagon", "wedgeRectCallout"); null for
// a preset this table lacks.
const Geometry* preset_geometry(std::string_view name);

}  // namespace brivane::interop::draw
