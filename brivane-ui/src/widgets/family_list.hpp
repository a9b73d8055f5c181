#pragma once
// The font picker's list of family names, painted inside a scrolling clip.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "brivane-render/src/painter/painter.hpp"
#include "brivane-render/src/scene/text_context.hpp"
#include "brivane-ui/src/widgets/hits.hpp"

namespace brivane::ui {

// Physical pixels; inset and indent points × scale like the other lengths.
// `top` is the list's top on screen, rows are placed below it unscrolled: the
// caller paints the list inside with_scroll at the same offset.
struct FamilyList {
    std::span<const std::string> names;
    std::string_view current;  // highlighted on an exact, case-sensitive match
    double left = 0;
    double width = 0;
    double top = 0;
    double row_height = 0;
    double visible_height = 0;
    double scroll = 0;
    double inset = 0;   // of the highlight from the list's sides
    double indent = 0;  // of the name from the highlight's left

    // Paints every row that shows in the window, the current one on an accent
    // tint and in accent, the others in ink, names at 12 points, medium,
    // centred in their rows. Each row that shows gets the part of it that
    // shows as its zone on screen (scrolled), so a hidden part is never hit.
    void paint(render::Painter& painter, render::TextContext& cx, double scale,
               std::vector<Hit<std::string>>& zones) const;
};

}  // namespace brivane::ui
