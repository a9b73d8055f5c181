#pragma once
// Which of the deck's shape kinds a DrawingML preset geometry becomes.

#include <optional>
#include <string_view>

#include "brivane-core/src/model/element.hpp"
#include "brivane-interop/src/pptx/xml/node.hpp"

namespace brivane::interop::read {

// The kind of the preset named `prst`: "rect" and "roundRect" a rectangle,
// "ellipse" an ellipse, "triangle" a triangle, "leftArrow" and "rightArrow" an
// arrow, "line" and "straightConnector1" a line, any name beginning "star" a star,
// and the bent and curved connectors a line (bent_or_curved says so). None for any
// other preset, which imports as a rectangle with a warning.
std::optional<model::ShapeKind::Tag> preset_kind(std::string_view prst);

// Whether `prst` is a bent or curved connector: drawn along its preset's path
// when the import knows it, else the straight line between its ends.
bool bent_or_curved(std::string_view prst);

// The "adj" adjustment of a roundRect's prstGeom, in 1/100000 of the shorter side:
// the first gd of its avLst named "adj" decides, when its formula is "val " and a
// decimal (white space around it allowed); 16667, the preset's own default, in
// every other case. Any value is taken as it is, even past half the side.
double round_rect_adjustment(xml::Node preset_geometry);

}  // namespace brivane::interop::read
