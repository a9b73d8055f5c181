#pragma once
// The popup menus: a white panel of rows, each an optional icon and a label,
// opened under a toolbar button (shapes, charts) or at a press (a thumbnail's
// context menu).

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "brivane-core/src/plane.hpp"
#include "brivane-render/src/painter/painter.hpp"
#include "brivane-render/src/scene/text_context.hpp"
#include "brivane-ui/src/icon/icon.hpp"
#include "brivane-ui/src/widgets/hits.hpp"

namespace brivane::ui {

struct PopupRow {
    std::optional<Icon> icon;
    std::string_view label;
    bool enabled = true;
};

// Where a popup `size` pixels long starts on one axis of a window `window`
// pixels long, when asked to start at `at`: at most 6 points before the
// window's far edge, at least 6 points after its near edge, the near edge
// winning in a window too small for the popup.
double popup_start(double at, double size, double window, double scale);

// Rect in physical pixels, own lengths points × scale.
struct PopupMenu {
    Rect rect;
    std::span<const PopupRow> rows;
    double row_height = 30;  // points

    // The height of a menu of n rows, in points: the rows and a 6-point
    // margin above and below.
    static double height(std::size_t n, double row_height);

    // A menu of `width` points for the rows, centred under the toolbar button
    // `anchor` and 8 points below it, kept inside the window's sides as
    // popup_start keeps it.
    static PopupMenu under(const Rect& anchor, std::span<const PopupRow> rows, double row_height, double width,
                           double window_width, double scale);

    // Row i's band, 6 points in from the menu's sides: where it answers a press.
    Rect row_rect(std::size_t i, double scale) const;

    // The enabled rows' bands, each with the item of the same index.
    template <class Item>
    std::vector<Hit<Item>> hits(std::span<const Item> items, double scale) const {
        std::vector<Hit<Item>> out;
        for (std::size_t i = 0; i < rows.size() && i < items.size(); ++i) {
            if (rows[i].enabled) out.push_back({items[i], row_rect(i, scale)});
        }
        return out;
    }

    // The panel look with 10-point corners. In each row, centred in it
    // vertically: the icon in a 15-point box 14 points from the menu's left
    // edge, then the label (12 points, medium) 39 points from that edge, or
    // 18 points for a row without icon; ink, or muted for a disabled row.
    void paint(render::Painter& painter, double scale, render::TextContext& cx) const;
};

}  // namespace brivane::ui
