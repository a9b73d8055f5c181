// The setters of texts and shapes, the element's opacity, the colour cycle, and
// the one write they all end in.

#include <algorithm>
#include <array>
#include <utility>

#include "brivane-editor/src/editor_state.hpp"
#include "brivane-editor/src/kind_field.hpp"

namespace brivane::editor {
namespace {

using model::ShapeElement;
using model::TextElement;

// The theme colour after `color` in the cycle accent → background → surface →
// text → accent; the accent for a colour that is none of them. Theme colours may
// coincide: the first match in the order background, surface, text, accent wins.
Color next_theme_color(const model::ThemeColors& theme, Color color) {
    const std::array<std::pair<Color, Color>, 4> cycle = {{
        {theme.background, theme.surface},
        {theme.surface, theme.text},
        {theme.text, theme.accent},
        {theme.accent, theme.background},
    }};
    for (const auto& [from, to] : cycle) {
        if (color == from) return to;
    }
    return theme.accent;
}

model::FontWeight next_weight(model::FontWeight weight) {
    switch (weight) {
        case model::FontWeight::Light: return model::FontWeight::Regular;
        case model::FontWeight::Regular: return model::FontWeight::Medium;
        case model::FontWeight::Medium: return model::FontWeight::Semibold;
        case model::FontWeight::Semibold: return model::FontWeight::Bold;
        case model::FontWeight::Bold: return model::FontWeight::Light;
    }
    return model::FontWeight::Regular;
}

}  // namespace

const model::Element* EditorState::single_selected() const {
    if (!is_idle() || selection.size() != 1) return nullptr;
    auto index = index_on_current(selection.front());
    return index ? &current().elements[*index] : nullptr;
}

void EditorState::write_kind_prop(model::ElementId element, std::string_view prop, json::JsonBox value,
                                  model::ElementKind kind) {
    const model::SlideId slide = current().id;
    if (std::optional<std::string> key = linked_key(element)) {
        apply(command::SetOverride{slide, tmpl::Override::set(std::move(*key), prop, std::move(value))});
    } else {
        apply(command::SetElementKind{slide, element, std::move(kind)});
    }
}

void EditorState::change_selected_text(render::TextContext& cx, const std::function<void()>& change) {
    if (const model::Element* element = single_selected()) change_text(cx, element->id, change);
}

void EditorState::set_font_size(render::TextContext& cx, float size) {
    change_selected_text(
        cx, [&] { set_field(*this, "font_size", &TextElement::font_size, clamp_number(size, 6.0f, 400.0f)); });
}

void EditorState::set_font_family(render::TextContext& cx, std::string family) {
    change_selected_text(cx, [&] { set_field(*this, "font_family", &TextElement::font_family, std::move(family)); });
}

void EditorState::cycle_font_weight(render::TextContext& cx) {
    change_selected_text(cx, [&] {
        edit_field(*this, "weight", &TextElement::weight,
                   [](model::FontWeight& weight) { weight = next_weight(weight); });
    });
}

void EditorState::set_text_color(Color color) { set_field(*this, "color", &TextElement::color, color); }

void EditorState::set_text_align(model::TextAlign align) { set_field(*this, "align", &TextElement::align, align); }

void EditorState::set_shape_fill(Color color) {
    set_field(*this, "fill", &ShapeElement::fill, std::optional<Color>(color));
}

void EditorState::set_stroke_color(Color color) {
    edit_field(*this, "stroke", &ShapeElement::stroke, [&](std::optional<model::Stroke>& stroke) {
        stroke = model::Stroke{color, stroke ? stroke->width : 2.0};
    });
}

void EditorState::set_stroke_width(double width) {
    std::optional<double> clamped = clamp_number(width, 0.0, 40.0);
    if (!clamped) return;
    const Color text = deck.theme.colors.text;
    edit_field(*this, "stroke", &ShapeElement::stroke, [&](std::optional<model::Stroke>& stroke) {
        if (*clamped == 0) {
            stroke.reset();
        } else {
            stroke = model::Stroke{stroke ? stroke->color : text, *clamped};
        }
    });
}

void EditorState::set_corner_radius(double radius) {
    set_field(*this, "corner_radius", &ShapeElement::corner_radius, clamp_number(radius, 0.0, 400.0));
}

void EditorState::set_opacity(float opacity) {
    const model::Element* element = single_selected();
    if (!element) return;
    std::optional<float> clamped = clamp_number(opacity, 0.0f, 1.0f);
    if (!clamped || *clamped == element->opacity) return;
    const model::SlideId slide = current().id;
    const model::ElementId id = element->id;
    if (std::optional<std::string> key = linked_key(id)) {
        apply(command::SetOverride{slide,
                                   tmpl::Override::set(std::move(*key), "opacity", property_value(*clamped))});
    } else {
        // One command, not a removal and an insertion: a transaction keeps only its
        // first inverse, so undo would leave the copy beside the original.
        apply(command::SetOpacity{slide, id, *clamped});
    }
}

void EditorState::cycle_selection_color() {
    if (!is_idle()) return;
    const std::vector<model::ElementId> selected = selection;
    for (const model::ElementId& id : selected) {
        // Each step may regenerate the slide: look the element up afresh.
        auto index = index_on_current(id);
        if (!index) continue;
        const model::Element* element = &current().elements[*index];
        const model::ThemeColors& theme = deck.theme.colors;
        // One write at most: it may regenerate the slide under `element`.
        if (kind_data<TextElement>(*element)) {
            edit_field_of(*this, element, "color", &TextElement::color,
                          [&](Color& color) { color = next_theme_color(theme, color); });
        } else {
            edit_field_of(*this, element, "fill", &ShapeElement::fill, [&](std::optional<Color>& fill) {
                fill = fill ? next_theme_color(theme, *fill) : theme.accent;
            });
        }
    }
}

}  // namespace brivane::editor
