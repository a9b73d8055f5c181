#pragma once
// The inspector's rows, section by section, and the pieces they share. Each
// painter starts at the rows' cursor and leaves it at the bottom of its last
// row.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "brivane-core/src/chart/chart_element.hpp"
#include "brivane-core/src/model/deck.hpp"
#include "brivane-panels/src/inspector/content.hpp"
#include "brivane-render/src/scene/text_layout.hpp"
#include "brivane-ui/src/icon/icon.hpp"
#include "brivane-ui/src/text/text_style.hpp"
#include "brivane-ui/src/text_edit/text_edit_session.hpp"

namespace brivane::panels::inspector {

// "LIÉ": beside a collapsed Template header and on the template's row.
inline constexpr const char* linked_badge = "LIÉ";
inline constexpr ui::TextStyle badge_style{8.5, 0.85f, model::FontWeight::Semibold};

// A number as the panels show it: whole values as integers ("24"), others as
// the shortest text that reads back as the same number of its own width, so
// that a 32-bit size of 24.66 shows "24.66", not the "24.65999984741211" of
// its value widened; a negative zero shows as "0".
std::string number_text(double value);
std::string number_text(float value);
// "{p} %", p = round(value × 100) with halves away from zero.
std::string percent_text(double value);
// "{} pt" of the number.
std::string points_text(double value);
std::string points_text(float value);

// The usual space between two rows of a section, points.
inline constexpr double row_gap = 8;

// A stepper's two answers, computed from the value shown: up = min(value +
// step, max), down = max(value − step, min). 32-bit fields are widened first.
struct Stepper {
    double value = 0;
    double step = 1;
    double min = 0;
    double max = 0;

    double up() const;
    double down() const;
};

// paint_stepper_field with the events `make` builds from up() and down().
template <class Make>
void paint_stepper(Rows& rows, const Rect& rect, std::string text, const Stepper& stepper, Make make) {
    paint_stepper_field(rows, rect, std::move(text), make(stepper.up()), make(stepper.down()));
}

// A label laid out in the interface family at the style (points).
render::TextLayout label(const Rows& rows, std::string_view text, const ui::TextStyle& style,
                         std::optional<double> wrap_width = std::nullopt);
// Paints the layout at x, centred vertically in the band (y, height), pixels.
void paint_centred(Rows& rows, const render::TextLayout& layout, double x, double y, double height,
                   render::ColorWord color);

// The colour row of one colour target, at the cursor: the theme's swatches (the current
// colour ringed), each answering the target's colour setter with its colour; the rainbow disc after
// them, answering ToggleColorPicker on `target` with `picker_colour`; then the
// ColorRow zone over the whole row, found after the swatches and the disc.
void paint_colour_row(Rows& rows, const model::ThemeColors& theme, std::optional<Color> current,
                      color_picker::ColorTarget target, Color picker_colour);

// A segmented control of the icons, `gap` points below the cursor, `selected`
// highlighted; segment k answers `choose(k)`.
void paint_segmented(Rows& rows, double gap, std::span<const ui::Icon> icons, std::size_t selected,
                     InspectorEvent (*choose)(std::size_t));

// Section rows of an element or the slide.
void paint_font_rows(Rows& rows, const model::TextElement& text);
void paint_text_colour_rows(Rows& rows, const model::TextElement& text, const model::ThemeColors& theme);
void paint_fill_rows(Rows& rows, const model::ShapeElement& shape, const model::ThemeColors& theme);
void paint_outline_rows(Rows& rows, const model::ShapeElement& shape, const model::ThemeColors& theme);
void paint_corner_rows(Rows& rows, const model::ShapeElement& shape);
void paint_opacity_rows(Rows& rows, const model::Element& image);
void paint_background_rows(Rows& rows, const model::Slide& slide, const model::ThemeColors& theme);
// The notes box; with the notes field open its text origin is put in `notes_origin`.
void paint_notes_box(Rows& rows, const model::Slide& slide, ui::text_edit::TextEditSession* notes_editor,
                     bool caret_visible, Point& notes_origin);
// The binding's template, and for an element its overrides and "Revenir au
// template"; then "Détacher". Nothing when the deck does not hold the template.
void paint_template_rows(Rows& rows, const editor::EditorState& editor, const model::Element* element);
// The frame's x, y, width and height in four read-only cells.
void paint_layout_cells(Rows& rows, const model::Transform& frame);

// Section rows of a chart.
void paint_type_rows(Rows& rows, const chart::ChartElement& chart);
void paint_series_rows(Rows& rows, const chart::ChartElement& chart);
void paint_label_rows(Rows& rows, const chart::ChartElement& chart);
void paint_legend_rows(Rows& rows, const chart::ChartElement& chart);

}  // namespace brivane::panels::inspector
