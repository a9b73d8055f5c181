#pragma once
// Why the window system refused a request (a window, the event loop, the
// session bus), in English for people.

#include <string>

namespace brivane::platform {

struct PlatformError {
    std::string message;

    bool operator==(const PlatformError&) const = default;
};

}  // namespace brivane::platform
