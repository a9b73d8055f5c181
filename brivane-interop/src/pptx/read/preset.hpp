#pragma once
// Which of the deck's shape kinds a DrawingML preset geometry becomes, and the
// frame that kind is drawn in to show what the preset showed.

#include <optional>
#include <string_view>

#include "brivane-core/src/model/element.hpp"
#include "brivane-interop/src/pptx/xml/node.hpp"

namespace brivane::interop::read {

// The kind of the preset named `name`, its adjustments read from
// `preset_geometry` (its prstGeom, null when it has none): "rect" and
// "roundRect" a rectangle, "ellipse" an ellipse, "leftArrow" and "rightArrow"
// an arrow, "line" and "straightConnector1" a line, and the bent and curved
// connectors a line (bent_or_curved says so). A "triangle" is a triangle and a
// "star5" a star only where the deck's kind draws their outline: the apex
// centred, the inner points at 0.382 of the radii. None for any other preset or
// adjustment, which is drawn from its definition where the import knows it.
std::optional<model::ShapeKind::Tag> preset_kind(std::string_view name, xml::Node preset_geometry);

// Whether `prst` is a bent or curved connector: drawn along its preset's path
// when the import knows it, else the straight line between its ends.
bool bent_or_curved(std::string_view prst);

// The adjustment `name` of the preset `preset` from its prstGeom: the first gd
// of its avLst of that name decides, when its formula is "val " and a decimal
// (white space around it allowed); the preset's own default in every other case
// (0 where the import knows no such adjustment). Any value is taken as it is,
// even past the preset's own bounds.
double preset_adjustment(xml::Node preset_geometry, std::string_view preset, std::string_view name);

// Whether the deck's arrow, its shaft half its height and its head 0.4 of its
// width long, draws the arrow preset `name` of `w` × `h` as its adjustments in
// `preset_geometry` shape it, within a twentieth of either side.
bool arrow_proportions_kept(xml::Node preset_geometry, std::string_view name, double w, double h);

// The frame in which the deck's `kind` shows what the preset `name` showed in
// `frame` with these flips. A flip across a kind's axis of symmetry shows
// nothing, one across the other axis is a half turn, and a "leftArrow" is a
// right arrow half turned. The format stretches a star's tips out to its
// frame's sides and bottom (its "hf" and "vf"); the deck's star, whose tips lie
// on the ellipse of its frame, gets the larger frame that puts them there.
model::Transform kind_frame(model::Transform frame, model::ShapeKind::Tag kind, std::string_view name,
                            xml::Node preset_geometry, bool flip_h, bool flip_v);

}  // namespace brivane::interop::read
