// The application's viewport: fitted at the first resume, zoomed about a point,
// panned and clamped against the main window's stage.

#include <limits>

#include <gtest/gtest.h>

#include "brivane-app/tests/main/app_fixture.hpp"

namespace brivane::app {
namespace {

using editor::viewport::Viewport;

TEST_F(AppTest, TheFirstResumeFitsTheSlideAndTabsStageRefitsWithoutPanels) {
    start();
    EXPECT_EQ(app->stage(), (Rect{204, 90, 1080, 746}));
    EXPECT_EQ(app->viewport, (Viewport{234, 176.125, 0.53125}));

    app->chrome.panels_hidden = true;
    app->refit_viewport();
    EXPECT_EQ(app->stage(), (Rect{24, 90, 1552, 746}));
    EXPECT_DOUBLE_EQ(app->viewport->zoom, 686.0 / 1080);
}

TEST_F(AppTest, AtScaleTwoEveryBandDoubles) {
    backend.set_scale_factor(2);
    start();
    EXPECT_EQ(app->surface_size(), (platform::PixelSize{3200, 1800}));
    EXPECT_EQ(app->stage(), (Rect{408, 180, 2160, 1492}));
    EXPECT_EQ(app->viewport, (Viewport{468, 352.25, 1.0625}));
}

TEST(AppViewport, WithoutAWindowTheStageIsOnePixelAndTheFitTheSmallestZoom) {
    platform::HeadlessBackend backend;
    auto app = make_app(backend, {});
    EXPECT_FALSE(app->viewport);
    // Zoom and pan need a viewport.
    app->zoom_viewport_around(2, 0, 0);
    app->pan_viewport(10, 10);
    app->clamp_viewport();
    EXPECT_FALSE(app->viewport);

    app->refit_viewport();
    EXPECT_EQ(app->stage(), (Rect{204, 90, 1, 1}));
    ASSERT_TRUE(app->viewport);
    EXPECT_EQ(app->viewport->zoom, 0.1);
}

TEST_F(AppTest, ZoomAroundKeepsTheAnchorAndBadFactorsDoNothingAtAll) {
    start();
    app->zoom_viewport_around(2, 800, 450);
    const Viewport zoomed = *app->viewport;
    EXPECT_EQ(zoomed.zoom, 1.0625);
    EXPECT_EQ(zoomed.to_slide({800, 450}), (Viewport{234, 176.125, 0.53125}.to_slide({800, 450})));

    // Pushed out of the stage: a good factor clamps it back, a bad one leaves it.
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    app->viewport->x = 1e6;
    for (double factor : {0.0, -1.0, inf, -inf, nan}) {
        app->zoom_viewport_around(factor, 800, 450);
        EXPECT_EQ(app->viewport, (Viewport{1e6, zoomed.y, zoomed.zoom})) << factor;
    }
    app->zoom_viewport_around(2, nan, 450);
    EXPECT_EQ(app->viewport->x, 1e6);
    app->zoom_viewport_around(1, 800, 450);
    EXPECT_EQ(app->viewport->x, 204 + 1080 - 48);
}

TEST_F(AppTest, PanningStopsWithTheMarginOfTheSlideInsideTheStage) {
    backend.set_scale_factor(2);
    start();
    const Viewport fitted = *app->viewport;
    app->pan_viewport(1e6, 0);
    EXPECT_EQ(app->viewport, (Viewport{408 + 2160 - 96, fitted.y, fitted.zoom}));
    app->pan_viewport(-1e7, -1e7);
    EXPECT_EQ(app->viewport->x, 408 + 96 - 1920 * fitted.zoom);
    EXPECT_EQ(app->viewport->y, 180 + 96 - 1080 * fitted.zoom);
    // A delta that is not finite is no move.
    const Viewport before = *app->viewport;
    app->pan_viewport(std::numeric_limits<double>::quiet_NaN(), 5);
    EXPECT_EQ(app->viewport, before);

    // 20 slide units at zoom 0.1 are 2 pixels: the whole slide stays inside.
    app->editor.current().size = {20, 20};
    app->viewport->zoom = 0.1;
    app->pan_viewport(1e6, 1e6);
    EXPECT_EQ(app->viewport, (Viewport{408 + 2160 - 2, 180 + 1492 - 2, 0.1}));
}

}  // namespace
}  // namespace brivane::app
