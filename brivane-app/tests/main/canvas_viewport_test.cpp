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
    EXPECT_EQ(windows_part().stage(), (Rect{204, 90, 1080, 746}));
    EXPECT_EQ(app->viewport(), (Viewport{234, 176.125, 0.53125}));

    panels().panels_hidden = true;
    windows_part().refit_viewport();
    EXPECT_EQ(windows_part().stage(), (Rect{24, 90, 1552, 746}));
    EXPECT_DOUBLE_EQ(app->viewport()->zoom, 686.0 / 1080);
}

TEST_F(AppTest, AtScaleTwoEveryBandDoubles) {
    backend.set_scale_factor(2);
    start();
    EXPECT_EQ(windows_part().surface_size(), (platform::PixelSize{3200, 1800}));
    EXPECT_EQ(windows_part().stage(), (Rect{408, 180, 2160, 1492}));
    EXPECT_EQ(app->viewport(), (Viewport{468, 352.25, 1.0625}));
}

TEST(AppViewport, WithoutAWindowTheStageIsOnePixelAndTheFitTheSmallestZoom) {
    AppHarness run;
    run.app = make_app(run.backend, {});
    Windows& windows = run.windows_part();
    EXPECT_FALSE(run.app->viewport());
    // Zoom and pan need a viewport.
    windows.zoom_viewport_around(2, 0, 0);
    windows.pan_viewport(10, 10);
    windows.clamp_viewport();
    EXPECT_FALSE(run.app->viewport());

    windows.refit_viewport();
    EXPECT_EQ(windows.stage(), (Rect{204, 90, 1, 1}));
    ASSERT_TRUE(run.app->viewport());
    EXPECT_EQ(run.app->viewport()->zoom, 0.1);
}

TEST_F(AppTest, ZoomAroundKeepsTheAnchorAndBadFactorsDoNothingAtAll) {
    start();
    windows_part().zoom_viewport_around(2, 800, 450);
    const Viewport zoomed = *app->viewport();
    EXPECT_EQ(zoomed.zoom, 1.0625);
    EXPECT_EQ(zoomed.to_slide({800, 450}), (Viewport{234, 176.125, 0.53125}.to_slide({800, 450})));

    // Pushed out of the stage: a good factor clamps it back, a bad one leaves it.
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    view()->x = 1e6;
    for (double factor : {0.0, -1.0, inf, -inf, nan}) {
        windows_part().zoom_viewport_around(factor, 800, 450);
        EXPECT_EQ(app->viewport(), (Viewport{1e6, zoomed.y, zoomed.zoom})) << factor;
    }
    windows_part().zoom_viewport_around(2, nan, 450);
    EXPECT_EQ(app->viewport()->x, 1e6);
    windows_part().zoom_viewport_around(1, 800, 450);
    EXPECT_EQ(app->viewport()->x, 204 + 1080 - 48);
}

TEST_F(AppTest, PanningStopsWithTheMarginOfTheSlideInsideTheStage) {
    backend.set_scale_factor(2);
    start();
    const Viewport fitted = *app->viewport();
    windows_part().pan_viewport(1e6, 0);
    EXPECT_EQ(app->viewport(), (Viewport{408 + 2160 - 96, fitted.y, fitted.zoom}));
    windows_part().pan_viewport(-1e7, -1e7);
    EXPECT_EQ(app->viewport()->x, 408 + 96 - 1920 * fitted.zoom);
    EXPECT_EQ(app->viewport()->y, 180 + 96 - 1080 * fitted.zoom);
    // A delta that is not finite is no move.
    const Viewport before = *app->viewport();
    windows_part().pan_viewport(std::numeric_limits<double>::quiet_NaN(), 5);
    EXPECT_EQ(app->viewport(), before);

    // 20 slide units at zoom 0.1 are 2 pixels: the whole slide stays inside.
    document().current().size = {20, 20};
    view()->zoom = 0.1;
    windows_part().pan_viewport(1e6, 1e6);
    EXPECT_EQ(app->viewport(), (Viewport{408 + 2160 - 2, 180 + 1492 - 2, 0.1}));
}

}  // namespace
}  // namespace brivane::app
