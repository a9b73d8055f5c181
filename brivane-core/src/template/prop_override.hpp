#pragma once
// Property overrides: the user's local change of one property of an element that a
// template generated, held as the property's name and a JSON value.

#include "brivane-core/src/model/element.hpp"
#include "brivane-core/src/template/binding.hpp"

namespace brivane::tmpl {

// Sets the property the override names on `target` when the name applies to the
// target's kind and the value reads as the property's type; otherwise nothing
// changes. Names are exact:
//   any kind   "locked" (boolean), "opacity" (number), "transform"
//   text       "content", "font_family" (strings), "font_size" (number), "color",
//              "align", "weight"
//   shape      "fill", "stroke" (null removes them), "corner_radius" (number)
//   image      "asset" (string)
//   chart      "corner_radius", "bar_width_ratio", "inner_ratio", "area_opacity",
//              "label_size" (numbers), "area" (boolean), "chart_kind",
//              "orientation", "stacking", "categories" (strings), "series",
//              "legend", "axis_x", "axis_y", "value_labels"
// A value is read by its type's own JSON reader, with all the forms that reader
// takes; a number given as a string does not read. A number for a 32-bit field
// ("opacity", "font_size", "area_opacity", "label_size") that is out of that range
// does not read either, so no override makes a number that is not finite.
void apply_prop_override(model::Element& target, const PropOverride& change);

}  // namespace brivane::tmpl
