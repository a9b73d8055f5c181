// The canvas viewport: the stage, the fit, zoom steps and the clamp that keeps
// the slide reachable.

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "brivane-editor/src/viewport/viewport.hpp"

namespace brivane::editor::viewport {
namespace {

TEST(Stage, BandsScaleWithTheWindowAndNeverLeaveLessThanOnePixel) {
    struct Case {
        double w, h, scale;
        bool hidden;
        Rect expected;
    };
    const Case cases[] = {
        {1600, 900, 1, false, {204, 90, 1080, 746}},
        {1600, 900, 1, true, {24, 90, 1552, 746}},
        {3200, 1800, 2, false, {408, 180, 2160, 1492}},
        {1, 1, 1, false, {204, 90, 1, 1}},  // no main window
        {1, 1, 2, true, {48, 180, 1, 1}},
        {500, 100, 1, false, {204, 90, 1, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(stage(c.w, c.h, c.scale, c.hidden), c.expected) << c.w << "x" << c.h << " s" << c.scale;
    }
}

TEST(Fit, ShrinksByThePaddingButCentresInTheWholeStage) {
    EXPECT_EQ(fit(stage(1600, 900, 1, false), 1, 1920, 1080), (Viewport{234, 176.125, 0.53125}));
    // Panels hidden: the height limits, 686 / 1080.
    const Viewport hidden = fit(stage(1600, 900, 1, true), 1, 1920, 1080);
    EXPECT_DOUBLE_EQ(hidden.zoom, 686.0 / 1080);
    EXPECT_DOUBLE_EQ(hidden.x, 24 + (1552 - 1920 * hidden.zoom) / 2);
    EXPECT_DOUBLE_EQ(hidden.y, 90 + (746 - 686) / 2.0);
    // At scale 2 the same slide takes the same share of the window.
    const Viewport doubled = fit(stage(3200, 1800, 2, false), 2, 1920, 1080);
    EXPECT_EQ(doubled, (Viewport{468, 352.25, 1.0625}));
}

TEST(Fit, ZoomStaysWithinItsLimits) {
    // A 1-pixel stage (no window) asks for 1/1920: raised to 0.1.
    EXPECT_EQ(fit(stage(1, 1, 1, false), 1, 1920, 1080).zoom, min_zoom);
    // A tiny slide in a big window asks for more than 4.
    const Viewport tiny = fit(stage(1600, 900, 1, false), 1, 10, 10);
    EXPECT_EQ(tiny.zoom, max_zoom);
    EXPECT_EQ(tiny.x, 204 + (1080 - 40) / 2.0);
    // A slide without size never gives a zoom outside the limits.
    EXPECT_EQ(fit(stage(1600, 900, 1, false), 1, 0, 0).zoom, max_zoom);
}

TEST(Zoom, StepsClampAndKeepTheAnchor) {
    Viewport v{100, 50, 1};
    for (int i = 0; i < 3; ++i) v.zoom_in(1600, 900);
    EXPECT_EQ(v.zoom, 1.953125);
    // The window's centre shows the same slide point as before.
    const Point centre = Viewport{100, 50, 1}.to_slide({800, 450});
    EXPECT_DOUBLE_EQ(v.to_slide({800, 450}).x, centre.x);
    EXPECT_DOUBLE_EQ(v.to_slide({800, 450}).y, centre.y);

    Viewport low{10, 20, 0.11};
    low.zoom_out(1600, 900);
    EXPECT_EQ(low.zoom, min_zoom);

    // At a limit nothing moves, to the last bit.
    for (Viewport at : {Viewport{12.3, 45.6, max_zoom}, Viewport{12.3, 45.6, min_zoom}}) {
        const Viewport before = at;
        if (at.zoom == max_zoom) at.zoom_in(1600, 900);
        else at.zoom_out(1600, 900);
        EXPECT_EQ(at, before);
    }

    Viewport anchored{0, 0, 1};
    anchored.zoom_to(2, {100, 100});
    EXPECT_EQ(anchored, (Viewport{-100, -100, 2}));
    anchored.zoom_to(std::numeric_limits<double>::quiet_NaN(), {100, 100});
    EXPECT_EQ(anchored.zoom, min_zoom);
}

TEST(Mapping, WindowAndSlidePointsRoundTrip) {
    const Viewport v{234, 176.125, 0.5};
    EXPECT_EQ(v.to_window({100, 200}), (Point{284, 276.125}));
    EXPECT_EQ(v.to_slide({284, 276.125}), (Point{100, 200}));
}

TEST(ClampToStage, KeepsAMarginOfTheSlideInsideTheStage) {
    const Rect st{204, 90, 1080, 746};
    struct Case {
        const char* what;
        Viewport start;
        double slide_w, slide_h;
        Viewport expected;
    };
    const Case cases[] = {
        {"inside stays", {300, 200, 0.5}, 1920, 1080, {300, 200, 0.5}},
        // The slide's left 48 px remain left of the stage's right edge.
        {"far right", {1e6, 200, 0.5}, 1920, 1080, {204 + 1080 - 48, 200, 0.5}},
        {"far left", {-1e6, 200, 0.5}, 1920, 1080, {204 + 48 - 960, 200, 0.5}},
        {"far down", {300, 1e6, 0.5}, 1920, 1080, {300, 90 + 746 - 48, 0.5}},
        // 40 px wide on screen: the whole width stays inside.
        {"narrow right", {1e6, 200, 0.1}, 400, 1080, {204 + 1080 - 40, 200, 0.1}},
        {"narrow left", {-1e6, 200, 0.1}, 400, 1080, {204, 200, 0.1}},
    };
    for (const Case& c : cases) {
        Viewport v = c.start;
        v.clamp_to_stage(st, c.slide_w, c.slide_h, 48);
        EXPECT_EQ(v, c.expected) << c.what;
    }
    // Only a size below zero can make lo pass hi: the offset takes their middle.
    Viewport v{0, 0, 1};
    v.clamp_to_stage({100, 100, 1, 1}, -10, -10, 48);
    EXPECT_EQ(v, (Viewport{105.5, 105.5, 1}));
}

TEST(ZoomPercent, IsTheZoomPerLogicalPoint) {
    EXPECT_EQ(zoom_percent(0.5, 2), 25u);
    EXPECT_EQ(zoom_percent(0.53125, 1), 53u);
    EXPECT_EQ(zoom_percent(1.0625, 2), 53u);
    EXPECT_EQ(zoom_percent(4, 1), 400u);
    EXPECT_EQ(zoom_percent(0.1, 2), 5u);
}

}  // namespace
}  // namespace brivane::editor::viewport
