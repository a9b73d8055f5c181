// The setters of texts and shapes, the element's opacity, the slide's
// background, the colour cycle, and the one write they all end in.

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

// How a row of element_property_list.hpp writes its value into its field.
constexpr auto assign_whole = [](const EditorState&, auto& field, auto value) { field = std::move(value); };

void recolor_stroke(const EditorState&, std::optional<model::Stroke>& stroke, Color color) {
    stroke = model::Stroke{color, stroke ? stroke->width : 2.0};
}

void resize_stroke(const EditorState& state, std::optional<model::Stroke>& stroke, double width) {
    if (width == 0) {
        stroke.reset();
    } else {
        stroke = model::Stroke{stroke ? stroke->color : state.deck.theme.colors.text, width};
    }
}

// The value within its limits, written into the selected element's field.
template <class Kind, class Field, class T, class Write, class Limits>
void write_property(EditorState& state, std::string_view property, Field Kind::*field, Write write, T value,
                    Limits limits) {
    std::optional<T> kept = within(std::move(value), limits);
    if (!kept) return;
    edit_field(state, property, field, [&](Field& whole) { write(state, whole, std::move(*kept)); });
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

// The setters of element_property_list.hpp; those of its OWN rows follow.
#define BRIVANE_FIELD_SETTER(event, value, type, setter, kind, property, field, write, limits)            \
    void EditorState::setter(type value) {                                                                \
        write_property(*this, property, &kind::field, write, std::move(value), limits);                   \
    }
#define BRIVANE_LAID_OUT_SETTER(event, value, type, setter, property, field, write, limits)                \
    void EditorState::setter(render::TextContext& cx, type value) {                                       \
        change_selected_text(cx, [&] {                                                                    \
            write_property(*this, property, &TextElement::field, write, std::move(value), limits);        \
        });                                                                                               \
    }
#define BRIVANE_STEPPED_SETTER(event, setter, property, field, step)                                       \
    void EditorState::setter(render::TextContext& cx) {                                                   \
        change_selected_text(cx, [&] {                                                                    \
            edit_field(*this, property, &TextElement::field, [](auto& whole) { whole = step(whole); });    \
        });                                                                                               \
    }
#define BRIVANE_OWN_SETTER(...)
BRIVANE_ELEMENT_PROPERTIES(BRIVANE_FIELD_SETTER, BRIVANE_LAID_OUT_SETTER, BRIVANE_STEPPED_SETTER, BRIVANE_OWN_SETTER)
#undef BRIVANE_FIELD_SETTER
#undef BRIVANE_LAID_OUT_SETTER
#undef BRIVANE_STEPPED_SETTER
#undef BRIVANE_OWN_SETTER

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

void EditorState::set_background(Color color) {
    if (!is_idle()) return;
    const model::Slide& slide = current();
    if (slide.background.color == color) return;
    apply(command::SetBackground{slide.id, color});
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
