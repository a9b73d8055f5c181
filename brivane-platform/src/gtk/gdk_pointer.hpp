#pragma once
// GDK pointer events turned into the platform's, from plain GDK values.

#include <cstdint>
#include <optional>

#include "brivane-platform/src/events.hpp"

namespace brivane::platform::gtk {

// GdkScrollDirection, by meaning.
enum class ScrollDirection { Up, Down, Left, Right, Smooth };

// A wheel notch is one line: Up (0, +1), Down (0, −1), Left (+1, 0), Right
// (−1, 0). A smooth scroll's deltas (in notches, y > 0 downwards) are negated
// into lines. None for a smooth scroll that moves nothing (the end of a touchpad
// scroll).
std::optional<WindowEvent::MouseWheel> wheel(ScrollDirection direction, double dx, double dy);

// GDK's button numbers: 1 left, 2 middle, 3 right, 8 back, 9 forward.
MouseButton mouse_button(std::uint32_t button);

// Touchpad pinches report the scale reached since the gesture began; steps are
// relative to the previous one.
class PinchTracker {
public:
    void begin() { previous_ = 1; }
    // The change since the previous step (scale ÷ previous − 1); none when the
    // scale did not change or is not a positive number.
    std::optional<double> update(double scale);

private:
    double previous_ = 1;
};

}  // namespace brivane::platform::gtk
