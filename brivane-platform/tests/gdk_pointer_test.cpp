// Wheel, button and pinch translation from plain GDK values.

#include <gtest/gtest.h>

#include "brivane-platform/src/gtk/gdk_pointer.hpp"
#include "brivane-platform/tests/support/describe_event.hpp"

namespace brivane::platform::gtk {
namespace {

// Runs wheel(), mouse_button() and PinchTracker on plain numbers. Wheel results are compared as
// descriptive text, with an empty optional for input that yields no event. PinchTracker keeps the
// last scale between calls, so begin() has to open each gesture.
TEST(GdkPointer, WheelNotchesAreLinesAndSmoothDeltasAreNegated) {
    struct Case {
        ScrollDirection direction;
        double dx, dy;
        std::optional<std::string> wheel;
    };
    // Down and a positive smooth dy must agree in sign: both give negative lines. A zero or NaN
    // delta yields no event.
    const Case cases[] = {
        {ScrollDirection::Up, 0, 0, "MouseWheel lines 0,1"},
        {ScrollDirection::Down, 0, 0, "MouseWheel lines 0,-1"},
        {ScrollDirection::Left, 0, 0, "MouseWheel lines 1,0"},
        {ScrollDirection::Right, 0, 0, "MouseWheel lines -1,0"},
        {ScrollDirection::Smooth, 0, 2.5, "MouseWheel lines 0,-2.5"},
        {ScrollDirection::Smooth, -0.25, 1, "MouseWheel lines 0.25,-1"},
        {ScrollDirection::Smooth, 0, 0, std::nullopt},
        {ScrollDirection::Smooth, 0, std::numeric_limits<double>::quiet_NaN(), std::nullopt},
    };
    for (const Case& c : cases) {
        const auto out = wheel(c.direction, c.dx, c.dy);
        const std::optional<std::string> seen = out ? std::optional(test::describe(WindowEvent{*out})) : std::nullopt;
        EXPECT_EQ(seen, c.wheel) << int(c.direction) << " " << c.dx << "," << c.dy;
    }
}

TEST(GdkPointer, ButtonNumbers) {
    EXPECT_EQ(mouse_button(1), MouseButton::Left);
    EXPECT_EQ(mouse_button(2), MouseButton::Middle);
    EXPECT_EQ(mouse_button(3), MouseButton::Right);
    EXPECT_EQ(mouse_button(8), MouseButton::Back);
    EXPECT_EQ(mouse_button(9), MouseButton::Forward);
    // X11 reports wheel movement as buttons 4 to 7, so 4 has no named button.
    EXPECT_EQ(mouse_button(4), MouseButton::Other);
}

TEST(GdkPointer, PinchStepsAreRelativeToThePreviousScale) {
    PinchTracker pinch;
    pinch.begin();
    EXPECT_DOUBLE_EQ(pinch.update(1.25).value(), 0.25);
    // Each step is the new scale over the previous one, less 1: 1.5 / 1.25 - 1 = 0.2.
    EXPECT_DOUBLE_EQ(pinch.update(1.5).value(), 0.2);
    EXPECT_EQ(pinch.update(1.5), std::nullopt);
    EXPECT_EQ(pinch.update(0), std::nullopt);
    // The rejected 0 was not stored, so this is 0.75 / 1.5 - 1.
    EXPECT_DOUBLE_EQ(pinch.update(0.75).value(), -0.5);
    // A new gesture starts again from 1.
    pinch.begin();
    // 0.5 / 1 - 1; measured from the old 0.75 it would be about -0.33.
    EXPECT_DOUBLE_EQ(pinch.update(0.5).value(), -0.5);
}

}  // namespace
}  // namespace brivane::platform::gtk
