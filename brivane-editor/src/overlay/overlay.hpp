#pragma once
// The overlay module: what marks the selection on the canvas, over the slide
// (an outline around each selected element, a dot beside those the slide's
// template made, the handles of a single selection), and which handle lies
// under the pointer, both from one handle layout so that a press hits what
// the user sees. Everything is in window device pixels; sizes are logical
// points times the scale factor s, so the overlay keeps its size whatever the zoom.

#include <array>
#include <optional>
#include <span>
#include <utility>

#include "brivane-core/src/geometry.hpp"
#include "brivane-core/src/model/deck.hpp"
#include "brivane-core/src/model/element.hpp"
#include "brivane-core/src/model/ulid.hpp"
#include "brivane-core/src/plane.hpp"
#include "brivane-editor/src/viewport/viewport.hpp"
#include "brivane-render/src/painter/painter.hpp"

namespace brivane::editor::overlay {

// Drawn in the interface's accent (#0F62FE), handles filled white. Lengths in
// logical points.
inline constexpr double outline_width = 1.5;
inline constexpr double handle_size = 8;            // a square's side, the rotation circle's diameter
inline constexpr double rotation_stem = 24;         // rotation handle beyond the top centre
inline constexpr double template_dot_size = 7;      // diameter
inline constexpr double template_dot_distance = 12; // beyond the top-left corner
inline constexpr double handle_hit_radius = 6;

// An element's frame on the screen: its position and size through the
// viewport, its rotation unchanged.
model::Transform screen_frame(const model::Transform& element, const viewport::Viewport& view);

using HandleLayout = std::array<std::pair<Point, geometry::Handle>, 9>;

// The handles of a screen frame in geometry::handles order, turned with it; the
// rotation handle lies 24 s beyond the top-centre handle, on the line from the
// frame's centre (where geometry::handles put it when the frame has no height).
HandleLayout handle_layout(const model::Transform& frame, double s);

// The handle within 6 s of `pointer` (inclusive) nearest to it; on equal
// distances the earlier one in the layout's order. None when none is that near.
std::optional<geometry::Handle> handle_at(const model::Transform& frame, Point pointer, double s);

// Paints the selection of `slide` (ids not on it are skipped): every outline,
// then the template dots (when `show_dots`, for elements with a template key),
// then, when exactly one element is selected, its handles (axis-aligned
// squares, the rotation stem and circle).
void paint_selection(const model::Slide& slide, std::span<const model::ElementId> selection,
                     const viewport::Viewport& view, bool show_dots, render::Painter& painter, double s);

}  // namespace brivane::editor::overlay
