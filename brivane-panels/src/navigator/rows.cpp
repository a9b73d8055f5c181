/*
 * Converts between positions in the strip and row numbers, for one painted layout. Row i starts at
 * top + row_pitch × scale × i: cell_at applies this forwards, while band_at, visible_rows and
 * drop_row divide by the scaled pitch, so the scale must not be zero. Those quotients go through
 * row_within before they serve as indices.
 */
#include "brivane-panels/src/navigator/rows.hpp"

#include <algorithm>
#include <cmath>

namespace brivane::panels::navigator {
namespace {

// A row count computed in floating point, kept within [0, n]; not a number gives 0.
std::size_t row_within(double row, std::size_t n) {
    // Written as a negation so that not a number also lands here. The upper bound is tested before
    // the cast because converting a double too large for size_t is undefined.
    if (!(row > 0)) return 0;
    return row >= double(n) ? n : std::size_t(row);
}

}  // namespace

double content_height(std::size_t count, double scale) { return (tile_height + row_pitch * double(count)) * scale; }

Rect cell_at(const LaidOut& laid_out, double slot) {
    const double s = laid_out.scale;
    return {laid_out.area.x + column_left * s, laid_out.top + row_pitch * s * slot, column_width * s,
            thumb_height * s};
}

Rect tile_of(const LaidOut& laid_out) {
    Rect tile = cell_at(laid_out, double(laid_out.count));
    tile.h = tile_height * laid_out.scale;
    return tile;
}

std::optional<std::size_t> band_at(const LaidOut& laid_out, Point point) {
    const double s = laid_out.scale;
    const double left = laid_out.area.x + column_left * s;
    if (!(point.x >= left && point.x <= left + column_width * s)) return std::nullopt;
    // The row the division points to, or its neighbour when rounding put an
    // edge on the wrong side; bands never overlap.
    const double guess = std::floor((point.y - laid_out.top) / (row_pitch * s));
    // A guess of 4 tries rows 3, 4 and 5; a guess of 0 tries row 0 alone, as row_within cuts off
    // the negative side.
    const std::size_t from = row_within(guess - 1, laid_out.count);
    const std::size_t to = row_within(guess + 2, laid_out.count);
    for (std::size_t i = from; i < to; ++i) {
        const double top = laid_out.top + row_pitch * s * double(i);
        if (point.y >= top && point.y <= top + band_height * s) return i;
    }
    return std::nullopt;
}

Rows visible_rows(const LaidOut& laid_out) {
    const double s = laid_out.scale;
    const Rect& area = laid_out.area;
    const std::size_t n = laid_out.count;
    // Solves for the first band whose bottom reaches the area's top. With a pitch of 100, a band
    // of 80, top 0 and the area from 180, (180 - 80) / 100 gives row 1, whose band ends exactly at
    // 180.
    const std::size_t first = row_within(std::ceil((area.y - laid_out.top - band_height * s) / (row_pitch * s)), n);
    const std::size_t end = row_within(std::floor((area.y + area.h - laid_out.top) / (row_pitch * s)) + 1, n);
    // Keeps end - first from wrapping round as an unsigned number.
    return {first, std::max(end, first)};
}

std::size_t drop_row(const LaidOut& laid_out, const Drag& drag) {
    // With a pitch of 100 and top 0, a pointer at 270 holding a thumbnail 30 below its top gives
    // 2.4, so row 2.
    const double row = std::round((drag.pointer_y - drag.grab - laid_out.top) / (row_pitch * laid_out.scale));
    return row_within(row, laid_out.count - 1);
}

}  // namespace brivane::panels::navigator
