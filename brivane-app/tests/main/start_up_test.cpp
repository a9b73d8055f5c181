// Start-up and the first resume on the headless backend.

#include <optional>

#include <gtest/gtest.h>

#include "brivane-app/src/diagnostics.hpp"
#include "brivane-app/src/file_open/file_open.hpp"
#include "brivane-app/src/quit_hook/quit_hook.hpp"
#include "brivane-app/tests/main/app_fixture.hpp"
#include "brivane-core/tests/temp_folder.hpp"

namespace brivane::app {
namespace {

using platform::PixelSize;

TEST(StartUp, TheEditorIsOneApplicationOnTheDesktopExceptForTheProbes) {
    LaunchOptions options;
    EXPECT_EQ(application_id(options), "org.brivane.Brivane");
    options.launch_path = "talk.deck";
    EXPECT_EQ(application_id(options), "org.brivane.Brivane");
    for (bool LaunchOptions::*probe : {&LaunchOptions::quit_guard_probe, &LaunchOptions::update_probe}) {
        LaunchOptions probing;
        probing.*probe = true;
        EXPECT_EQ(application_id(probing), std::nullopt);
    }
    LaunchOptions probing;
    probing.open_file_probe = "talk.deck";
    EXPECT_EQ(application_id(probing), std::nullopt);
}

TEST_F(AppTest, TheFirstResumeInstallsTheMenuThenOpensOneEditorWindow) {
    start();
    ASSERT_EQ(backend.installed_menus().size(), 1u);
    ASSERT_EQ(backend.windows().size(), 1u);
    ASSERT_TRUE(app->main_window());
    const platform::HeadlessWindow& w = window(app->main_window());
    EXPECT_EQ(w.menus_before, 1u);
    EXPECT_EQ(w.options.title, "Brivane");
    EXPECT_EQ(w.title, "Sans titre - Slide 1/1");
    EXPECT_EQ(w.options.width, 1600u);
    EXPECT_EQ(w.options.height, 900u);
    EXPECT_TRUE(w.options.menu_bar);
    EXPECT_FALSE(w.options.fullscreen);
    // The window's creation and its first size each ask for a frame.
    EXPECT_EQ(w.redraw_requests, 2u);
    EXPECT_EQ(w.frames.size(), 1u);
    EXPECT_EQ(app->editor().deck.title, "Sans titre");
    EXPECT_FALSE(app->audience() || app->presentation() || app->gallery());
    EXPECT_FALSE(app->chrome().panels_hidden);
    EXPECT_EQ(app->scale(), 1.0);

    // Later resumes change nothing.
    app->on_resume();
    backend.pump();
    EXPECT_EQ(backend.installed_menus().size(), 1u);
    EXPECT_EQ(backend.windows().size(), 1u);
    EXPECT_EQ(window(app->main_window()).redraw_requests, 2u);
}

TEST(AppStartUp, TheSurfaceHasTheWindowsDevicePixels) {
    struct Case {
        double scale;
        PixelSize target;
    };
    for (const Case& c : {Case{1, {1600, 900}}, Case{2, {3200, 1800}}, Case{1.5, {2400, 1350}}}) {
        platform::HeadlessBackend backend;
        backend.set_scale_factor(c.scale);
        std::unique_ptr<App> app = make_app(backend, {});
        backend.start(*app);
        ASSERT_TRUE(app->main_window());
        EXPECT_EQ((PixelSize{app->main_window()->target.width(), app->main_window()->target.height()}), c.target)
            << c.scale;
        EXPECT_EQ(app->scale(), c.scale);
    }
}

TEST(AppStartUp, ScaleIsOneWithoutAWindow) {
    platform::HeadlessBackend backend;
    backend.set_scale_factor(2);
    std::unique_ptr<App> app = make_app(backend, {});
    EXPECT_EQ(app->scale(), 1.0);
}

TEST(AppStartUpDeathTest, ARefusedWindowStopsTheProgram) {
    EXPECT_DEATH(
        {
            platform::HeadlessBackend backend;
            backend.fail_next_window("no display");
            std::unique_ptr<App> app = make_app(backend, {});
            backend.start(*app);
        },
        "^failed to create the editor window\n$");
}

TEST_F(AppTest, TheLaunchOptionsAreTakenAtTheFirstResume) {
    LaunchOptions options;
    options.launch_path = "talk.deck";
    options.open_file_probe = "probe.deck";
    options.quit_guard_probe = true;
    // A desktop hook that takes the probe's path without waking the loop.
    backend.install_open_hook([](std::optional<std::filesystem::path>) { return true; });
    ScopedDiagnosticCapture capture;
    start(options);
    EXPECT_FALSE(app->status().launch_path);
    EXPECT_EQ(app->status().probe_path, std::filesystem::path("probe.deck"));  // kept for the wake-up's report
    EXPECT_FALSE(app->status().quit_probe);
    EXPECT_FALSE(backend.exited());
    EXPECT_EQ(capture.text(), "");
}

TEST_F(AppTest, TheUpdateProbeReportsTheModuleAndEndsTheLoop) {
    LaunchOptions options;
    options.update_probe = true;
    ScopedDiagnosticCapture capture;
    start(options);
    EXPECT_EQ(capture.text(), "update-probe : brivane-update indisponible\n");
    EXPECT_TRUE(backend.exited());
    EXPECT_FALSE(app->status().update_probe);
    ASSERT_EQ(backend.windows().size(), 1u);  // the window opened first
}

// The whole start-up over the headless loop: the forwarder and both hooks hold
// proxies of this loop before it runs, a chosen menu item reaches the
// application, and the quit-guard report follows the loop's end.
TEST(AppStartUp, RunInteractiveWiresTheProxiesAndReportsTheQuitGuardProbe) {
    quit_hook::PROXY.with([](auto& proxy) { proxy.reset(); });
    file_open::PROXY.with([](auto& proxy) { proxy.reset(); });
    platform::HeadlessBackend backend;
    bool dock_held = false;
    bool open_held = false;
    backend.post_main([&]() noexcept {
        dock_held = quit_hook::PROXY.with([](auto& proxy) { return proxy.has_value(); });
        open_held = file_open::PROXY.with([](auto& proxy) { return proxy.has_value(); });
        backend.choose_menu("app.quit");  // through the menu forwarder
    });
    ScopedDiagnosticCapture capture;
    LaunchOptions options;
    options.quit_guard_probe = true;
    EXPECT_EQ(run_interactive(backend, options), 0);
    EXPECT_TRUE(dock_held);
    EXPECT_TRUE(open_held);
    EXPECT_TRUE(backend.exited());
    // The probe's request reached the quit hook, which routed it to "app.quit".
    EXPECT_EQ(capture.text(),
              "garde Dock : terminate: intercepté, routé vers Quitter\n"
              "quit-guard-probe : sortie propre par la boucle d'événements\n");

    // The stored proxies were this loop's: it has ended, so they post no more.
    const auto post_through = [](Locked<std::optional<platform::LoopProxy>>& stored) -> std::optional<bool> {
        const auto proxy = stored.with([](const auto& held) { return held; });
        if (!proxy) return std::nullopt;
        return proxy->post({platform::UserEvent::OpenFiles{}});
    };
    EXPECT_EQ(post_through(quit_hook::PROXY), false);
    EXPECT_EQ(post_through(file_open::PROXY), false);
}

TEST(AppStartUp, WithoutTheQuitGuardProbeTheRunEndsSilently) {
    platform::HeadlessBackend backend;
    backend.proxy().post({platform::UserEvent::Menu{"app.quit"}});
    ScopedDiagnosticCapture capture;
    EXPECT_EQ(run_interactive(backend, {}), 0);
    EXPECT_EQ(capture.text(), "");
}

// The launch document read before the windows opens as the one read at the
// first resume would; a reading of another file is left alone.
TEST(AppStartUp, TheLaunchDocumentReadEarlyIsTheOneOpened) {
    test::TempFolder folder;
    const std::filesystem::path path = folder / "talk.deck";
    const std::filesystem::path other = folder / "other.deck";
    ASSERT_TRUE(bundle::save_deck(path, model::Deck::make("Lancement"), {}).has_value());
    ASSERT_TRUE(bundle::save_deck(other, model::Deck::make("Autre"), {}).has_value());
    LaunchOptions options;
    options.launch_path = path.string();
    for (const std::filesystem::path& read : {path, other}) {
        SCOPED_TRACE(read.string());
        platform::HeadlessBackend backend;
        std::unique_ptr<App> app = make_app(backend, options, document::EarlyRead(read));
        backend.start(*app);
        backend.pump();
        EXPECT_EQ(app->editor().deck.title, "Lancement");
        EXPECT_EQ(app->editor().path, path);
    }
}

}  // namespace
}  // namespace brivane::app
