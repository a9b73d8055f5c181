#include "brivane-app/src/file_open/file_open.hpp"

#include <utility>

#include "brivane-app/src/file/extension.hpp"

namespace brivane::app::file_open {

void install_open_file_handler(platform::LoopProxy proxy) {
    PROXY.with([&](std::optional<platform::LoopProxy>& stored) { stored = std::move(proxy); });
}

bool open_file(std::optional<std::filesystem::path> file) {
    if (!file || !file::has_extension(*file, "deck")) return false;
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
