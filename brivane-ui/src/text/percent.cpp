#include "brivane-ui/src/text/percent.hpp"

#include <cmath>

#include "brivane-core/src/text/decimal.hpp"

namespace brivane::ui {

std::string percent(double value) {
    const double rounded = std::round(value * 100);
    // "-0" for a tiny negative value would read as a sign error.
    if (!std::isfinite(rounded) || rounded == 0) return "0";
    return brivane::text::shortest_fixed(rounded);
}

}  // namespace brivane::ui
