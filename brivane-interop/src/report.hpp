#pragma once
// The report of an import or an export: one French warning for everything that was
// approximated, skipped or lost on the way, in the order it happened.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace brivane::interop {

struct InteropWarning {
    // The 1-based number of the slide concerned (the third listed slide is 3); none
    // for warnings about the package, the presentation or the deck as a whole.
    std::optional<std::size_t> slide;
    // What the warning is about: a part name ("ppt/presentation.xml"), "paquet" for
    // the package root, "arrière-plan", a shape's name, "deck", an element label.
    std::string context;
    // The French message, any quoted value already in place.
    std::string message;

    bool operator==(const InteropWarning&) const = default;
};

// Warnings are only ever appended: never removed, never sorted.
struct InteropReport {
    std::vector<InteropWarning> warnings;

    bool operator==(const InteropReport&) const = default;
};

}  // namespace brivane::interop
