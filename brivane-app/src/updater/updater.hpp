#pragma once
// The updater module: the optional software-update module, started once when
// it is present, and the menu's "check for updates".

#include <string_view>

#include "brivane-app/src/platform/backend.hpp"

namespace brivane::app::updater {

// The update module's name in the lines the program writes about it.
extern const std::string_view display_name;

// Whether the update module can be found (the update probe's question).
bool controller_class_present();

// When the module is present and its start was not scheduled yet, schedules it
// on the main queue (after the current handler call); at most once per run.
void schedule_start(platform::Backend& backend);

// Asks the started module to look for updates; without one, writes a line
// saying that checking is unavailable.
void check_for_updates();

}  // namespace brivane::app::updater
