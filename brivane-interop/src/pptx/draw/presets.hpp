#pragma once
// The geometries of the preset shapes the import draws itself: those the deck
// has no kind for that real files use most (diamonds, polygons, chevrons,
// parallelograms, crosses, rings, stars, rounded and snipped rectangles,
// callouts, block arrows…), the bent and curved connectors, and the deck's own
// kinds, for when a fill the deck cannot hold or a line's heads make them a
// picture. Written as the format defines them, with their adjustments.

#include <optional>
#include <string_view>

#include "brivane-interop/src/pptx/draw/geometry.hpp"

namespace brivane::interop::draw {

// The geometry of the preset `name` ("hexagon", "wedgeRectCallout"); null for
// a preset this table lacks.
const Geometry* preset_geometry(std::string_view name);

// The default of the preset `name`'s adjustment `adjustment` ("adj", "hf"); none
// for a preset this table lacks or an adjustment it does not have.
std::optional<double> preset_default(std::string_view name, std::string_view adjustment);

}  // namespace brivane::interop::draw
