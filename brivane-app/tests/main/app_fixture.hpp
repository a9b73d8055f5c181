#pragma once
// The application on the headless backend, started as the loop starts it.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "brivane-app/src/main/app.hpp"
#include "brivane-app/src/main/start_up.hpp"
#include "brivane-platform/src/headless/headless_backend.hpp"

namespace brivane::app {

struct AppHarness {
    // Makes the application as start-up does and delivers the first resume.
    void start(const LaunchOptions& options = {}) {
        app = make_app(backend, options);
        backend.start(*app);
        backend.pump();
    }

    // Posts a menu id into the loop and lets it be delivered.
    void choose(std::string id) {
        backend.proxy().post(platform::UserEvent{platform::UserEvent::Menu{std::move(id)}});
        backend.pump();
    }

    const platform::HeadlessWindow& window(const std::optional<Active>& active) const {
        return *backend.window(active.value().window);
    }

    // A presentation of every slide from the current one, shown on a second
    // display when `with_audience`.
    void present(bool with_audience) {
        app->presentation =
            panels::present::Session::begin(app->editor.deck.slides.size(), app->editor.current_slide, backend.now());
        if (!with_audience) return;
        auto window = backend.create_window(platform::WindowOptions{
            .title = "Présentation", .width = 1920, .height = 1080, .fullscreen = std::nullopt, .menu_bar = false});
        auto target = render::RenderTarget::make(1920, 1080);
        app->audience.emplace(Active{window.value(), std::move(target.value()), render::GpuRenderer{}});
        backend.pump();
    }

    platform::HeadlessBackend backend;  // outlives the application
    std::unique_ptr<App> app;
};

class AppTest : public ::testing::Test, public AppHarness {};

}  // namespace brivane::app
