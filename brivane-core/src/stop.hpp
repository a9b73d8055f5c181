#pragma once
// Stopping the program on a fault that leaves nothing sensible to do: a broken
// build-time invariant or a missing system service.

#include <string_view>

namespace brivane {

// Writes `message` and a line break to standard error in one write, then aborts.
[[noreturn]] void stop(std::string_view message);

}  // namespace brivane
