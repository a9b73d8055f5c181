// The inspector's two pickers: opened beside the rows that asked for them,
// painted only while those rows are there, and answering with the setter
// events the application applies.

#include <algorithm>
#include <utility>

#include "brivane-panels/src/inspector/content.hpp"
#include "brivane-panels/src/inspector/inspector.hpp"
#include "brivane-ui/src/text/families.hpp"

namespace brivane::panels::inspector {
namespace {

// Opens, paints and closes the colour and font pickers, and turns their presses, releases and
// typed text into setter events or a family name. Opening and painting both depend on the row
// rectangles that paint() stored, so the panel must have been painted before a picker can open.
// Opening one picker closes the other, and a colour chosen by swatch, drag or hex text goes into
// the recent colours before its event is returned.
const Rect* anchor_of(const std::vector<ui::Hit<color_picker::ColorTarget>>& anchors,
                      const color_picker::ColorTarget& target) {
    const auto found = std::ranges::find(anchors, target, &ui::Hit<color_picker::ColorTarget>::item);
    return found == anchors.end() ? nullptr : &found->rect;
}

// The text element the font picker sets the family of: the single selected
// element of the current slide, when it is a text element.
const model::TextElement* font_subject(const editor::EditorState& editor) {
    const model::Element* element = selected_on_slide(editor);
    if (!element) return nullptr;
    const auto* kind = std::get_if<model::KnownElementKind>(&element->kind);
    return kind ? std::get_if<model::TextElement>(kind) : nullptr;
}

}  // namespace

void Inspector::toggle_color_picker(render::TextContext& cx, color_picker::ColorTarget target, Color colour,
                                    double scale) {
    if (color_picker) {
        // Compared before the reset, which destroys the open picker's target. A different target
        // goes on to open a new picker in the same call.
        const bool same = color_picker->target == target;
        color_picker.reset();
        if (same) return;
    }
    const Rect* anchor = anchor_of(swatch_anchors, target);
    if (!anchor) return;
    // Reached only once a row was found, so a failed opening leaves the font picker alone.
    font_picker.reset();
    color_picker = color_picker::ColorPicker::make(cx, std::move(target), colour, anchor->w, scale);
}

std::optional<Rect> Inspector::paint_color_picker(render::Painter& painter, render::TextContext& cx,
                                                  const editor::EditorState& editor, bool caret_visible,
                                                  double window_height, double scale) {
    if (!color_picker) return std::nullopt;
    const Rect* anchor = anchor_of(swatch_anchors, color_picker->target);
    // The last paint recorded no such row. A row merely scrolled out still has its anchor, since
    // paint() stores the anchors before it filters the zones by the band.
    if (!anchor) {
        color_picker.reset();
        return std::nullopt;
    }
    const std::vector<Color> theme = theme_swatches(editor.deck.theme.colors, std::nullopt).colours;
    return color_picker->paint(painter, cx, theme, recent_colors, *anchor, window_height, scale, caret_visible);
}

std::optional<InspectorEvent> Inspector::color_picker_down(Point point) {
    if (!color_picker) return std::nullopt;
    const color_picker::PickerPress pressed = color_picker->on_down(point);
    const auto* swatch = std::get_if<color_picker::PickerPress::Swatch>(&pressed.value);
    if (!swatch) return std::nullopt;
    color_picker::put_recent(recent_colors, swatch->color);
    return color_setter(color_picker->target, swatch->color);
}

std::optional<InspectorEvent> Inspector::color_picker_up() {
    if (!color_picker || color_picker->drag == color_picker::Drag::None) return std::nullopt;
    // Cleared before answering, so a second release without a new drag gives none and does not
    // touch the recent colours again.
    color_picker->drag = color_picker::Drag::None;
    const Color colour = color_picker->color();
    color_picker::put_recent(recent_colors, colour);
    return color_setter(color_picker->target, colour);
}

std::optional<InspectorEvent> Inspector::apply_color_picker_hex() {
    if (!color_picker) return std::nullopt;
    const std::optional<Color> colour = color_picker->apply_hex();
    // Text that does not read as a colour ends here, with the picker still open and the recent
    // colours unchanged.
    if (!colour) return std::nullopt;
    color_picker::put_recent(recent_colors, *colour);
    return color_setter(color_picker->target, *colour);
}

void Inspector::toggle_font_picker(render::TextContext& cx, double scale) {
    if (font_picker) {
        font_picker.reset();
        return;
    }
    if (!font_row_anchor) return;
    color_picker.reset();
    font_picker = font_picker::FontPicker::make(cx, ui::text::installed_families(cx), font_row_anchor->w, scale);
}

std::optional<Rect> Inspector::paint_font_picker(render::Painter& painter, render::TextContext& cx,
                                                 const editor::EditorState& editor, bool caret_visible,
                                                 double window_height, double scale) {
    if (!font_picker) return std::nullopt;
    const model::TextElement* text = font_subject(editor);
    // Tested at every paint because the selection can change while the picker is open; either one
    // missing closes it.
    if (!text || !font_row_anchor) {
        font_picker.reset();
        return std::nullopt;
    }
    return font_picker->paint(painter, cx, text->font_family, *font_row_anchor, caret_visible, window_height, scale);
}

std::optional<InspectorEvent> Inspector::picker_down(Point point) {
    if (!font_picker) return std::nullopt;
    const std::string* family = ui::first_hit(font_picker->rows, point);
    if (!family) return std::nullopt;
    // Built before the reset, because `family` points into the rows of the picker that the reset
    // destroys.
    InspectorEvent chosen{InspectorEvent::SetFontFamily{*family}};
    font_picker.reset();
    return chosen;
}

std::optional<std::string> Inspector::pick_first_family() {
    // The match is taken before the picker goes, and the picker closes even when the filter
    // matches nothing.
    std::optional<std::string> first = font_picker ? font_picker->first_match() : std::nullopt;
    font_picker.reset();
    return first;
}

}  // namespace brivane::panels::inspector
