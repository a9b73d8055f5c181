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

std::unique_ptr<App> make_app(platform::Backend& backend, const LaunchOptions& options) {
    editor::EditorState editor;
    menu::AppMenu menu = menu::AppMenu::build();
    render::RenderAssets assets;
    render::TextContext text_cx = render::TextContext::make();
    panels::chrome::Chrome chrome;
    chrome.inspector = panels::inspector::Inspector::make();
    const platform::Instant blink_epoch = backend.now();
    return std::make_unique<App>(backend, std::move(editor), std::move(menu), std::move(assets), std::move(text_cx),
                                 std::move(chrome), blink_epoch, options);
}

int run_interactive(platform::Backend& backend, const LaunchOptions& options) {
    // The menu forwarder: a post after the loop ended is dropped.
    backend.set_menu_handler([proxy = backend.proxy()](std::string_view id) {
        proxy.post(platform::UserEvent{platform::UserEvent::Menu{std::string(id)}});
    });
    quit_hook::install_quit_guard(backend, backend.proxy());
    file_open::install_open_file_handler(backend, backend.proxy());

    std::unique_ptr<App> app = make_app(backend, options);
    backend.run(*app);
    if (options.quit_guard_probe) write_diagnostic("quit-guard-probe : sortie propre par la boucle d'événements");
    app.reset();
    return 0;
}

}  // namespace brivane::app
