#pragma once
// Making a slide's elements from a template: template units scaled to the slide,
// repeated zones laid out once per item of their list slot, references filled in
// from the slot values and the theme. Every element gets a fresh identifier and its
// template key, the name by which overrides and regeneration find it again: the
// item's key, or "points[1].title" for the item title of the second cell of a zone
// on the slot points.
//
// A reference without a value (a slot left empty, a list where a text is needed, a
// field the list item lacks) is no failure: its item yields no element, nor does an
// item whose placed numbers are not finite (a huge position on a tiny template).

#include <expected>
#include <map>
#include <string>
#include <vector>

#include "brivane-core/src/color.hpp"
#include "brivane-core/src/model/deck.hpp"
#include "brivane-core/src/model/element.hpp"
#include "brivane-core/src/template/binding.hpp"
#include "brivane-core/src/template/format.hpp"
#include "brivane-core/src/template/validate.hpp"

namespace brivane::tmpl {

// A template with findings, which nothing is made from.
struct InstantiateError {
    std::string template_id;
    std::vector<TemplateError> findings;  // never empty, in validation order

    // template "kpi" is invalid: duplicate template key "value"; data slot …
    std::string display() const;

    bool operator==(const InstantiateError&) const = default;
};

// What one instantiation resolves against: the slot values, the template's slot
// definitions, the theme, and the scale from template units to slide units.
struct Resolver {
    const std::map<std::string, SlotValue>& slot_values;
    const SlotMap& slots;
    const model::Theme& theme;
    double sx;  // slide width / template width: x, widths, font sizes, strokes, radii
    double sy;  // slide height / template height: y and heights

    // Appends the element the item makes at its placed frame, or nothing when a
    // reference has no value or a number is not finite. `list_item` is the zone's
    // current list item (null outside a zone), the source of "$item." references.
    void push_resolved(const TemplateItem& item, const model::Transform& placed, const SlotItem* list_item,
                       std::string key, std::vector<model::Element>& out) const;

    // A literal, or the theme colour a "$colors." token names; a token that names
    // none (validation lets none through) gives transparent black.
    static Color color(const model::Theme& theme, const ColorRef& color);
};

// The elements of a slide of `slide_size` made from the template, in generation
// order: the template's elements in order, a zone's elements item by item. The
// template is validated first; any finding refuses it.
std::expected<std::vector<model::Element>, InstantiateError> instantiate(
    const Template& t, const std::map<std::string, SlotValue>& slot_values, const model::Theme& theme,
    model::Size slide_size);

}  // namespace brivane::tmpl
