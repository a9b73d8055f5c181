// The toolbar and the undo and redo pill. Across the toolbar, x runs in points
// from the pill's left edge; heights are from the window's top.

#include <array>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "brivane-core/src/text/decimal.hpp"
#include "brivane-panels/src/chrome/parts.hpp"
#include "brivane-ui/src/text/layout.hpp"
#include "brivane-ui/src/widgets/box.hpp"
#include "brivane-ui/src/widgets/button.hpp"
#include "brivane-ui/src/widgets/icon_button.hpp"
#include "brivane-ui/src/widgets/palette.hpp"
#include "brivane-ui/src/widgets/panel.hpp"

namespace brivane::panels::chrome {
namespace {

// The pieces fill this width exactly: 8 for the edge, 236 for four buttons and their gaps, 25 for
// a separator, 116 for two buttons, 25 again, 102 for the zoom, 10 + 118 for the last button and 8
// for the other edge, 648 in all. A change to any width or gap needs the same change here, or the
// right margin no longer matches the left.
constexpr double toolbar_width = 648;
constexpr double toolbar_height = 62;
constexpr double toolbar_top = 10;
constexpr double edge_margin = 8;

// Each piece has its own top, chosen with its height so that all share the pill's middle at 10 +
// 31 = 41 points: 17 + 24 for the buttons, 28 + 13 for separators and zoom zones, 21 + 20 for the
// last button.
constexpr double button_top = 17;
constexpr double button_width = 56;
constexpr double button_height = 48;
constexpr double button_gap = 4;

constexpr double group_gap = 12;  // on both sides of a separator
constexpr double separator_top = 28;
constexpr double separator_height = 26;

constexpr double zoom_zone_top = 28;
constexpr double zoom_zone_side = 26;
constexpr double zoom_icon_side = 12;
constexpr double zoom_gap = 4;
constexpr double zoom_label_width = 42;
constexpr ui::TextStyle zoom_style{11.5f, 0, model::FontWeight::Medium};

constexpr double present_gap = 10;
constexpr double present_top = 21;
constexpr double present_width = 118;
constexpr double present_height = 40;

// The pill spans 10 to 104 points and its zones 16 to 56 and 58 to 98, which leaves 6 points at
// either end and 2 between them. Both middles lie at 36 points from the top.
constexpr double undo_left = 10;
constexpr double undo_top = 10;
constexpr double undo_width = 94;
constexpr double undo_height = 52;
constexpr double undo_zone_side = 40;
constexpr double undo_zone_top = 16;
constexpr double undo_zone_left = 16;
constexpr double redo_zone_left = 58;
constexpr double undo_icon_side = 20;

using actions::Action;

ChromeEvent act(Action action) { return {ChromeEvent::Act{action}}; }

// The button of `action` as its row gives it.
const actions::Button& button_of(Action action) { return *actions::row(action).button; }

// Lays the toolbar's pieces out from left to right.
class Row {
public:
    // `left` is in pixels, while every width, top and height given later is in points.
    Row(double left, double scale) : left_(left), s_(scale) {}

    // The next piece, `width` points wide, at `top` points from the window's top.
    Rect take(double width, double top, double height) {
        // Only `left_` is already scaled. At scale 2 the first button starts 16 pixels from the
        // pill's edge, is 112 wide and has its top at 34.
        const Rect r{left_ + x_ * s_, top * s_, width * s_, height * s_};
        // The position advances in points, so the order of the take and skip calls is the layout
        // itself.
        x_ += width;
        return r;
    }
    void skip(double width) { x_ += width; }

private:
    double left_;
    double s_;
    double x_ = edge_margin;
};

// Paints one group with gaps between its buttons but none before the first or after the last,
// since the separators bring their own. `rects` may be shorter than the group: it receives the
// first rectangles only, and an empty one receives none.
void paint_buttons(render::Painter& painter, render::TextContext& cx, Row& row, std::span<const Action> buttons,
                   const Offered& offered, double s, std::vector<ui::Hit<ChromeEvent>>& hits,
                   std::span<Rect> rects) {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (i > 0) row.skip(button_gap);
        const Rect r = row.take(button_width, button_top, button_height);
        const actions::Button& button = button_of(buttons[i]);
        // `offered` is indexed by the action's own number, not by the button's place in the group.
        ui::IconButton{std::string(button.label), r, button.icon, offered[std::size_t(buttons[i])]}.paint(painter, s,
                                                                                                       cx);
        hits.push_back({act(buttons[i]), r});
        if (i < rects.size()) rects[i] = r;
    }
}

void paint_separator(render::Painter& painter, Row& row) {
    row.skip(group_gap);
    // The line itself takes 1 point of the row, so a separator uses 12 + 1 + 12 = 25.
    painter.fill_rect(row.take(1, separator_top, separator_height), {}, ui::palette::hairline, 0);
    row.skip(group_gap);
}

void paint_zoom_zone(render::Painter& painter, Row& row, Action zoom, const Offered& offered, double s,
                     std::vector<ui::Hit<ChromeEvent>>& hits) {
    // The zone is the target and the icon is smaller: 12 points centred in 26 leaves 7 on each
    // side that answer too.
    const Rect r = row.take(zoom_zone_side, zoom_zone_top, zoom_zone_side);
    ui::icon::paint(painter, button_of(zoom).icon, ui::centred_square(r, zoom_icon_side * s),
                    offered[std::size_t(zoom)] ? ui::palette::secondary : ui::palette::muted);
    hits.push_back({act(zoom), r});
}

}  // namespace

