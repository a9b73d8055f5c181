#pragma once
// The chart menu: the seven chart presets the toolbar's "Graphique" button
// offers, with their labels and icons.

#include <string_view>
#include <vector>

#include "brivane-core/src/plane.hpp"
#include "brivane-editor/src/insert/defaults.hpp"
#include "brivane-render/src/painter/painter.hpp"
#include "brivane-render/src/scene/text_context.hpp"
#include "brivane-ui/src/icon/icon.hpp"
#include "brivane-ui/src/widgets/hits.hpp"

namespace brivane::panels::menus {

// "Barres", "Barres empilées", "Lignes", "Aires", "Camembert", "Donut",
// "Nuage de points".
std::string_view label(editor::insert::ChartPreset preset);
ui::Icon icon(editor::insert::ChartPreset preset);

// Opened empty; each paint places it and records its rows.
struct ChartMenu {
    std::vector<ui::Hit<editor::insert::ChartPreset>> hits;
    Rect rect;

    // Paints the menu under the "Graphique" button `anchor` (physical pixels)
    // in a window `window_width` pixels wide: the presets in their order, 168
    // points wide, rows of 30 points. Each row becomes a hit for its preset.
    void paint(render::Painter& painter, render::TextContext& cx, const Rect& anchor, double window_width,
               double scale);
};

}  // namespace brivane::panels::menus
