// The rows of a text, a shape and an image.

#include <array>
#include <cmath>

#include "brivane-panels/src/inspector/rows.hpp"
#include "brivane-ui/src/widgets/fields.hpp"

namespace brivane::panels::inspector {
namespace {

using E = InspectorEvent;

constexpr double align_gap = 12;
// The weight field's share of the row it shares with the size stepper.
constexpr double weight_share = 1.4 / 2.4;

// Indexed by the FontWeight value; align_icons is likewise indexed by TextAlign. Both must follow
// the order of their enum.
constexpr std::array<const char*, 5> weight_names{"Light", "Regular", "Medium", "Semibold", "Bold"};
constexpr std::array<ui::Icon, 3> align_icons{ui::Icon::AlignLeft, ui::Icon::AlignCenter, ui::Icon::AlignRight};

}  // namespace

void paint_font_rows(Rows& rows, const model::TextElement& text) {
    const Rect family = rows.next(field_height);
    ui::TextField{text.font_family, family, true}.paint(rows.out, rows.scale, rows.cx);
    // The family row records its own zone kind instead of a ready-made event, unlike the weight
    // field below it.
    rows.zone({Zone::FontRow{}}, family);

    const Rect row = rows.next(field_height, row_gap);
    const double gap = row_gap * rows.scale;
    // The gap is taken off before the split: of 240 points left, 140 go to the weight and 100 to
    // the size.
    const Rect weight{row.x, row.y, (row.w - gap) * weight_share, row.h};
    paint_toggle_field(rows, weight, weight_names[std::size_t(text.weight)], {E::CycleFontWeight{}});
    // The width is what remains of the row, not a second share, so the field ends at the row's
    // right edge.
    const Rect stepper{weight.x + weight.w + gap, row.y, row.w - weight.w - gap, row.h};
    paint_stepper(rows, stepper, points_text(text.font_size), {text.font_size, 1, 6, 400},
                  [](double v) { return E{E::SetFontSize{float(v)}}; });
}

void paint_text_colour_rows(Rows& rows, const model::TextElement& text, const model::ThemeColors& theme) {
    // A text always has a colour, so the same value marks the swatch and goes to the picker.
    paint_colour_row(rows, theme, text.color, {color_picker::ColorTarget::Text{}}, text.color);
    paint_segmented(rows, align_gap, align_icons, std::size_t(text.align),
                    [](std::size_t k) { return E{E::SetTextAlign{model::TextAlign(k)}}; });
}

void paint_fill_rows(Rows& rows, const model::ShapeElement& shape, const model::ThemeColors& theme) {
    // A shape without a fill marks no swatch, while the picker is given the theme's accent colour.
    paint_colour_row(rows, theme, shape.fill, {color_picker::ColorTarget::Fill{}}, shape.fill.value_or(theme.accent));
}

void paint_outline_rows(Rows& rows, const model::ShapeElement& shape, const model::ThemeColors& theme) {
    std::optional<Color> colour;
    // Read whatever the stroke's width, so an outline of width 0 still marks its colour in the
    // row.
    if (shape.stroke) colour = shape.stroke->color;
    paint_colour_row(rows, theme, colour, {color_picker::ColorTarget::Stroke{}}, colour.value_or(theme.accent));
    // Only an outline wider than 0 shows its width; "Aucun" steps from 0.
    const bool shown = shape.stroke && shape.stroke->width > 0;
    // Starting from 0 when nothing is shown makes the first step up ask for a width of 1.
    const double width = shown ? shape.stroke->width : 0;
    paint_stepper(rows, rows.next(field_height, row_gap), shown ? points_text(width) : "Aucun", {width, 1, 0, 40},
                  [](double v) { return E{E::SetStrokeWidth{v}}; });
}

void paint_corner_rows(Rows& rows, const model::ShapeElement& shape) {
    paint_stepper(rows, rows.next(field_height), points_text(shape.corner_radius), {shape.corner_radius, 2, 0, 400},
                  [](double v) { return E{E::SetCornerRadius{v}}; });
}

void paint_opacity_rows(Rows& rows, const model::Element& image) {
    // Steps of 10 on the percentage shown, so that 73 % goes to 83 % and 63 %.
    const double p = std::round(double(image.opacity) * 100);
    // The stepper counts in percent and the event divides by 100: an opacity of 0.73 gives p = 73,
    // and a step up sends 0.83. The limits 0 and 100 stand for 0 and 1.
    paint_stepper(rows, rows.next(field_height), percent_text(image.opacity), {p, 10, 0, 100},
                  [](double v) { return E{E::SetOpacity{float(v / 100)}}; });
}

}  // namespace brivane::panels::inspector
