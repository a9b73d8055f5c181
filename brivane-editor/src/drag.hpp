#pragma once
// The pointer gesture running on the canvas. While one runs, the history holds an
// open transaction, so that the whole gesture becomes one undo step.

#include <variant>

#include "brivane-core/src/geometry.hpp"
#include "brivane-core/src/model/element.hpp"
#include "brivane-core/src/model/ulid.hpp"

namespace brivane::editor {

struct Drag {
    struct None {
        bool operator==(const None&) const = default;
    };

    // Dragging the element by the point where it was grabbed.
    struct Move {
        model::ElementId element;
        // Element origin minus pointer position at the press, in slide units.
        double grab_dx = 0;
        double grab_dy = 0;
        // The element's frame at the press: a move that ends there leaves no step.
        model::Transform start;

        bool operator==(const Move&) const = default;
    };

    // Dragging one of the eight resize handles of the single selected element.
    struct Resize {
        geometry::Handle handle = geometry::Handle::TopLeft;
        model::Transform start;  // the element's frame at the press
        model::ElementId element;

        bool operator==(const Resize&) const = default;
    };

    // Dragging the rotation handle of the single selected element.
    struct Rotate {
        model::Transform start;  // the element's frame at the press
        model::ElementId element;

        bool operator==(const Rotate&) const = default;
    };

    std::variant<None, Move, Resize, Rotate> gesture;

    bool is_none() const { return std::holds_alternative<None>(gesture); }

    bool operator==(const Drag&) const = default;
};

}  // namespace brivane::editor
