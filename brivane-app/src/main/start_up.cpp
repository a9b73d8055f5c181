/*
 * Builds the interactive application and runs it on the backend's loop. run_interactive first
 * registers the menu, quit and open-file callbacks, each given a proxy of the loop because the App
 * does not exist yet. The early read is then moved through make_app into the App, which lives
 * until the loop returns.
 */
#include "brivane-app/src/main/start_up.hpp"

#include <string>
#include <utility>

#include "brivane-app/src/diagnostics.hpp"
#include "brivane-app/src/file_open/file_open.hpp"
#include "brivane-app/src/quit_hook/quit_hook.hpp"

namespace brivane::app {

std::optional<std::string> application_id(const LaunchOptions& options) {
    if (options.quit_guard_probe || options.open_file_probe || options.update_probe) return std::nullopt;
    return "org.brivane.Brivane";
}

std::unique_ptr<App> make_app(platform::Backend& backend, const LaunchOptions& options, document::EarlyRead early) {
    Workspace workspace{.editor = {},
                        .chrome = {},
                        .gallery = std::nullopt,
                        .blink_epoch = backend.now(),
                        .viewport = std::nullopt,
                        .assets = {},
                        .text_cx = render::TextContext::make()};
    workspace.chrome.inspector = panels::inspector::Inspector::make();
    return std::make_unique<App>(backend, std::move(workspace), menu::AppMenu::build(), options, std::move(early));
}

int run_interactive(platform::Backend& backend, const LaunchOptions& options, document::EarlyRead early) {
    // The menu forwarder: a post after the loop ended is dropped.
    backend.set_menu_handler([proxy = backend.proxy()](std::string_view id) {
        // The id arrives as a view, so the event carries its own string and does not depend on the
        // caller's buffer.
        proxy.post(platform::UserEvent{platform::UserEvent::Menu{std::string(id)}});
    });
    quit_hook::install_quit_guard(backend, backend.proxy());
    file_open::install_open_file_handler(backend, backend.proxy());

    std::unique_ptr<App> app = make_app(backend, options, std::move(early));
    // Blocks until the loop exits, so the probe's line below is written only after a normal
    // return.
    backend.run(*app);
    if (options.quit_guard_probe) write_diagnostic("quit-guard-probe : sortie propre par la boucle d'événements");
    // The App goes first, while the caller's backend it refers to still exists.
    app.reset();
    return 0;
}

}  // namespace brivane::app