std::string zoom_label(std::uint32_t percent) { return brivane::text::shortest_fixed(double(percent)) + " %"; }

// Every piece takes its place from the one `row`, so the calls below must stay in left to right
// order. Moving or dropping one shifts all that follow.
ToolbarRects paint_toolbar(render::Painter& painter, render::TextContext& cx, std::uint32_t zoom_percent,
                           const Offered& offered, double window_width, double s,
                           std::vector<ui::Hit<ChromeEvent>>& hits) {
    const Rect pill{(window_width - toolbar_width * s) / 2, toolbar_top * s, toolbar_width * s, toolbar_height * s};
    ui::Panel{pill, pill.h / 2}.paint(painter, s);
    Row row(pill.x, s);

    constexpr std::array inserts{Action::InsertText, Action::ToggleShapeMenu, Action::ToggleChartMenu,
                                 Action::InsertImage};
    // One shorter than the inserts: the image button's rectangle is not kept.
    std::array<Rect, 3> insert_rects;
    paint_buttons(painter, cx, row, inserts, offered, s, hits, insert_rects);
    paint_separator(painter, row);

    constexpr std::array looks{Action::InsertFromTemplate, Action::EditCycleColor};
    paint_buttons(painter, cx, row, looks, offered, s, hits, {});
    paint_separator(painter, row);

    paint_zoom_zone(painter, row, Action::ZoomOut, offered, s, hits);
    row.skip(zoom_gap);
    // Centred on the buttons' middle line.
    const Rect box = row.take(zoom_label_width, button_top, button_height);
    const render::TextLayout zoom = ui::text::layout(cx, zoom_label(zoom_percent), zoom_style.at_scale(s));
    ui::text::paint_at(zoom, {box.x + (box.w - zoom.width) / 2, box.y + (box.h - zoom.height) / 2}, ui::palette::ink,
                       painter);
    row.skip(zoom_gap);
    paint_zoom_zone(painter, row, Action::ZoomIn, offered, s, hits);

    row.skip(present_gap);
    const Rect present = row.take(present_width, present_top, present_height);
    const actions::Button& presenting = button_of(Action::PresentationToggle);
    ui::Button{std::string(presenting.label), present, ui::ButtonStyle::Primary, presenting.icon,
               offered[std::size_t(Action::PresentationToggle)]}
        .paint(painter, s, cx);
    hits.push_back({act(Action::PresentationToggle), present});

    // Indices 1 and 2 are the places of ToggleShapeMenu and ToggleChartMenu in `inserts`.
    // Reordering that array means changing them here.
    return {pill, insert_rects[1], insert_rects[2]};
}

Rect paint_undo_redo(render::Painter& painter, bool can_undo, bool can_redo, double s,
                     std::vector<ui::Hit<ChromeEvent>>& hits) {
    // This pill is placed from the window's left edge and does not use Row, so its zones are given
    // as absolute points.
    const Rect pill{undo_left * s, undo_top * s, undo_width * s, undo_height * s};
    ui::Panel{pill, pill.h / 2}.paint(painter, s);
    const struct {
        double left;
        Action action;
        bool enabled;
    } arrows[] = {
        {undo_zone_left, Action::EditUndo, can_undo},
        {redo_zone_left, Action::EditRedo, can_redo},
    };
    for (const auto& arrow : arrows) {
        const Rect zone{arrow.left * s, undo_zone_top * s, undo_zone_side * s, undo_zone_side * s};
        // The 20 point icon sits in a 40 point zone, so the target reaches 10 points beyond it on
        // each side.
        ui::icon::paint(painter, button_of(arrow.action).icon, ui::centred_square(zone, undo_icon_side * s),
                        arrow.enabled ? ui::palette::ink : ui::palette::muted);
        hits.push_back({act(arrow.action), zone});
    }
    return pill;
}

}  // namespace brivane::panels::chrome
