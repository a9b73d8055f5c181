// The colour picker's paint: panel, field, strip, preview with the hex field,
// and the swatch rows, recording what the next press is tested against.

#include <algorithm>

#include "brivane-panels/src/color_picker/color_picker.hpp"
#include "brivane-panels/src/color_picker/hsv.hpp"
#include "brivane-ui/src/text_edit/panel_field.hpp"
#include "brivane-ui/src/widgets/palette.hpp"
#include "brivane-ui/src/widgets/panel.hpp"
#include "brivane-ui/src/widgets/swatch_row.hpp"

namespace brivane::panels::color_picker {
namespace {

// Lengths in points.
constexpr double height = 221;
constexpr double recent_row = 29;  // added when there are recent colours
constexpr double anchor_gap = 8;
constexpr double bottom_margin = 24;
constexpr double top_margin = 10;
constexpr double radius = 10;
constexpr double inset = 10;
constexpr double field_height = 110;
constexpr double gap = 8;
constexpr double strip_height = 14;
constexpr double hex_row_height = 32;
constexpr double preview_top = 5.5;
constexpr double swatch = 21;
constexpr double swatch_gap = 9;
constexpr double hex_left = 29;  // from the field's left: the preview and its gap
constexpr double hex_radius = 8;
constexpr double hex_outline = 1.5;
constexpr double swatches_below_row = 40;

// The knob: a white ring of 10 points and a hairline ring of 12 around it.
void paint_knob(render::Painter& painter, Point at, double s) {
    const auto circle = [&](double d) { return Rect{at.x - d * s / 2, at.y - d * s / 2, d * s, d * s}; };
    painter.stroke_ellipse(circle(10), {}, {2 * s, ui::palette::white});
    painter.stroke_ellipse(circle(12), {}, {1 * s, ui::palette::hairline});
}

// An image stretched into its box with a hairline outline.
void paint_image(render::Painter& painter, const Rect& box, std::string_view asset, double s) {
    painter.image(box, {}, asset, 1);
    painter.stroke_rect(box, {}, {1 * s, ui::palette::hairline}, 0);
}

}  // namespace

Rect ColorPicker::paint(render::Painter& painter, render::TextContext& cx, const std::vector<Color>& theme,
                        const std::vector<Color>& recent, const Rect& anchor, double window_height, double scale,
                        bool caret_visible) {
    const double s = scale;
    const Color current = color();
    if (hex_stale) {
        // The picker's colour, not typing: Ctrl+Z in the field does not bring an older text back.
        hex_field.editor.reset_text(hex_text(current));
        hex_stale = false;
    }

    const double h = (height + (recent.empty() ? 0 : recent_row)) * s;
    const double y = std::max(std::min(anchor.y + anchor.h + anchor_gap * s, window_height - bottom_margin * s - h),
                              top_margin * s);
    panel = {anchor.x, y, anchor.w, h};
    ui::Panel{panel, radius * s}.paint(painter, s);

    field_rect = {panel.x + inset * s, panel.y + inset * s, panel.w - 2 * inset * s, field_height * s};
    paint_image(painter, field_rect, field_asset, s);
    paint_knob(painter, {field_rect.x + field_rect.w * saturation, field_rect.y + field_rect.h * (1 - value)}, s);

    strip_rect = {field_rect.x, field_rect.y + field_rect.h + gap * s, field_rect.w, strip_height * s};
    paint_image(painter, strip_rect, hue_asset, s);
    paint_knob(painter, {strip_rect.x + strip_rect.w * hue / 360, strip_rect.y + strip_rect.h / 2}, s);

    const double row_y = strip_rect.y + strip_rect.h + gap * s;
    const Rect preview{field_rect.x, row_y + preview_top * s, swatch * s, swatch * s};
    painter.fill_ellipse(preview, {}, current.to_word());
    painter.stroke_ellipse(preview, {}, {1 * s, ui::palette::hairline});
    hex_rect = {field_rect.x + hex_left * s, row_y, field_rect.w - hex_left * s, hex_row_height * s};
    painter.fill_rect(hex_rect, {}, ui::palette::field, hex_radius * s);
    const render::ColorWord outline = parse_hex(hex_field.text()) ? ui::palette::accent : ui::palette::refused;
    painter.stroke_rect(hex_rect, {}, {hex_outline * s, outline}, hex_radius * s);
    ui::text_edit::paint_field_line(hex_field, painter, cx, hex_rect, hex_radius * s, caret_visible, s);

    swatch_zones.clear();
    const auto paint_row = [&](const std::vector<Color>& colours, double top) {
        ui::SwatchRow row{std::nullopt, {}, panel.x + inset * s, top, swatch * s, swatch_gap * s};
        for (std::size_t k = 0; k < colours.size(); ++k) {
            row.colours.push_back(colours[k].to_word());
            if (!row.selected && colours[k] == current) row.selected = k;
            swatch_zones.push_back({colours[k], row.box(k)});
        }
        row.paint(painter, s);
    };
    const double swatch_y = row_y + swatches_below_row * s;
    paint_row(theme, swatch_y);
    if (!recent.empty()) paint_row(recent, swatch_y + recent_row * s);
    return panel;
}

}  // namespace brivane::panels::color_picker
