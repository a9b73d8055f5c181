/*
 * Builds the panels' editable fields as text sessions in one shared style, and paints a one-line
 * field clipped to its box.
 */
#include "brivane-ui/src/text_edit/panel_field.hpp"

#include <utility>

#include "brivane-ui/src/text/families.hpp"
#include "brivane-ui/src/text/layout.hpp"
#include "brivane-ui/src/widgets/palette.hpp"

namespace brivane::ui::text_edit {
namespace {

// These are in points: a scale of 2 makes them 24, 20 and 2 pixels.
constexpr double field_size = 12;
constexpr double inset = 10;
constexpr double caret_width = 1;

}  // namespace

TextEditSession panel_field(render::TextContext& cx, std::string text, double wrap_width, double scale) {
    const model::TextElement style{std::move(text),
                                   ui::text::system_family(cx),
                                   float(field_size * scale),
                                   model::FontWeight::Regular,
                                   Color::from_word(ui::palette::ink),
                                   model::TextAlign::Left};
    // The session has to hold an id, so it gets a new one that stands for no element.
    return TextEditSession::make(cx, model::ElementId::make(), style, wrap_width);
}

void paint_field_line(TextEditSession& field, render::Painter& painter, render::TextContext& cx, const Rect& box,
                      double radius, bool caret_visible, double scale) {
    const double s = scale;
    // Measured from fixed letters, so the line's height and place do not change with what is
    // typed.
    const double line =
        ui::text::layout(cx, "Ag", ui::TextStyle{float(field_size), 0, model::FontWeight::Medium}.at_scale(s)).height;
    // At scale 2 a box 100 wide leaves 100 - 2 * 20 = 60 pixels for the text.
    const model::Transform frame{box.x + inset * s, box.y + (box.h - line) / 2, box.w - 2 * inset * s, line, 0};
    painter.push_clip(box, {}, radius);
    field.paint(cx, frame, Color::from_word(ui::palette::ink), caret_visible, painter, caret_width * s);
    painter.pop_clip();
}

}  // namespace brivane::ui::text_edit
