#pragma once
// The chrome's fixed parts, painted in the chrome's paint: each paints itself,
// appends its hits and returns what the chrome records of it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "brivane-core/src/plane.hpp"
#include "brivane-panels/src/chart_data/chart_data.hpp"
#include "brivane-panels/src/chrome/chrome_event.hpp"
#include "brivane-panels/src/chrome/offered.hpp"
#include "brivane-render/src/painter/painter.hpp"
#include "brivane-render/src/scene/text_context.hpp"
#include "brivane-ui/src/widgets/hits.hpp"

namespace brivane::panels::chrome {

// "{} %": the toolbar's and the placard's zoom.
std::string zoom_label(std::uint32_t percent);

struct ToolbarRects {
    Rect pill;
    Rect shape_button;
    Rect chart_button;
};

// The floating pill at the top centre of a window `window_width` pixels wide,
// 648 × 62 points: the insert buttons, the gallery and theme buttons, the zoom
// with its minus and plus, and "Présenter". A button whose action is not
// offered is muted; every button answers its event (perform refuses it).
ToolbarRects paint_toolbar(render::Painter& painter, render::TextContext& cx, std::uint32_t zoom_percent,
                           const Offered& offered, double window_width, double scale,
                           std::vector<ui::Hit<ChromeEvent>>& hits);

// The undo and redo pill at the top left; each arrow is ink when it has a
// step to take (undo_target, redo_target), muted when not, and answers either
// way. Returns the pill.
Rect paint_undo_redo(render::Painter& painter, bool can_undo, bool can_redo, double scale,
                     std::vector<ui::Hit<ChromeEvent>>& hits);

// The placard centred at the bottom: the zoom, then the slide counter between
// its previous and next arrows. Only an arrow that can move answers. Returns
// the placard.
Rect paint_placard(render::Painter& painter, render::TextContext& cx, std::uint32_t zoom_percent,
                   std::size_t current, std::size_t count, double window_width, double window_height, double scale,
                   std::vector<ui::Hit<ChromeEvent>>& hits);

// The chart data panel centred in the window, sized for its grid (at most 12
// rows shown) but never more than the window less 80 points: its title, the
// grid and "Terminé", all clipped to the panel. Stores the panel's and the
// button's rectangles in the panel and returns the panel's.
Rect paint_chart_data(render::Painter& painter, render::TextContext& cx, chart_data::ChartDataPanel& panel,
                      bool caret_visible, double window_width, double window_height, double scale);

}  // namespace brivane::panels::chrome
