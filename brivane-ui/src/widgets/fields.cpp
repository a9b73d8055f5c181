/*
 * Paints the number and text fields through two shared helpers: one fills the background and sets
 * the value at the left, the other puts a muted icon near the right edge. The background has to
 * come first, or it would cover the icon. A number field always has its stepper, a text field a
 * chevron on request.
 */
#include "brivane-ui/src/widgets/fields.hpp"

#include <string_view>

#include "brivane-ui/src/icon/icon.hpp"
#include "brivane-ui/src/text/layout.hpp"
#include "brivane-ui/src/widgets/palette.hpp"

namespace brivane::ui {
namespace {

constexpr double field_radius = 8;
constexpr double text_inset = 10;
constexpr TextStyle value_style{12, 0, model::FontWeight::Medium};

constexpr double stepper_side = 13;
// Measured to the icon box's left edge, so it includes the box's own width: 17 less the 13 point
// side leaves 4 points free at the right.
constexpr double stepper_from_right = 17;
constexpr double chevron_side = 10;
// Here 20 less 10 leaves 10 points, the same margin as the text has at the left.
constexpr double chevron_from_right = 20;

void paint_field(const Rect& rect, std::string_view value, render::Painter& painter, double scale,
                 render::TextContext& cx) {
    painter.fill_rect(rect, {}, palette::field, field_radius * scale);
    // The layout comes before the text's position because centring needs its height: a label 16
    // high in a rect 30 high starts 7 below the top.
    const render::TextLayout label = text::layout(cx, value, value_style.at_scale(scale));
    text::paint_at(label, {rect.x + text_inset * scale, rect.y + (rect.h - label.height) / 2}, palette::ink, painter);
}

// The icon in muted in a square box whose left edge lies `from_right` points
// left of the rect's right edge, centred vertically.
void paint_mark(const Rect& rect, Icon mark, double side, double from_right, render::Painter& painter, double scale) {
    const double s = side * scale;
    const Rect box{rect.x + rect.w - from_right * scale, rect.y + (rect.h - s) / 2, s, s};
    icon::paint(painter, mark, box, palette::muted);
}

}  // namespace

void NumericField::paint(render::Painter& painter, double scale, render::TextContext& cx) const {
    paint_field(rect, text, painter, scale, cx);
    paint_mark(rect, Icon::Stepper, stepper_side, stepper_from_right, painter, scale);
}

void TextField::paint(render::Painter& painter, double scale, render::TextContext& cx) const {
    paint_field(rect, text, painter, scale, cx);
    if (chevron) paint_mark(rect, Icon::ChevronDown, chevron_side, chevron_from_right, painter, scale);
}

}  // namespace brivane::ui
