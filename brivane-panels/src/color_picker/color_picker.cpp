// The colour picker's state: opening, presses, drags, the hex field and the
// recent colours.

#include "brivane-panels/src/color_picker/color_picker.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "brivane-panels/src/color_picker/hsv.hpp"
#include "brivane-ui/src/text_edit/panel_field.hpp"

namespace brivane::panels::color_picker {
namespace {

// The hex field's text less the field's insets.
constexpr double hex_wrap_margin = 40;
constexpr std::size_t recent_limit = 8;

// Where the point lies along a span, from 0 to 1; a span of no length counts as 1.
double along(double at, double start, double length) { return std::clamp((at - start) / std::max(length, 1.0), 0.0, 1.0); }

}  // namespace

// The wrap width is at least 1 pixel, even when `width` is 40 points or less. The hex text is made
// from the same colour, so it does not start stale.
ColorPicker ColorPicker::make(render::TextContext& cx, ColorTarget target, Color color, double width, double scale) {
    ColorPicker picker;
    picker.hex_field =
        ui::text_edit::panel_field(cx, hex_text(color), std::max(width - hex_wrap_margin * scale, 1.0), scale);
    picker.target = std::move(target);
    picker.set_color(color);
    return picker;
}

Color ColorPicker::color() const {
    Color c = Color::from_word(hsv_to_rgb(hue, saturation, value));
    // Hue, saturation and value carry no alpha, so it is put back after the conversion.
    c.a = alpha;
    return c;
}

void ColorPicker::set_color(Color color) {
    const Hsv hsv = rgb_to_hsv(color);
    hue = hsv.hue;
    saturation = hsv.saturation;
    value = hsv.value;
    alpha = color.a;
}

PickerPress ColorPicker::on_down(Point point) {
    // Swatches are tried before the field and the strip. A swatch sets the colour at once and
    // starts no drag.
    if (const Color* swatch = ui::first_hit(swatch_zones, point)) {
        set_color(*swatch);
        hex_stale = true;
        return {PickerPress::Swatch{*swatch}};
    }
    if (ui::contains(field_rect, point)) {
        drag = Drag::Field;
    } else if (ui::contains(strip_rect, point)) {
        drag = Drag::Strip;
    } else {
        return {PickerPress::Miss{}};
    }
    // `drag` must be set first, since drag_to acts on it. The call makes a press without any
    // movement change the colour too.
    drag_to(point);
    return {PickerPress::Handled{}};
}

void ColorPicker::drag_to(Point point) {
    switch (drag) {
    case Drag::Field:
        saturation = along(point.x, field_rect.x, field_rect.w);
        // The top edge is full value and the bottom is 0: a point a quarter of the way down gives
        // 0.75.
        value = 1 - along(point.y, field_rect.y, field_rect.h);
        break;
    case Drag::Strip:
        // The right end is hue 0 again, not 360.
        hue = std::fmod(along(point.x, strip_rect.x, strip_rect.w) * 360, 360.0);
        break;
    case Drag::None:
        // Returns instead of breaking, so a move without a drag does not mark the hex text stale
        // and overwrite what is being typed.
        return;
    }
    hex_stale = true;
}

std::optional<Color> ColorPicker::apply_hex() {
    const std::optional<Color> parsed = parse_hex(hex_field.text());
    // hex_stale is not set here, which is what leaves the typed text alone.
    if (parsed) set_color(*parsed);
    return parsed;
}

// The colour is taken by value, so erasing cannot change it even if it came from this list. With 8
// entries, a repeated colour goes to 7 and back to 8 and nothing is lost; a new one makes 9 and
// the oldest is dropped.
void put_recent(std::vector<Color>& recent, Color color) {
    std::erase(recent, color);
    recent.insert(recent.begin(), color);
    if (recent.size() > recent_limit) recent.resize(recent_limit);
}

}  // namespace brivane::panels::color_picker
