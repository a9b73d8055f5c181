#pragma once
// The quit hook, which turns the system's requests to end the program
// (SIGTERM, SIGINT, SIGHUP) into the menu id "app.quit", so that unsaved
// changes are asked about first.

#include <optional>

#include "brivane-app/src/locked.hpp"
#include "brivane-platform/src/backend.hpp"
#include "brivane-platform/src/loop_proxy.hpp"

namespace brivane::app::quit_hook {

// The loop the quit hook posts into; none until the hook is installed.
inline constinit Locked<std::optional<platform::LoopProxy>> PROXY;

// What the quit hook answers the system: the program never ends through the
// system's path, only through "app.quit".
enum class TerminateReply { Cancel };

// Stores `proxy` (in place of any earlier one, whatever happens next), then
// installs should_terminate as the backend's terminate hook. A hook already
// there is kept; a failure writes one "garde Dock : … garde non installée"
// line and the program goes on without the guard.
void install_quit_guard(platform::Backend& backend, platform::LoopProxy proxy);

// The quit hook: posts "app.quit" into the stored loop (a post after the loop
// ended is dropped) and writes a line saying so; without a loop it only writes
// that the request was ignored. Always Cancel. Callable from any thread.
TerminateReply should_terminate();

// Asks the system to end the program, as a logout would (SIGTERM): the hook
// then posts "app.quit" (the quit-guard probe).
void request_terminate(platform::Backend& backend);

}  // namespace brivane::app::quit_hook
