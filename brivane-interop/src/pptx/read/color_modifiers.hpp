#pragma once
// The colour transforms DrawingML writes inside a colour element: shades of the
// theme ("25 % darker" is lumMod 75000, "40 % lighter" lumMod 60000 with lumOff
// 40000), tints, saturation, hue and alpha changes.

#include "brivane-core/src/color.hpp"
#include "brivane-interop/src/pptx/xml/node.hpp"

namespace brivane::interop::read {

// `color` changed by the transform children of `form` (an srgbClr, schemeClr,
// sysClr…), in document order, as the format defines them: alpha, alphaMod and
// alphaOff on the alpha; lumMod, lumOff, satMod, satOff, hueMod and hueOff in HSL;
// tint (towards white) and shade (towards black) in linear RGB. Values are in
// 1/1000 of a percent (hues in 1/60000 degree); one that does not read as an
// integer is passed over, and every result is kept within its range.
Color apply_color_modifiers(xml::Node form, Color color);

}  // namespace brivane::interop::read
