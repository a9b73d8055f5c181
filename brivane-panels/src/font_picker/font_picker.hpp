#pragma once
// The font picker: the popup under the inspector's font family row with a
// filter field over a scrolling list of the installed families. It chooses
// nothing itself: the inspector turns a pressed row or Enter into the
// family setter.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "brivane-core/src/plane.hpp"
#include "brivane-render/src/painter/painter.hpp"
#include "brivane-render/src/scene/text_context.hpp"
#include "brivane-ui/src/text_edit/text_edit_session.hpp"
#include "brivane-ui/src/widgets/hits.hpp"

namespace brivane::panels::font_picker {

// Whether the family is listed under the filter: an empty filter lists all,
// else the filter must occur in the family, both lower-cased by the Unicode rules.
bool matches(std::string_view family, std::string_view filter);

// Rectangles, zones, the scroll and heights are physical pixels of the last
// paint (zero before it).
struct FontPicker {
    ui::text_edit::TextEditSession filter_field;
    Rect panel;
    Rect filter_rect;
    // The visible part of the list.
    Rect list_rect;
    // The installed families, as offered when the picker opened.
    std::vector<std::string> families;
    // The filter's text at the last paint: a new text scrolls back to the top.
    std::string last_filter;
    // The visible part of every visible row, on screen.
    std::vector<ui::Hit<std::string>> rows;
    double scroll = 0;
    // 26 points for each matching family.
    double content_height = 0;

    // An empty filter field (the interface family at 12 points, lines
    // wrapped at max(width − 36 points, 1)) over `families`.
    static FontPicker make(render::TextContext& cx, std::vector<std::string> families, double width, double scale);

    // Paints the popup 6 points under `anchor` (the font family row): the
    // filter, then the matching families (at most 8 rows show without
    // scrolling, at least one row's height however short the window), the
    // current family highlighted; records its rectangles and rows.
    Rect paint(render::Painter& painter, render::TextContext& cx, std::string_view current_family,
               const Rect& anchor, bool caret_visible, double window_height, double scale);

    // The first family, in list order, that the filter's text matches.
    std::optional<std::string> first_match() const;

    // The wheel over the list: the offset moves by −delta, kept within the
    // last paint's content.
    void scroll_by(double delta);
};

}  // namespace brivane::panels::font_picker
