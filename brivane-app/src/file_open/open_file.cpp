#include "brivane-app/src/file_open/file_open.hpp"

#include <utility>

#include "brivane-app/src/diagnostics.hpp"
#include "brivane-app/src/quit_hook/hook_lines.hpp"
#include "brivane-editor/src/file/extension.hpp"

namespace brivane::app::file_open {

// Paths are bytes here: every file name has one and none holds NUL, and a
// name that is not UTF-8 is opened as given (only the names shown are decoded).

void install_open_file_handler(platform::Backend& backend, platform::LoopProxy proxy) {
    PROXY.with([&](std::optional<platform::LoopProxy>& stored) { stored = std::move(proxy); });
    const platform::HookInstall outcome = backend.install_open_hook(open_file);
    const quit_hook::HookNames names{
        .prefix = "ouverture Finder", .method = "application:openFile:", .uninstalled = "handler non installé"};
    if (auto line = quit_hook::hook_install_line(outcome, names)) write_diagnostic(*line);
}

bool send_open_file_probe(platform::Backend& backend, const std::filesystem::path& path) {
    return backend.send_open_request(path).value_or(false);
}

bool open_file(std::optional<std::filesystem::path> file) {
    if (!file || !editor::file::has_extension(*file, "deck")) return false;
    PENDING.with([&](std::vector<std::filesystem::path>& queue) { queue.push_back(std::move(*file)); });
    // The queue's lock is let go first: no lock is held while another is taken
    // or while posting.
    const auto proxy = PROXY.with([](const std::optional<platform::LoopProxy>& stored) { return stored; });
    if (proxy) proxy->post(platform::UserEvent{platform::UserEvent::OpenFiles{}});
    return true;
}

std::vector<std::filesystem::path> take_pending() {
    return PENDING.with([](std::vector<std::filesystem::path>& queue) { return std::exchange(queue, {}); });
}

}  // namespace brivane::app::file_open
