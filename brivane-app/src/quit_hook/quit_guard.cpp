#include <string>
#include <utility>

#include "brivane-app/src/diagnostics.hpp"
#include "brivane-app/src/quit_hook/hook_lines.hpp"
#include "brivane-app/src/quit_hook/quit_hook.hpp"

namespace brivane::app::quit_hook {

// A std::mutex cannot be left unusable by a holder that failed (nothing
// unwinds while it is held), so no branch handles a broken lock.

void install_quit_guard(platform::Backend& backend, platform::LoopProxy proxy) {
    PROXY.with([&](std::optional<platform::LoopProxy>& stored) { stored = std::move(proxy); });
    const platform::HookInstall outcome = backend.install_terminate_hook([] { should_terminate(); });
    const HookNames names{
        .prefix = "garde Dock", .method = "applicationShouldTerminate:", .uninstalled = "garde non installée"};
    if (auto line = hook_install_line(outcome, names)) write_diagnostic(*line);
}

TerminateReply should_terminate() {
    const auto proxy = PROXY.with([](const std::optional<platform::LoopProxy>& stored) { return stored; });
    if (!proxy) {
        write_diagnostic("garde Dock : terminate: intercepté sans boucle, ignoré");
        return TerminateReply::Cancel;
    }
    write_diagnostic("garde Dock : terminate: intercepté, routé vers Quitter");
    proxy->post(platform::UserEvent{platform::UserEvent::Menu{"app.quit"}});
    return TerminateReply::Cancel;
}

void request_terminate(platform::Backend& backend) { backend.request_terminate(); }

}  // namespace brivane::app::quit_hook
