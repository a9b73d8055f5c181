#pragma once
// The screens a window can be shown on.

#include <cstdint>
#include <string>

#include "brivane-core/src/plane.hpp"

namespace brivane::platform {

// A display of the backend that listed it; ids stay the same while the display
// is connected and are never reused.
struct DisplayId {
    std::uint64_t value = 0;

    auto operator<=>(const DisplayId&) const = default;
};

struct Display {
    DisplayId id;
    std::string name;  // as the system names it (its model), for people
    Rect geometry;     // logical points in the desktop's coordinates
    double scale = 1;  // device pixels per logical point

    bool operator==(const Display&) const = default;
};

}  // namespace brivane::platform
