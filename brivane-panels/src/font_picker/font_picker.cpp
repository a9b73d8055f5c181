// The font picker: filtering, painting and scrolling the family list.

#include "brivane-panels/src/font_picker/font_picker.hpp"

#include <algorithm>
#include <utility>

#include "brivane-ui/src/text/case.hpp"
#include "brivane-ui/src/text/layout.hpp"
#include "brivane-ui/src/text_edit/panel_field.hpp"
#include "brivane-ui/src/widgets/family_list.hpp"
#include "brivane-ui/src/widgets/palette.hpp"
#include "brivane-ui/src/widgets/panel.hpp"
#include "brivane-ui/src/widgets/scroll.hpp"

namespace brivane::panels::font_picker {
namespace {

// Lengths in points.
constexpr double filter_wrap_margin = 36;
constexpr double anchor_gap = 6;
constexpr double row_height = 26;
constexpr double max_list = 208;  // 8 rows
// The filter's 32 and three insets of 8: above the filter, between it and the list, and below the
// list.
constexpr double chrome_height = 56;  // the filter and the margins around the list
constexpr double bottom_margin = 70;
// chrome_height and one row of 26, so at least one row stays visible.
constexpr double min_height = 82;
constexpr double radius = 10;
constexpr double inset = 8;
constexpr double filter_height = 32;
constexpr double filter_radius = 8;
constexpr double filter_outline = 1.5;
constexpr double text_inset = 10;
constexpr double row_indent = 10;
constexpr double empty_left = 18;
constexpr ui::TextStyle label_style{12, 0, model::FontWeight::Medium};

}  // namespace

// A plain substring test that ignores case: "SER" finds "Serif". The filter is not trimmed, so a
// space in it must be found in the name too.
bool matches(std::string_view family, std::string_view filter) {
    return filter.empty() || ui::text::lower_case(family).find(ui::text::lower_case(filter)) != std::string::npos;
}

FontPicker FontPicker::make(render::TextContext& cx, std::vector<std::string> families, double width, double scale) {
    FontPicker picker;
    // The wrap width is kept at 1 pixel or more, however narrow the picker.
    picker.filter_field = ui::text_edit::panel_field(cx, "", std::max(width - filter_wrap_margin * scale, 1.0), scale);
    picker.families = std::move(families);
    return picker;
}

// Searches the families with the field's present text rather than the rows of the last paint, so
// it is right even when the text has changed since. The order is that of the families, as in the
// painted list.
std::optional<std::string> FontPicker::first_match() const {
    const std::string& filter = filter_field.text();
    const auto found = std::ranges::find_if(families, [&](const std::string& f) { return matches(f, filter); });
    if (found == families.end()) return std::nullopt;
    return *found;
}

void FontPicker::scroll_by(double delta) {
    // A positive delta moves towards the top. The limit uses the heights of the last paint, and
    // the inner max keeps it from going negative, since std::clamp needs its upper bound at or
    // above the lower one.
    scroll = std::clamp(scroll - delta, 0.0, std::max(content_height - list_rect.h, 0.0));
}

Rect FontPicker::paint(render::Painter& painter, render::TextContext& cx, std::string_view current_family,
                       const Rect& anchor, bool caret_visible, double window_height, double scale) {
    const double s = scale;
    const std::string& filter = filter_field.text();
    // A changed filter gives another list, which is shown from its top.
    if (filter != last_filter) {
        scroll = 0;
        last_filter = filter;
    }
    std::vector<std::string> shown;
    std::ranges::copy_if(families, std::back_inserter(shown), [&](const std::string& f) { return matches(f, filter); });
    const double n = double(shown.size());

    const double y = anchor.y + anchor.h + anchor_gap * s;
    // No match still takes the height of one row, which holds the message painted below.
    const double list_height = std::min(row_height * s * std::max(n, 1.0), max_list * s);
    // The panel shrinks to keep the bottom margin, but not under min_height, which may then
    // overrun it. At scale 1 with 20 matches, y = 300 and a window of 600, it wants 56 + 208 = 264
    // and gets 600 - 70 - 300 = 230.
    const double h = std::min(chrome_height * s + list_height, std::max(window_height - bottom_margin * s - y, min_height * s));
    panel = {anchor.x, y, anchor.w, h};
    ui::Panel{panel, radius * s}.paint(painter, s);

    filter_rect = {panel.x + inset * s, panel.y + inset * s, panel.w - 2 * inset * s, filter_height * s};
    painter.fill_rect(filter_rect, {}, ui::palette::field, filter_radius * s);
    painter.stroke_rect(filter_rect, {}, {filter_outline * s, ui::palette::accent}, filter_radius * s);
    if (filter.empty()) {
        const render::TextLayout hint = ui::text::layout(cx, "Rechercher une police", label_style.at_scale(s));
        ui::text::paint_at(hint, {filter_rect.x + text_inset * s, filter_rect.y + (filter_rect.h - hint.height) / 2},
                           ui::palette::muted, painter);
    }
    ui::text_edit::paint_field_line(filter_field, painter, cx, filter_rect, filter_radius * s, caret_visible, s);

    const double top = filter_rect.y + filter_rect.h + inset * s;
    // What the panel's height leaves after the filter and margins: a panel of 230 at scale 1 gives
    // 230 - 48 - 8 = 174.
    list_rect = {panel.x, top, panel.w, std::max(panel.y + panel.h - top - inset * s, 0.0)};
    const double row = row_height * s;
    content_height = row * n;
    // The same filter can still need this, because a resized window changes the list's height and
    // so the furthest scroll.
    scroll = std::clamp(scroll, 0.0, std::max(content_height - list_rect.h, 0.0));

    // Cleared before the branch, so rows from an earlier paint do not linger when nothing matches.
    rows.clear();
    if (shown.empty()) {
        const render::TextLayout none = ui::text::layout(cx, "Aucune police trouvée", label_style.at_scale(s));
        ui::text::paint_at(none, {panel.x + empty_left * s, top + (row - none.height) / 2}, ui::palette::muted,
                           painter);
    } else {
        const ui::FamilyList list{shown, current_family, list_rect.x, list_rect.w, top, row, list_rect.h, scroll,
                                  inset * s, row_indent * s};
        ui::with_scroll(painter, list_rect, 0, scroll, [&](render::Painter& p) { list.paint(p, cx, s, rows); });
    }
    return panel;
}

}  // namespace brivane::panels::font_picker
