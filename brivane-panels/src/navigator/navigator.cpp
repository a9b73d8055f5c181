#include "brivane-panels/src/navigator/navigator.hpp"

#include <algorithm>

#include "brivane-panels/src/navigator/rows.hpp"
#include "brivane-ui/src/icon/icon.hpp"
#include "brivane-ui/src/widgets/box.hpp"
#include "brivane-ui/src/widgets/palette.hpp"
#include "brivane-ui/src/widgets/thumbnail_cell.hpp"

namespace brivane::panels::navigator {
namespace {

constexpr double tile_stroke = 1;
constexpr double tile_radius = 4;
constexpr double tile_icon = 14;

// How far row i moves to make room while slide `dragged` hovers over row `drop`.
double shift_of(std::size_t i, std::size_t dragged, std::size_t drop) {
    if (dragged < i && i <= drop) return -1;
    if (drop <= i && i < dragged) return 1;
    return 0;
}

}  // namespace

void Navigator::paint(render::Painter& painter, render::TextContext& cx, const PaintRequest& request) {
    const std::span<const model::Slide> slides = request.slides;
    const std::size_t n = slides.size();
    const double s = request.scale;
    const Rect& area = request.area;

    // A new revision may have moved or removed the dragged slide; a press that
    // is not dragging yet survives it while its slide is there.
    if (seen_revision != request.revision) {
        if (!(drag.state == DragState::Pressed && drag.index < n)) drag.state = DragState::None;
        seen_revision = request.revision;
    }

    const double content = content_height(n, s);
    if (followed != request.current && content > area.h) {
        const double t = row_pitch * s * double(request.current);
        if (scroll > t) {
            scroll = t;
        } else if (t + band_height * s - scroll > area.h) {
            scroll = t + band_height * s - area.h;
        }
        followed = request.current;
    }
    scroll = ui::clamped_offset(scroll, content, area.h);
    const double top = content > area.h ? area.y - scroll : area.y + (area.h - content) / 2;
    const LaidOut& layout = laid_out.emplace(LaidOut{area, n, s, top});
    const Rows rows = visible_rows(layout);

    const bool refresh = !request.throttle || !last_sweep || request.now - last_sweep->at >= refresh_interval;
    if (refresh && (!last_sweep || last_sweep->revision != request.revision)) {
        cache.sweep(slides);
        last_sweep = LastSweep{request.revision, request.now};
    }
    for (std::size_t i = rows.first; i < rows.end; ++i) cache.keep_up(slides[i], request.revision, refresh, cx);

    painter.push_clip(ui::grown(area, clip_margin * s), 0);

    // During a drag the dragged slide is painted last, and the rows between it
    // and the drop row move one slot towards where it came from.
    const bool dragging = drag.state == DragState::Dragging && drag.index < n;
    const std::optional<std::size_t> drop = dragging ? std::optional(drop_row(layout, drag)) : std::nullopt;
    for (std::size_t i = rows.first; i < rows.end; ++i) {
        if (drop && i == drag.index) continue;
        const double slot = double(i) + (drop ? shift_of(i, drag.index, *drop) : 0);
        paint_unit(painter, cx, slides[i], i, cell_at(layout, slot), i == request.current, s);
    }

    const Rect tile = tile_of(layout);
    painter.stroke_rect(tile, {}, {tile_stroke * s, ui::palette::muted}, tile_radius * s);
    ui::icon::paint(painter, ui::Icon::Plus, ui::centred_square(tile, tile_icon * s), ui::palette::muted);

    if (dragging) {
        // Under the pointer, but never out of the area (the upper bound wins
        // over the lower one in an area shorter than a band).
        const double y = std::max(area.y, std::min(drag.pointer_y - drag.grab, area.y + area.h - band_height * s));
        Rect cell = cell_at(layout, 0);
        cell.y = y;
        paint_unit(painter, cx, slides[drag.index], drag.index, cell, drag.index == request.current, s);
    }

    painter.pop_clip();
}

void Navigator::paint_unit(render::Painter& painter, render::TextContext& cx, const model::Slide& slide,
                           std::size_t index, const Rect& cell, bool current, double scale) const {
    const ui::ThumbnailCell unit{cell, std::uint64_t(index) + 1, current};
    if (const Entry* entry = cache.find(slide.id)) {
        unit.paint_with(painter, scale, cx, entry->recording, slide.size.w, slide.size.h);
    } else {
        unit.paint(painter, scale, cx, slide);
    }
}

}  // namespace brivane::panels::navigator
