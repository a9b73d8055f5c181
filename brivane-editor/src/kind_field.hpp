#pragma once
// The common course of the property setters: find the element's kind, change one
// of its fields on a copy, write nothing when the field comes out as it was, else
// hand the field's file form and the changed kind to write_kind_prop.

#include <cmath>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include <nlohmann/json.hpp>

#include "brivane-core/src/box.hpp"
#include "brivane-core/src/json/json_writer.hpp"
#include "brivane-editor/src/editor_state.hpp"

namespace brivane::editor {

// The element's kind data when it is a Kind, else null.
template <class Kind>
const Kind* kind_data(const model::Element& element) {
    const auto* known = std::get_if<model::KnownElementKind>(&element.kind);
    if (!known) return nullptr;
    if constexpr (std::is_same_v<Kind, chart::ChartElement>) {
        const auto* chart = std::get_if<Box<chart::ChartElement>>(known);
        return chart ? &**chart : nullptr;
    } else {
        return std::get_if<Kind>(known);
    }
}

// The element kind holding `kind`, a chart in its own allocation.
template <class Kind>
model::ElementKind element_kind(Kind kind) {
    if constexpr (std::is_same_v<Kind, chart::ChartElement>) {
        return model::KnownElementKind{Box<chart::ChartElement>(std::move(kind))};
    } else {
        return model::KnownElementKind{std::move(kind)};
    }
}

template <class T>
inline constexpr bool is_optional = false;
template <class T>
inline constexpr bool is_optional<std::optional<T>> = true;

// A field as the deck file writes it: a 32-bit float widened exactly, a number
// that is not finite and an absent value as null, records and lists whole.
template <class T>
json::JsonValue property_value(const T& value) {
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) return nullptr;
        return double(value);
    } else if constexpr (std::is_same_v<T, bool>) {
        return value;
    } else if constexpr (is_optional<T>) {
        if (!value) return nullptr;
        return property_value(*value);
    } else {
        return json::to_json_value(value);
    }
}

// `value` within [lo, hi]; none for NaN, which no clamp can place.
template <class T>
std::optional<T> clamp_number(T value, T lo, T hi) {
    if (std::isnan(value)) return std::nullopt;
    return value < lo ? lo : hi < value ? hi : value;
}

// The limits of a property's value (chart_property_list.hpp): none, or a range
// it is clamped to.
struct Unbounded {};
inline constexpr Unbounded unbounded;
template <class T>
struct Bounds {
    T lo;
    T hi;
};
template <class T>
constexpr Bounds<T> bounds(T lo, T hi) {
    return {lo, hi};
}

// `value` within the limits; none for NaN.
template <class T>
std::optional<T> within(T value, Unbounded) {
    return value;
}
template <class T>
std::optional<T> within(T value, Bounds<T> limits) {
    return clamp_number(value, limits.lo, limits.hi);
}

// Changes the field `member` of `element`'s kind, when `element` is not null and
// its kind is a Kind: `edit` changes a copy of the field; when the copy comes out
// different, it is written under `prop`. 32-bit fields thus compare after the
// conversion.
template <class Kind, class Field, class Edit>
void edit_field_of(EditorState& state, const model::Element* element, std::string_view prop, Field Kind::*member,
                   Edit edit) {
    if (!element) return;
    const Kind* current = kind_data<Kind>(*element);
    if (!current) return;
    Field field = current->*member;
    edit(field);
    if (field == current->*member) return;
    Kind changed = *current;
    changed.*member = std::move(field);
    json::JsonBox value(property_value(changed.*member));
    state.write_kind_prop(element->id, prop, std::move(value), element_kind(std::move(changed)));
}

// The same on the single selected element.
template <class Kind, class Field, class Edit>
void edit_field(EditorState& state, std::string_view prop, Field Kind::*member, Edit edit) {
    edit_field_of(state, state.single_selected(), prop, member, std::move(edit));
}

// Sets the field of the single selected element to `value`; none does nothing.
template <class Kind, class Field>
void set_field(EditorState& state, std::string_view prop, Field Kind::*member,
               std::type_identity_t<std::optional<Field>> value) {
    if (!value) return;
    edit_field(state, prop, member, [&](Field& field) { field = std::move(*value); });
}

}  // namespace brivane::editor
