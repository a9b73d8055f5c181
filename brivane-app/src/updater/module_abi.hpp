#pragma once
// What the update module exports: two C entry points, looked up by name.

namespace brivane::app::updater {

// Creates the module's updater controller, started at once, with no delegates
// of ours; the module owns it for the rest of the process.
inline constexpr const char* start_controller_symbol = "brivane_update_start_controller";
using StartControllerFn = void* (*)();

// Asks the controller to look for updates; what it shows is its own business.
inline constexpr const char* check_symbol = "brivane_update_check";
using CheckFn = void (*)(void* controller);

// The module's file name, in `lib/brivane` beside the program's folder.
inline constexpr const char* module_file_name = "libbrivane-update.so.0";

}  // namespace brivane::app::updater
