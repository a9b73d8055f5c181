#pragma once
// Pure geometry of elements on the canvas: picking, handles, resizing, rotating
// and snapping a move. Points are in slide units. Nothing here changes a deck; the
// editor turns the results into commands.

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "brivane-core/src/model/deck.hpp"
#include "brivane-core/src/model/element.hpp"
#include "brivane-core/src/model/ulid.hpp"
#include "brivane-core/src/plane.hpp"

namespace brivane::geometry {

// The handles of a selected element, in the order of the handle list.
enum class Handle : std::uint8_t {
    TopLeft,
    Top,
    TopRight,
    Right,
    BottomRight,
    Bottom,
    BottomLeft,
    Left,
    Rotate,
};

// Vertical guides come from snapping x, horizontal ones from snapping y.
enum class Orientation : std::uint8_t { Vertical, Horizontal };

// A snapping line to draw: at `position` across its own direction, from `start`
// to `end` along it.
struct Guide {
    double position = 0;
    double start = 0;
    double end = 0;
    Orientation orientation = Orientation::Vertical;

    bool operator==(const Guide&) const = default;
};

struct SnapResult {
    std::vector<Guide> guides;  // none, one or two; the vertical one first
    model::Transform transform;

    bool operator==(const SnapResult&) const = default;
};

// The topmost unlocked element whose rotated frame contains the point, edges included.
std::optional<model::ElementId> hit_test(const model::Slide& slide, Point point);

// The nine handles of a frame on the slide, in `Handle` order.
std::array<std::pair<Point, Handle>, 9> handles(const model::Transform& transform);

// The frame after dragging `handle` of `transform` to `point`: the opposite edge
// or corner stays put, both sides stay at 8 or more and the frame never flips.
// A result that would not be finite leaves the transform as it was.
model::Transform resize(const model::Transform& transform, Handle handle, bool keep_aspect,
                        Point point);

// The frame turned so that its top faces `point`, its rotation rounded to `step`
// degrees when one above 0 is given. Unchanged for a point on the centre or one
// that gives no finite angle.
model::Transform rotate(const model::Transform& transform, Point point, std::optional<double> step);

// The rotation an interactive turn to `degrees` gives: rounded to `step` when one
// above 0 is given, then brought into [0, 360) and never -0. NaN for a non-finite angle.
double interactive_rotation(double degrees, std::optional<double> step);

// Where the element `element`, dragged to `transform`, snaps to the slide's edges
// and centre lines or those of the other elements, within `threshold`.
SnapResult snap_move(const model::Slide& slide, const model::ElementId& element,
                     const model::Transform& transform, double threshold);

}  // namespace brivane::geometry
