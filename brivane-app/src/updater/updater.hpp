#pragma once
// The updater module: the optional software-update module, started once when
// it is present and the build configured it, and the menu's "check for
// updates".
//
// The module is `libbrivane-update.so.0` in `lib/brivane` beside the installed
// program (`$ORIGIN/../lib/brivane`); it is "present" when it loads and
// exports both entry points of module_abi.hpp. Its feed address and public
// key are build settings compiled into the program; only their presence is
// tested, their values are the module's business.

#include <string_view>

#include "brivane-platform/src/backend.hpp"

namespace brivane::app::updater {

// The update module's name in the lines the program writes about it.
inline constexpr std::string_view display_name = "brivane-update";

// Whether the update module can be loaded (the update probe's question),
// whatever the keys and whether it started.
bool controller_class_present();

// When the module is present and its start was not scheduled yet on this
// thread, schedules imp::start_updater on the main queue (it runs after the
// current handler call); at most once per thread.
void schedule_start(platform::Backend& backend);

// With a started controller, posts its check for updates to the main queue;
// without one, writes "mises à jour : brivane-update n'est pas initialisé,
// vérification indisponible".
void check_for_updates(platform::Backend& backend);

}  // namespace brivane::app::updater
