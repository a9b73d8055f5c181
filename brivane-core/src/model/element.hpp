#pragma once
// Elements of a slide and what they show.
//
// Their JSON form follows the deck's (deck.hpp): `serialize` into any JsonWriter,
// keys in declaration order; `deserialize` from a parsed value. Enumerations are
// written as their tag strings.

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "brivane-core/src/box.hpp"
#include "brivane-core/src/chart/chart_element.hpp"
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

    // Whether all five numbers are finite.
    bool is_finite() const;

    // Read also from [x, y, w, h] or [x, y, w, h, rotation]; rotation defaults to 0.
    void serialize(json::JsonWriter& writer) const;
    static std::expected<Transform, json::JsonError> deserialize(const json::JsonValue& value);

    bool operator==(const Transform&) const = default;
};

struct Stroke {
    Color color;
    double width = 0;

    // Read also from [color, width].
    void serialize(json::JsonWriter& writer) const;
    static std::expected<Stroke, json::JsonError> deserialize(const json::JsonValue& value);

    bool operator==(const Stroke&) const = default;
};

enum class FontWeight : std::uint8_t { Light, Regular, Medium, Semibold, Bold };
enum class TextAlign : std::uint8_t { Left, Center, Right };

// The tag string ("semibold", "center"); read from it, byte for byte, or from
// {"tag": null}, never from a number.
void serialize(FontWeight weight, json::JsonWriter& writer);
void serialize(TextAlign align, json::JsonWriter& writer);
std::expected<FontWeight, json::JsonError> deserialize_font_weight(const json::JsonValue& value);
std::expected<TextAlign, json::JsonError> deserialize_text_align(const json::JsonValue& value);

// One of six shapes this version draws, or any other tag kept as it was read.
struct ShapeKind {
    enum Tag : std::uint8_t { Rectangle, Ellipse, Line, Triangle, Arrow, Star, Other };

    Tag tag = Rectangle;
    std::string other;  // the tag text, for Other only

    // Byte-exact: "Star" and "" are Other.
    static ShapeKind from_tag(std::string tag);
    std::string_view tag_text() const;

    // A plain string: the tag text, read from any string by from_tag.
    void serialize(json::JsonWriter& writer) const;
    static std::expected<ShapeKind, json::JsonError> deserialize(const json::JsonValue& value);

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

// A chart is held in an allocation of its own: it is much larger than the others.
using KnownElementKind = std::variant<TextElement, ShapeElement, ImageElement, Box<chart::ChartElement>>;

// A known kind as it is written: which kind, and its data by reference, never a copy.
struct KnownElementKindRef {
    std::variant<const TextElement*, const ShapeElement*, const ImageElement*, const chart::ChartElement*> data;

    static KnownElementKindRef of(const KnownElementKind& kind);
    // "text", "shape", "image" or "chart".
    std::string_view tag() const;
    // The kind object: "type" with the tag first, then the kind's own keys.
    void serialize(json::JsonWriter& writer) const;
};

// A kind whose "type" this version does not recognise: the whole JSON object,
// kept so that it is written back unchanged.
struct UnknownElementKind {
    json::JsonBox json;

    bool operator==(const UnknownElementKind&) const = default;
};

using ElementKind = std::variant<KnownElementKind, UnknownElementKind>;

// A known kind through KnownElementKindRef; an unknown one as its JSON, keys sorted.
void serialize(const ElementKind& kind, json::JsonWriter& writer);
// The "type" tag picks the kind. A kind that is not an object or has no string
// "type" is refused; a known tag whose keys do not read fails with that kind's
// error; any other tag, "Text" included, gives the unknown kind holding the whole
// object.
std::expected<ElementKind, json::JsonError> deserialize_element_kind(const json::JsonValue& value);

struct Element {
    ElementId id;
    Transform transform;
    float opacity = 1.0f;
    bool locked = false;
    std::optional<std::string> template_key;
    ElementKind kind;

    // A new element with a fresh id (model::ScopedIdSource in tests): opaque,
    // unlocked, linked to no template item.
    static Element make(Transform transform, ElementKind kind);

    // "template_key" is written only when set (null reads as none); a missing
    // "opacity" is 1 and a missing "locked" false. Read also from the array of
    // all six values.
    void serialize(json::JsonWriter& writer) const;
    static std::expected<Element, json::JsonError> deserialize(const json::JsonValue& value);

    bool operator==(const Element&) const = default;
};

}  // namespace brivane::model
