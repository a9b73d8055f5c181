#pragma once
// The slide navigator: the strip of thumbnails at the left of the window, with
// a "+" tile under the last one, vertical scrolling and reordering by drag.
// The chrome gives it its area every frame and routes the pointer to it; it
// knows no editor state, only the slides, the current index and the edit
// revision it is painted with, and it never changes the deck: its answers
// (select, add, move) are for the chrome to turn into events.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <variant>

#include "brivane-core/src/model/deck.hpp"
#include "brivane-core/src/plane.hpp"
#include "brivane-panels/src/navigator/thumb_cache.hpp"
#include "brivane-render/src/painter/painter.hpp"
#include "brivane-render/src/scene/text_context.hpp"

namespace brivane::panels::navigator {

// Lengths in points; every one is multiplied by the scale the navigator was
// painted with. Rectangles, points, offsets and wheel deltas are in physical
// pixels.
inline constexpr double column_left = 24;  // from the area's left edge
inline constexpr double column_width = 156;
inline constexpr double thumb_height = 87.75;
inline constexpr double band_height = 103.75;  // a thumbnail and its 16-point number band
inline constexpr double row_pitch = 118.75;    // a band and the 15-point gap under it
inline constexpr double tile_height = 32;      // the "+" tile, one pitch below the last row's start
inline constexpr double drag_threshold = 4;    // vertical movement a press needs to become a drag
inline constexpr double clip_margin = 5;       // the area grown by this much is clipped to

inline constexpr std::chrono::milliseconds refresh_interval{150};

// What the last paint used.
struct LaidOut {
    Rect area;
    std::size_t count = 0;  // slides
    double scale = 1;
    double top = 0;  // of the first thumbnail, after centring or scrolling
};

struct LastSweep {
    std::uint64_t revision = 0;
    std::chrono::steady_clock::time_point at;
};

enum class DragState : std::uint8_t { None, Pressed, Dragging };

// A press on a thumbnail, and the drag it may become.
struct Drag {
    std::size_t index = 0;  // the pressed slide
    double grab = 0;        // press y − that thumbnail's top
    double press_x = 0;
    double press_y = 0;
    double pointer_y = 0;  // the latest pointer y
    DragState state = DragState::None;

    bool operator==(const Drag&) const = default;
};

// Answers of a press.
struct Select {
    std::size_t index;
    bool operator==(const Select&) const = default;
};
struct Add {
    bool operator==(const Add&) const = default;
};
using Press = std::variant<Select, Add>;

// A drop of the dragged slide on another row: indexes from 0.
struct Move {
    std::size_t from;
    std::size_t to;
    bool operator==(const Move&) const = default;
};

// What one paint is given.
struct PaintRequest {
    std::span<const model::Slide> slides;
    std::size_t current = 0;     // the current slide's index
    std::uint64_t revision = 0;  // the editor's edit revision
    Rect area;
    std::chrono::steady_clock::time_point now;
    double scale = 1;
    // True while a canvas drag runs or a slide text is edited: thumbnails are
    // then checked at most once per refresh_interval.
    bool throttle = false;
};

struct Navigator {
    ThumbCache cache;
    std::optional<LastSweep> last_sweep;
    std::optional<LaidOut> laid_out;  // none until the first paint
    std::optional<std::size_t> followed;  // the current index the scroll was last brought to
    std::optional<std::uint64_t> seen_revision;
    Drag drag;
    double scroll = 0;  // 0 at the top

    // Paints the strip inside the request's area (clipped to it grown by
    // clip_margin) and lays it out for the pointer functions below:
    // - a new revision cancels the drag, unless it is a press that has not
    //   started dragging and whose slide still exists;
    // - a current index that changed since the last paint scrolls the least
    //   that shows its thumbnail and number band, when the content (tile_height
    //   + row_pitch × slides) is taller than the area; content that fits is
    //   centred and cannot scroll;
    // - visible slides get their thumbnails recorded or checked (see
    //   ThumbCache::keep_up); entries of deleted slides go when the revision
    //   moved. With `throttle` set, checks and sweeps wait until
    //   refresh_interval has passed since the last sweep, while missing
    //   thumbnails are still recorded;
    // - during a drag the other rows make room for the dragged one, which is
    //   painted last, under the pointer, kept inside the area.
    void paint(render::Painter& painter, render::TextContext& cx, const PaintRequest& request);

    // One thumbnail cell numbered index + 1, at `cell`: the cached recording
    // replayed when the slide has an entry, else the slide painted live.
    void paint_unit(render::Painter& painter, render::TextContext& cx, const model::Slide& slide, std::size_t index,
                    const Rect& cell, bool current, double scale) const;

    // A press. On a thumbnail's band (the column, x from column_left to
    // column_left + column_width past the area's left edge, edges included; y over
    // the thumbnail and its number band): arms the drag and selects that slide.
    // On the "+" tile: Add. Elsewhere, or before the first paint: none.
    std::optional<Press> on_down(Point point);

    // A pointer move while the press is held: keeps y as the pointer's latest
    // and starts the drag once y is more than drag_threshold from the press.
    // Does nothing without an armed press or before the first paint.
    void drag_move(double y);

    // The release: clears the press whatever it was. A drag that had started
    // gives the move to the row the dragged thumbnail was dropped on (rounded
    // to the nearest row, kept within the slides) when that row is another one;
    // a press that never dragged, or a drop on its own row, gives none.
    std::optional<Move> release();

    // The wheel: the offset moves by −delta, kept within the content
    // (tile_height + row_pitch × slide_count, in points) less the area's height.
    // Does nothing before the first paint.
    void scroll_by(double delta, std::size_t slide_count);

    // The slide whose band (as for on_down) holds the point; none before the
    // first paint, without slides, or off every band.
    std::optional<std::size_t> thumb_at(Point point) const;
};

}  // namespace brivane::panels::navigator
