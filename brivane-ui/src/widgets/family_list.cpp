/*
 * Paints the rows of a scrolled list that meet its visible window and appends a clickable zone for
 * each one showing. Painting uses unscrolled positions, while zones have the scroll taken off, so
 * the two must not be mixed.
 */
#include "brivane-ui/src/widgets/family_list.hpp"

#include <algorithm>

#include "brivane-ui/src/text/layout.hpp"
#include "brivane-ui/src/widgets/palette.hpp"

namespace brivane::ui {
namespace {

constexpr double highlight_radius = 8;
constexpr TextStyle name_style{12, 0, model::FontWeight::Medium};

}  // namespace

void FamilyList::paint(render::Painter& painter, render::TextContext& cx, double scale,
                       std::vector<Hit<std::string>>& zones) const {
    // The window is moved into the rows' unscrolled coordinates, so both can be compared directly.
    const double window_top = top + scroll;
    const double window_bottom = window_top + visible_height;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const double row_top = top + row_height * double(i);
        if (row_top + row_height < window_top || row_top > window_bottom) continue;
        const bool is_current = names[i] == current;
        if (is_current) {
            painter.fill_rect({left + inset, row_top, width - 2 * inset, row_height}, {}, palette::accent_tint,
                              highlight_radius * scale);
        }
        const render::TextLayout name = text::layout(cx, names[i], name_style.at_scale(scale));
        text::paint_at(name, {left + inset + indent, row_top + (row_height - name.height) / 2},
                       is_current ? palette::accent : palette::ink, painter);
        // The zone is what shows of the row: a press on the filter above the
        // list or on the margin below it must not pick a hidden family.
        const double zone_top = std::max(row_top, window_top) - scroll;
        // With top 100, scroll 30 and rows 20 high, row 1 spans 120 to 140 and the window starts
        // at 130, so its zone runs from 100 to 110 on screen.
        const double zone_bottom = std::min(row_top + row_height, window_bottom) - scroll;
        // A row that merely touches the window's edge passes the earlier test but has no height
        // left here, so it gets no zone.
        if (zone_bottom > zone_top) zones.push_back({names[i], {left, zone_top, width, zone_bottom - zone_top}});
    }
}

}  // namespace brivane::ui
