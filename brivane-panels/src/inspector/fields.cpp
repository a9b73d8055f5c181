// The inspector's fields: toggles, steppers and axis bounds, with the numbers
// they show and the answers of their zones.

#include <algorithm>

#include "brivane-core/src/text/decimal.hpp"
#include "brivane-panels/src/inspector/rows.hpp"
#include "brivane-ui/src/text/layout.hpp"
#include "brivane-ui/src/text/percent.hpp"
#include "brivane-ui/src/widgets/fields.hpp"

namespace brivane::panels::inspector {
namespace {

// Lays rows out down a cursor, draws a field in each and records the zones that a later press is
// tested against. The events are built while painting with the resulting value already inside, so
// a second press before the next paint asks for the same value again. Lengths given in points
// become pixels through the rows' scale.
constexpr double axis_step = 5;

template <class Number>
std::string shortest_shown(Number value) {
    // Negative zero compares equal to 0, so it is replaced by a plain zero. The value keeps its
    // own type, so a float is not widened here.
    return brivane::text::shortest_fixed(value == 0 ? Number(0) : value);
}

// The field's arrows: the upper half of its right stepper_width points
// answers `up`, the lower half `down`.
void record_arrows(Rows& rows, const Rect& field, InspectorEvent up, InspectorEvent down) {
    const double w = stepper_width * rows.scale;
    const double half = field.h / 2;
    rows.event(std::move(up), {field.x + field.w - w, field.y, w, half});
    rows.event(std::move(down), {field.x + field.w - w, field.y + half, w, half});
}

}  // namespace

Rect Rows::next(double height, double gap) {
    // Height and gap are points while the cursor is already pixels: at scale 2, from a cursor of
    // 100, a height of 30 with a gap of 8 gives a row at 116, 60 high, and leaves the cursor at
    // 176.
    const Rect row{0, cursor + gap * scale, content_width * scale, height * scale};
    cursor = row.y + row.h;
    return row;
}

void Rows::zone(Zone zone, const Rect& rect) { zones.push_back({std::move(zone), rect}); }

std::string number_text(double value) { return shortest_shown(value); }

std::string number_text(float value) { return shortest_shown(value); }

std::string percent_text(double value) { return ui::percent(value) + " %"; }

std::string points_text(double value) { return number_text(value) + " pt"; }

std::string points_text(float value) { return number_text(value) + " pt"; }

// Each answer applies only the bound ahead of it: 98 with a step of 5 and a max of 100 goes up to
// 100, and stays there on the next step.
double Stepper::up() const { return std::min(value + step, max); }
double Stepper::down() const { return std::max(value - step, min); }

render::TextLayout label(const Rows& rows, std::string_view text, const ui::TextStyle& style,
                         std::optional<double> wrap_width) {
    std::optional<float> wrap;
    if (wrap_width) wrap = float(*wrap_width * rows.scale);
    return ui::text::layout(rows.cx, text, style.at_scale(rows.scale), wrap);
}

void paint_centred(Rows& rows, const render::TextLayout& layout, double x, double y, double height,
                   render::ColorWord color) {
    ui::text::paint_at(layout, {x, y + (height - layout.height) / 2}, color, rows.out);
}

void paint_toggle_field(Rows& rows, const Rect& rect, std::string text, InspectorEvent event) {
    ui::TextField{std::move(text), rect, true}.paint(rows.out, rows.scale, rows.cx);
    rows.event(std::move(event), rect);
}

void paint_stepper_field(Rows& rows, const Rect& rect, std::string text, InspectorEvent up, InspectorEvent down) {
    ui::NumericField{std::move(text), rect}.paint(rows.out, rows.scale, rows.cx);
    record_arrows(rows, rect, std::move(up), std::move(down));
}

void paint_axis_bound(Rows& rows, const Rect& rect, Axis axis, Bound bound, std::optional<double> value) {
    const auto set = [&](std::optional<double> to) -> InspectorEvent {
        if (bound == Bound::Min) return {InspectorEvent::SetAxisMin{axis, to}};
        return {InspectorEvent::SetAxisMax{axis, to}};
    };
    const std::string name = bound == Bound::Min ? "Min" : "Max";
    ui::NumericField{name + " " + (value ? number_text(*value) : "Auto"), rect}.paint(rows.out, rows.scale, rows.cx);
    // An unset bound steps from 0: the arrows give 5 and -5, and the body gives 0. A bound of 20
    // gives 25 and 15, and the body clears it back to Auto.
    const double base = value.value_or(0);
    // The body leaves out the arrows' width; recorded first, it would otherwise answer the presses
    // meant for them.
    const Rect body{rect.x, rect.y, rect.w - stepper_width * rows.scale, rect.h};
    rows.event(set(value ? std::nullopt : std::optional(0.0)), body);
    record_arrows(rows, rect, set(base + axis_step), set(base - axis_step));
}

void paint_axe(Rows& rows, Axis axis, const chart::Axis& values) {
    // The event holds the opposite of the state shown. The X axis has a per-axis event, while the
    // other axis uses SetGrid, which carries only the flag.
    InspectorEvent grid = axis == Axis::X ? InspectorEvent{InspectorEvent::SetAxisGrid{axis, !values.grid}}
                                          : InspectorEvent{InspectorEvent::SetGrid{!values.grid}};
    paint_toggle_field(rows, rows.next(field_height), values.grid ? "Grille affichée" : "Grille masquée",
                       std::move(grid));
    paint_axis_bound(rows, rows.next(field_height, row_gap), axis, Bound::Min, values.min);
    paint_axis_bound(rows, rows.next(field_height, row_gap), axis, Bound::Max, values.max);
}

}  // namespace brivane::panels::inspector
