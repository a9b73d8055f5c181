#pragma once
// How the panels show a ratio or an opacity.

#include <string>

namespace brivane::ui {

// round(value × 100), halves away from zero, as an integer: 0.125 gives "13".
// The caller adds " %". A 32-bit value is widened first (0.7f gives "70").
// Values that are not finite give "0".
std::string percent(double value);

}  // namespace brivane::ui
