#pragma once
// The dock module: the quit hook, which turns the system's requests to end the
// program into the menu id "app.quit", so that unsaved changes are asked about
// first.

#include <optional>

#include "brivane-app/src/locked.hpp"
#include "brivane-app/src/platform/backend.hpp"
#include "brivane-app/src/platform/loop_proxy.hpp"

namespace brivane::app::dock {

// The loop the quit hook posts into; none until the hook is installed.
inline constinit Locked<std::optional<platform::LoopProxy>> PROXY;

// Installs the quit hook, posting through `proxy` (it replaces any proxy
// stored before).
void install_quit_guard(platform::LoopProxy proxy);

// Asks the system to end the program, as a logout would; the hook then posts
// "app.quit" (the quit-guard probe).
void request_terminate(platform::Backend& backend);

}  // namespace brivane::app::dock
