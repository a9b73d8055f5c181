#pragma once
// The interface's hairline outline and the accent ring around a selected item,
// in points: one look for every widget that draws them.

namespace brivane::ui {

inline constexpr double hairline_width = 1;
inline constexpr double selection_ring_offset = 3;  // from the item's edge to the ring's
inline constexpr double selection_ring_width = 2;

}  // namespace brivane::ui
