/*
 * Paints a fixed list of shapes as a popup under an anchor and records where each row landed.
 * Every paint overwrites the rectangle and hits of the one before.
 */
#include "brivane-panels/src/menus/shape_menu.hpp"

#include <array>

#include "brivane-ui/src/widgets/popup_menu.hpp"

namespace brivane::panels::menus {
namespace {

constexpr double shape_menu_width = 168;
constexpr double shape_row_height = 30;

const std::array<ui::PopupRow, 6> rows{{
    {ui::Icon::Rectangle, "Rectangle"},
    {ui::Icon::Ellipse, "Ellipse"},
    {ui::Icon::Line, "Ligne"},
    {ui::Icon::Triangle, "Triangle"},
    {ui::Icon::Arrow, "Flèche"},
    {ui::Icon::Star, "Étoile"},
}};

// Parallel to `rows`: entry i is what row i answers, so both arrays must change together. The
// third row, "Ligne", answers kinds[2], a Line.
const std::array<model::ShapeKind, 6> kinds{{
    {model::ShapeKind::Rectangle, {}},
    {model::ShapeKind::Ellipse, {}},
    {model::ShapeKind::Line, {}},
    {model::ShapeKind::Triangle, {}},
    {model::ShapeKind::Arrow, {}},
    {model::ShapeKind::Star, {}},
}};

}  // namespace

void ShapeMenu::paint(render::Painter& painter, render::TextContext& cx, const Rect& anchor, double window_width,
                      double scale) {
    const ui::PopupMenu menu =
        ui::PopupMenu::under(anchor, rows, shape_row_height, shape_menu_width, window_width, scale);
    menu.paint(painter, scale, cx);
    rect = menu.rect;
    hits = menu.hits<model::ShapeKind>(kinds, scale);
}

}  // namespace brivane::panels::menus
