#include "brivane-app/src/ui/shape_menu/shape_menu.hpp"

#include <array>

#include "brivane-app/src/ui/widgets/popup_menu.hpp"

namespace brivane::app::ui::shape_menu {
namespace {

constexpr double menu_width = 168;
constexpr double row_height = 30;

const std::array<PopupRow, 6> rows{{
    {Icon::Rectangle, "Rectangle"},
    {Icon::Ellipse, "Ellipse"},
    {Icon::Line, "Ligne"},
    {Icon::Triangle, "Triangle"},
    {Icon::Arrow, "Flèche"},
    {Icon::Star, "Étoile"},
}};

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
    const PopupMenu menu = PopupMenu::under(anchor, rows, row_height, menu_width, window_width, scale);
    menu.paint(painter, scale, cx);
    rect = menu.rect;
    hits = menu.hits<model::ShapeKind>(kinds, scale);
}

}  // namespace brivane::app::ui::shape_menu
