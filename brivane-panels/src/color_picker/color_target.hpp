#pragma once
// The colour picker module: the popup that edits one colour of the selection
// or of the slide. Here, what a picker edits.

#include <cstddef>
#include <variant>

namespace brivane::panels::color_picker {

// The colour a picker edits, in this order; each target has its own setter
// event in the inspector's events.
struct ColorTarget {
    struct Text {
        bool operator==(const Text&) const = default;
    };
    struct Fill {
        bool operator==(const Fill&) const = default;
    };
    struct Stroke {
        bool operator==(const Stroke&) const = default;
    };
    struct Background {
        bool operator==(const Background&) const = default;
    };
    // A chart serie's colour, by the serie's index.
    struct Serie {
        std::size_t index = 0;
        bool operator==(const Serie&) const = default;
    };

    std::variant<Text, Fill, Stroke, Background, Serie> value;

    bool operator==(const ColorTarget&) const = default;
};

}  // namespace brivane::panels::color_picker
