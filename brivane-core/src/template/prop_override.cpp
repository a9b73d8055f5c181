#include "brivane-core/src/template/prop_override.hpp"

#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "brivane-core/src/box.hpp"
#include "brivane-core/src/chart/chart_element.hpp"
#include "brivane-core/src/json/read.hpp"

namespace brivane::tmpl {
namespace {

// The value read as the type Reader gives, or none when it does not read.
template <auto Reader>
std::optional<json::read_type<Reader>> parse(const json::JsonValue& value) {
    auto read = Reader(value);
    if (!read) return std::nullopt;
    return std::move(*read);
}

// What holds a property of the target: the element itself, or its kind when the
// kind is Owner; null when the target is of another kind.
template <class Owner>
Owner* owner_of(model::Element& element) {
    if constexpr (std::is_same_v<Owner, model::Element>) {
        return &element;
    } else {
        auto* known = std::get_if<model::KnownElementKind>(&element.kind);
        if (!known) return nullptr;
        if constexpr (std::is_same_v<Owner, chart::ChartElement>) {
            auto* chart = std::get_if<Box<chart::ChartElement>>(known);
            return chart ? &**chart : nullptr;
        } else {
            return std::get_if<Owner>(known);
        }
    }
}

template <auto Member, auto Reader>
void set(model::Element& element, const json::JsonValue& value) {
    auto* owner = owner_of<json::member_record<Member>>(element);
    if (!owner) return;
    auto read = parse<Reader>(value);
    if (read) owner->*Member = std::move(*read);
}

struct Property {
    std::string_view name;
    void (*set)(model::Element& element, const json::JsonValue& value);
};

// The member's type picks its reader unless one is named: read_f32 for a 32-bit
// float, read_optional for "fill" and "stroke", each record's own deserialize.
template <auto Member, auto Reader = &json::read_value<json::member_type<Member>>>
constexpr Property property(std::string_view name) {
    return {name, &set<Member, Reader>};
}

using model::Element;
using model::ImageElement;
using model::ShapeElement;
using model::TextElement;
using chart::ChartElement;

// A name may stand for several kinds ("corner_radius"): each entry applies only to its own.
constexpr Property properties[] = {
    property<&Element::locked>("locked"),
    property<&Element::opacity>("opacity"),
    property<&Element::transform>("transform"),
    property<&TextElement::content>("content"),
    property<&TextElement::font_family>("font_family"),
    property<&TextElement::font_size>("font_size"),
    property<&TextElement::color>("color"),
    property<&TextElement::align, &model::deserialize_text_align>("align"),
    property<&TextElement::weight, &model::deserialize_font_weight>("weight"),
    property<&ShapeElement::fill>("fill"),
    property<&ShapeElement::stroke>("stroke"),
    property<&ShapeElement::corner_radius>("corner_radius"),
    property<&ImageElement::asset>("asset"),
    property<&ChartElement::corner_radius>("corner_radius"),
    property<&ChartElement::bar_width_ratio>("bar_width_ratio"),
    property<&ChartElement::inner_ratio>("inner_ratio"),
    property<&ChartElement::area_opacity>("area_opacity"),
    property<&ChartElement::label_size>("label_size"),
    property<&ChartElement::area>("area"),
    property<&ChartElement::kind, &chart::deserialize_chart_kind>("chart_kind"),
    property<&ChartElement::orientation, &chart::deserialize_orientation>("orientation"),
    property<&ChartElement::stacking, &chart::deserialize_stacking>("stacking"),
    property<&ChartElement::categories>("categories"),
    property<&ChartElement::series, &chart::deserialize_series>("series"),
    property<&ChartElement::legend>("legend"),
    property<&ChartElement::axis_x>("axis_x"),
    property<&ChartElement::axis_y>("axis_y"),
    property<&ChartElement::value_labels>("value_labels"),
};

}  // namespace

void apply_prop_override(model::Element& target, const PropOverride& change) {
    for (const Property& property : properties) {
        if (property.name == change.prop) property.set(target, change.value.get());
    }
}

}  // namespace brivane::tmpl
