#pragma once
// The thumbnail context menu, opened by a right click on a slide of the
// navigator.

#include <cstddef>
#include <string>
#include <vector>

#include "brivane-core/src/plane.hpp"
#include "brivane-render/src/painter/painter.hpp"
#include "brivane-render/src/scene/text_context.hpp"
#include "brivane-ui/src/widgets/hits.hpp"

namespace brivane::panels::menus {

struct ContextItem {
    std::string label;
    bool enabled = true;
};

// Opened empty of hits; each paint places it and records its enabled items.
struct ContextMenu {
    std::vector<ContextItem> items;
    // The enabled items' bands, with the item's index.
    std::vector<ui::Hit<std::size_t>> hits;
    std::size_t slide = 0;  // the slide it was opened for
    Point at;               // the press that opened it, physical pixels
    Rect rect;

    // The one item "Supprimer la slide", enabled as given.
    static ContextMenu for_slide(std::size_t slide, bool enabled, Point at);

    // Paints the menu at the press, in a window of w × h pixels: 184 points
    // wide, rows of 32 points, labels 18 points in, a disabled item muted and
    // without hit. Kept 6 points inside the window on both axes.
    void paint(render::Painter& painter, render::TextContext& cx, double window_width, double window_height,
               double scale);
};

}  // namespace brivane::panels::menus
