/*
 * Builds the slide's context menu and paints it at the press point, moved as needed to fit the
 * window. Each paint replaces the rectangle and the hits.
 */
#include "brivane-panels/src/menus/context_menu.hpp"

#include <numeric>

#include "brivane-ui/src/widgets/popup_menu.hpp"

namespace brivane::panels::menus {
namespace {

constexpr double context_menu_width = 184;
constexpr double context_row_height = 32;

}  // namespace

ContextMenu ContextMenu::for_slide(std::size_t slide, bool enabled, Point at) {
    return ContextMenu{{{"Supprimer la slide", enabled}}, {}, slide, at, {}};
}

void ContextMenu::paint(render::Painter& painter, render::TextContext& cx, double window_width,
                        double window_height, double scale) {
    std::vector<ui::PopupRow> rows;
    for (const ContextItem& item : items) rows.push_back({std::nullopt, item.label, item.enabled});
    const double w = context_menu_width * scale;
    // The height depends on the item count, so the rows must be gathered before the menu can be
    // placed.
    const double h = ui::PopupMenu::height(rows.size(), context_row_height) * scale;
    rect = {ui::popup_start(at.x, w, window_width, scale), ui::popup_start(at.y, h, window_height, scale), w, h};
    const ui::PopupMenu menu{rect, rows, context_row_height};
    menu.paint(painter, scale, cx);
    std::vector<std::size_t> indexes(items.size());
    // Numbers the items 0, 1, 2…, disabled ones included, so a hit's value indexes `items`
    // directly.
    std::iota(indexes.begin(), indexes.end(), std::size_t{0});
    hits = menu.hits<std::size_t>(indexes, scale);
}

}  // namespace brivane::panels::menus
