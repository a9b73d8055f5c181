#pragma once
// The interactive editor's start-up, once the command line chose it.

#include <memory>
#include <optional>
#include <string>

#include "brivane-app/src/cli.hpp"
#include "brivane-app/src/document/early_read.hpp"
#include "brivane-app/src/main/app.hpp"
#include "brivane-platform/src/backend.hpp"

namespace brivane::app {

// The name the desktop knows the editor by on its session bus, which its
// desktop entry's file is named after. None for the probes: they check this
// run's own paths, so they never hand over to an editor already running.
std::optional<std::string> application_id(const LaunchOptions& options);

// The application as the loop first sees it: the untitled document, the menu
// bar (not installed yet), no decoded image, a fresh text context, the chrome
// with nothing open, the caret's blink counted from now and the launch options.
// `early` is the launch document's reading, if it was started before the windows.
std::unique_ptr<App> make_app(platform::Backend& backend, const LaunchOptions& options,
                              document::EarlyRead early = {});

// Hands proxies of the loop to the menu forwarder and to the quit and open-file
// hooks, makes the application, runs the loop until it is told to exit, then
// reports the quit-guard probe. The exit status: 0.
int run_interactive(platform::Backend& backend, const LaunchOptions& options, document::EarlyRead early = {});

}  // namespace brivane::app
