// The navigator's share of the pointer: the press, the drag that may follow,
// the drop, the wheel and the hover test, all against the last paint's layout.

#include <cmath>
#include <utility>

#include "brivane-panels/src/navigator/navigator.hpp"
#include "brivane-panels/src/navigator/rows.hpp"
#include "brivane-ui/src/widgets/box.hpp"

namespace brivane::panels::navigator {

// Rows are tested before the tile, and a press on a row both selects it and arms a drag in the
// Pressed state. Nothing counts as moved until drag_move sees the pointer pass the threshold.
std::optional<Press> Navigator::on_down(Point point) {
    if (!laid_out) return std::nullopt;
    const LaidOut& layout = *laid_out;
    const double s = layout.scale;
    if (const std::optional<std::size_t> row = band_at(layout, point)) {
        const double row_top = layout.top + row_pitch * s * double(*row);
        // The grab is the distance from the row's top to the pointer, so drop_row can later
        // recover where the thumbnail's top is.
        drag = Drag{*row, point.y - row_top, point.x, point.y, point.y, DragState::Pressed};
        return Select{*row};
    }
    if (ui::contains(tile_of(layout), point)) return Add{};
    return std::nullopt;
}

void Navigator::drag_move(double y) {
    if (!laid_out || drag.state == DragState::None) return;
    drag.pointer_y = y;
    // The distance is taken from the press, not from the previous move, so slow movement adds up.
    // Coming back near the press does not undo Dragging.
    if (drag.state == DragState::Pressed && std::abs(y - drag.press_y) > drag_threshold * laid_out->scale) {
        drag.state = DragState::Dragging;
    }
}

std::optional<Move> Navigator::release() {
    // Resetting before any check ends the drag on every path, including a plain click.
    const Drag released = std::exchange(drag, Drag{});
    // A later paint may have laid out fewer slides than at the press. The index check also ensures
    // at least one slide, which drop_row needs.
    if (released.state != DragState::Dragging || !laid_out || released.index >= laid_out->count) return std::nullopt;
    const std::size_t to = drop_row(*laid_out, released);
    if (to == released.index) return std::nullopt;
    return Move{released.index, to};
}

void Navigator::scroll_by(double delta, std::size_t slide_count) {
    if (!laid_out || !std::isfinite(delta)) return;
    // A positive delta lowers the offset. The limit uses the caller's slide count, which may
    // differ from the painted one.
    scroll = ui::clamped_offset(scroll - delta, content_height(slide_count, laid_out->scale), laid_out->area.h);
}

std::optional<std::size_t> Navigator::thumb_at(Point point) const {
    if (!laid_out) return std::nullopt;
    return band_at(*laid_out, point);
}

}  // namespace brivane::panels::navigator
