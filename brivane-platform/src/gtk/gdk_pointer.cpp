/*
 * Turns plain scroll, button and pinch values into the platform's own. wheel and mouse_button keep
 * no state; PinchTracker remembers the last scale it accepted, so begin has to run at the start of
 * a gesture or its first step is measured against the previous gesture.
 */
#include "brivane-platform/src/gtk/gdk_pointer.hpp"

#include <cmath>

namespace brivane::platform::gtk {

std::optional<WindowEvent::MouseWheel> wheel(ScrollDirection direction, double dx, double dy) {
    using Lines = WindowEvent::MouseWheel::Lines;
    switch (direction) {
        case ScrollDirection::Up: return WindowEvent::MouseWheel{Lines{0, 1}};
        case ScrollDirection::Down: return WindowEvent::MouseWheel{Lines{0, -1}};
        case ScrollDirection::Left: return WindowEvent::MouseWheel{Lines{1, 0}};
        case ScrollDirection::Right: return WindowEvent::MouseWheel{Lines{-1, 0}};
        case ScrollDirection::Smooth: break;
    }
    if (!std::isfinite(dx) || !std::isfinite(dy) || (dx == 0 && dy == 0)) return std::nullopt;
    // -0.0 would read as a movement to a careless comparison; keep zeros plain.
    return WindowEvent::MouseWheel{Lines{dx == 0 ? 0 : -dx, dy == 0 ? 0 : -dy}};
}

MouseButton mouse_button(std::uint32_t button) {
    switch (button) {
        case 1: return MouseButton::Left;
        case 2: return MouseButton::Middle;
        case 3: return MouseButton::Right;
        case 8: return MouseButton::Back;
        case 9: return MouseButton::Forward;
        default: return MouseButton::Other;
    }
}

std::optional<double> PinchTracker::update(double scale) {
    // Written as !(scale > 0) so that NaN is refused too; a refused value leaves previous_ as it
    // was. After begin, scales 1.5 then 1.2 give 0.5, then 1.2 / 1.5 - 1 = -0.2.
    if (!(scale > 0) || !std::isfinite(scale) || scale == previous_) return std::nullopt;
    const double delta = scale / previous_ - 1;
    previous_ = scale;
    return delta;
}

}  // namespace brivane::platform::gtk
