#pragma once
// The JSON fields of an element's frame and of the kinds it shows, shared with the
// template items that mirror them: the same keys in the same order, where a template
// may hold a colour reference in place of a colour or "fill" in place of a length.
// One table and one writer serve every type that has these members.

#include <array>
#include <type_traits>

#include "brivane-core/src/json/json_writer.hpp"
#include "brivane-core/src/json/read.hpp"
#include "brivane-core/src/model/element.hpp"

namespace brivane::model {

// "rotation" is 0 when left out; [x, y, w, h] reads too.
template <class Frame>
constexpr std::array<json::Field<Frame>, 5> transform_fields = {
    json::required<&Frame::x>("x"),
    json::required<&Frame::y>("y"),
    json::required<&Frame::w>("w"),
    json::required<&Frame::h>("h"),
    json::defaulted<&Frame::rotation>("rotation"),
};

// A length that is not a plain number (a template's "fill") writes itself.
template <class Frame>
void write_transform(const Frame& frame, json::JsonWriter& writer) {
    auto length = [&](const auto& value) {
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, double>) {
            writer.f64(value);
        } else {
            writer.write(value);
        }
    };
    writer.begin_object();
    writer.key("x").f64(frame.x);
    writer.key("y").f64(frame.y);
    writer.key("w");
    length(frame.w);
    writer.key("h");
    length(frame.h);
    writer.key("rotation").f64(frame.rotation);
    writer.end_object();
}

template <class Text>
constexpr std::array<json::Field<Text>, 6> text_fields = {
    json::required<&Text::content>("content"),
    json::required<&Text::font_family>("font_family"),
    json::required<&Text::font_size>("font_size"),
    json::required<&Text::weight, &deserialize_font_weight>("weight"),
    json::required<&Text::color>("color"),
    json::required<&Text::align, &deserialize_text_align>("align"),
};

template <class Text>
void write_text_keys(const Text& text, json::JsonWriter& writer) {
    writer.key("content").string(text.content);
    writer.key("font_family").string(text.font_family);
    writer.key("font_size").f32(text.font_size);
    writer.key("weight").write(text.weight);
    writer.key("color").write(text.color);
    writer.key("align").write(text.align);
}

// "fill" and "stroke" as null when absent.
template <class Shape>
void write_shape_keys(const Shape& shape, json::JsonWriter& writer) {
    writer.key("shape").write(shape.shape);
    writer.key("fill").write_or_null(shape.fill);
    writer.key("stroke").write_or_null(shape.stroke);
    writer.key("corner_radius").f64(shape.corner_radius);
}

}  // namespace brivane::model
