#pragma once
// The chart menu: the seven chart presets the toolbar's "Graphique" button
// offers, with their labels and icons.

#include <string_view>
#include <vector>

#include "brivane-app/src/insert/defaults.hpp"
#include "brivane-app/src/ui/icon/icon.hpp"
#include "brivane-app/src/ui/widgets/hits.hpp"
#include "brivane-core/src/plane.hpp"
#include "brivane-render/src/painter/painter.hpp"
#include "brivane-render/src/scene/text_context.hpp"

namespace brivane::app::ui::chart_menu {

// "Barres", "Barres empilées", "Lignes", "Aires", "Camembert", "Donut",
// "Nuage de points".
std::string_view label(insert::ChartPreset preset);
Icon icon(insert::ChartPreset preset);

// Opened empty; each paint places it and records its rows.
struct ChartMenu {
    std::vector<Hit<insert::ChartPreset>> hits;
    Rect rect;

    // Paints the menu under the "Graphique" button `anchor` (physical pixels)
    // in a window `window_width` pixels wide: the presets in their order, 168
    // points wide, rows of 30 points. Each row becomes a hit for its preset.
    void paint(render::Painter& painter, render::TextContext& cx, const Rect& anchor, double window_width,
               double scale);
};

}  // namespace brivane::app::ui::chart_menu
