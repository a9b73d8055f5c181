#include "brivane-app/src/main/flows/message_boxes.hpp"

#include <utility>

namespace brivane::app {
namespace {

void show(platform::Backend& backend, platform::MessageLevel level, std::string title, std::string text) {
    // The answer changes nothing: "OK" and closing the box both acknowledge it.
    backend.message_box(platform::MessageBox{level, std::move(title), std::move(text), {"OK"}});
}

}  // namespace

void show_info(platform::Backend& backend, std::string title, std::string text) {
    show(backend, platform::MessageLevel::Info, std::move(title), std::move(text));
}

void show_error(platform::Backend& backend, std::string title, std::string text) {
    show(backend, platform::MessageLevel::Error, std::move(title), std::move(text));
}

}  // namespace brivane::app
