#pragma once
// What a template item draws: the element kinds with references in place of some
// values. A text's content may name a slot ("$slots.titre") or a field of the current
// list item ("$item.label"), a font family a theme font ("$fonts.body"), a colour a
// theme colour ("$colors.accent"), and a chart takes its data from a data slot. What a
// reference may name is judged when a template is validated, not when it is read.
//
// Written by `serialize` as objects only: "type" with the tag first, then every field
// in declaration order, none left out. Read by `deserialize` from that object ("type"
// anywhere in it) or from an array: the tag, then the record's values in declaration
// order. Unlike an element kind, an unknown tag refuses the kind.

#include <expected>
#include <optional>
#include <string>
#include <variant>

#include "brivane-core/src/box.hpp"
#include "brivane-core/src/chart/axis.hpp"
#include "brivane-core/src/chart/chart_element.hpp"
#include "brivane-core/src/color.hpp"
#include "brivane-core/src/json/json_fwd.hpp"
#include "brivane-core/src/model/element.hpp"

namespace brivane::tmpl {

// A colour as a template states it: a literal, or a token naming a theme colour.
// Read first as a colour (the object {r, g, b, a} or the array [r, g, b, a]), then
// as any string, so "#FF0000" reads as a token; a literal is written as the object.
struct ColorRef {
    using Literal = Color;
    using Token = std::string;  // "$colors.accent"

    std::variant<Literal, Token> value;

    void serialize(json::JsonWriter& writer) const;
    static std::expected<ColorRef, json::JsonError> deserialize(const json::JsonValue& value);

    bool operator==(const ColorRef&) const = default;
};

struct TemplateText {
    std::string content;      // a text, "$slots.<slot>" or "$item.<field>"
    std::string font_family;  // a family, or "$fonts.display", "$fonts.body", "$fonts.mono"
    float font_size = 0;
    model::FontWeight weight = model::FontWeight::Regular;
    ColorRef color;
    model::TextAlign align = model::TextAlign::Left;

    bool operator==(const TemplateText&) const = default;
};

// Both fields are required.
struct TemplateStroke {
    ColorRef color;
    double width = 0;

    void serialize(json::JsonWriter& writer) const;
    static std::expected<TemplateStroke, json::JsonError> deserialize(const json::JsonValue& value);

    bool operator==(const TemplateStroke&) const = default;
};

// "fill" and "stroke" may be left out of the object, meaning none, and are written as
// null when absent; the array form must give them, null for none.
struct TemplateShape {
    model::ShapeKind shape;
    std::optional<ColorRef> fill;
    std::optional<TemplateStroke> stroke;
    double corner_radius = 0;

    bool operator==(const TemplateShape&) const = default;
};

// The asset's name as it is: never a reference, even when it begins "$slots.".
struct TemplateImage {
    std::string asset;

    bool operator==(const TemplateImage&) const = default;
};

// A chart element's settings without its data, which come from the data slot
// "$slots.<slot>" named by `data`. Only `data` and `kind` are required; the others
// have a chart element's defaults, a grid on axis_y and none on axis_x.
struct TemplateChart {
    std::string data;
    chart::ChartKind kind = chart::ChartKind::Bars;
    chart::Orientation orientation = chart::Orientation::Vertical;
    chart::Stacking stacking = chart::Stacking::None;
    double bar_width_ratio = 0.7;
    double corner_radius = 0.0;
    double inner_ratio = 0.0;
    bool area = false;
    float area_opacity = 0.25f;
    chart::ValueLabels value_labels;
    float label_size = 18.0f;
    chart::Legend legend;
    chart::Axis axis_x;
    chart::Axis axis_y{true, std::nullopt, std::nullopt, std::nullopt, true, std::nullopt};

    bool operator==(const TemplateChart&) const = default;
};

struct TemplateKind {
    using Text = TemplateText;
    using Shape = TemplateShape;
    using Image = TemplateImage;
    using Chart = Box<TemplateChart>;  // much larger than the others

    // In the order of the tags "text", "shape", "image", "chart".
    std::variant<Text, Shape, Image, Chart> value;

    void serialize(json::JsonWriter& writer) const;
    static std::expected<TemplateKind, json::JsonError> deserialize(const json::JsonValue& value);

    bool operator==(const TemplateKind&) const = default;
};

}  // namespace brivane::tmpl
