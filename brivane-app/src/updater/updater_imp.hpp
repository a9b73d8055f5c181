#pragma once
// The updater's state and steps, open to tests. Everything runs on the main
// thread, so the values are per thread.

#include <optional>
#include <string_view>

#include "brivane-app/src/updater/update_runtime.hpp"

namespace brivane::app::updater::imp {

// The names of the two settings the build compiles in.
inline constexpr std::string_view feed_key = "update_feed_url";
inline constexpr std::string_view public_key_key = "update_public_key";

// The started controller; set once, never replaced.
inline thread_local std::optional<Controller> CONTROLLER;
// The start was posted to the main queue.
inline thread_local bool SCHEDULED = false;
// A test's runtime in place of the installed module; null for the real one.
inline thread_local UpdateRuntime* RUNTIME = nullptr;

// RUNTIME, or the installed module (loaded at the first call of the process).
UpdateRuntime& runtime();

// Module absent or CONTROLLER set: nothing. Either key absent: nothing. Else
// starts a controller and stores it in CONTROLLER.
void start_updater();

// The build gave the setting `key` a value.
bool info_key_present(std::string_view key);

}  // namespace brivane::app::updater::imp
