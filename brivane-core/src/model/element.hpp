#pragma once
// Elements of a slide and what they show.

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "brivane-core/src/color.hpp"
#include "brivane-core/src/json/json_box.hpp"
#include "brivane-core/src/model/ulid.hpp"

namespace brivane::model {

// The frame of an element in slide units; rotation in degrees, clockwise about
// the frame's centre.
struct Transform {
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;
    double rotation = 0;

    bool operator==(const Transform&) const = default;
};

struct Stroke {
    Color color;
    double width = 0;

    bool operator==(const Stroke&) const = default;
};

enum class FontWeight : std::uint8_t { Light, Regular, Medium, Semibold, Bold };
enum class TextAlign : std::uint8_t { Left, Center, Right };

// One of six shapes this version draws, or any other tag kept as it was read.
struct ShapeKind {
    enum Tag : std::uint8_t { Rectangle, Ellipse, Line, Triangle, Arrow, Star, Other };

    Tag tag = Rectangle;
    std::string other;  // the tag text, for Other only

    // Byte-exact: "Star" and "" are Other.
    static ShapeKind from_tag(std::string tag);
    std::string_view tag_text() const;

    bool operator==(const ShapeKind&) const = default;
};

struct TextElement {
    std::string content;
    std::string font_family;
    float font_size = 0;
    FontWeight weight = FontWeight::Regular;
    Color color;
    TextAlign align = TextAlign::Left;

    bool operator==(const TextElement&) const = default;
};

struct ShapeElement {
    ShapeKind shape;
    std::optional<Color> fill;
    std::optional<Stroke> stroke;
    double corner_radius = 0;

    bool operator==(const ShapeElement&) const = default;
};

// Names an entry of the document's asset store.
struct ImageElement {
    std::string asset;

    bool operator==(const ImageElement&) const = default;
};

using KnownElementKind = std::variant<TextElement, ShapeElement, ImageElement>;

// A kind whose "type" this version does not recognise: the whole JSON object,
// kept so that it is written back unchanged.
struct UnknownElementKind {
    json::JsonBox json;

    bool operator==(const UnknownElementKind&) const = default;
};

using ElementKind = std::variant<KnownElementKind, UnknownElementKind>;

struct Element {
    ElementId id;
    Transform transform;
    float opacity = 1.0f;
    bool locked = false;
    std::optional<std::string> template_key;
    ElementKind kind;

    void serialize(json::JsonWriter& writer) const;
    static std::expected<Element, json::JsonError> deserialize(const json::JsonValue& value);

    bool operator==(const Element&) const = default;
};

}  // namespace brivane::model
