/*
 * Turns a caret rectangle of slide text into whole device pixels: the corner goes through the
 * view's to_window, while the sides are only multiplied by its zoom.
 */
#include "brivane-app/src/main/windows/ime_area.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace brivane::app {
namespace {

// Rounded half away from zero into T's range; 0 for NaN.
template <class T>
T rounded(double value) {
    if (std::isnan(value)) return 0;
    const double r = std::round(value);
    // Bounds come before the cast, since converting a double outside T's range is undefined.
    if (r <= double(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
    if (r >= double(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    return T(r);
}

}  // namespace

platform::ImeArea ime_cursor_area(const editor::viewport::Viewport& view, Point origin, Point from, Point to) {
    const Point corner = view.to_window({origin.x + from.x, origin.y + from.y});
    // At zoom 2, a caret 0 wide and 10 high gives 1 by 20.
    return {rounded<std::int32_t>(corner.x), rounded<std::int32_t>(corner.y),
            rounded<std::uint32_t>(std::max((to.x - from.x) * view.zoom, 1.0)),
            rounded<std::uint32_t>(std::max((to.y - from.y) * view.zoom, 1.0))};
}

}  // namespace brivane::app
