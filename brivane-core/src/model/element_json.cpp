// The JSON form of elements and of what they show.
//
// A float that is not finite is written as its field's default (opacity 1, every
// other field 0), so that a saved document always reads back.

#include <array>
#include <utility>

#include "brivane-core/src/json/json_writer.hpp"
#include "brivane-core/src/json/read.hpp"
#include "brivane-core/src/model/element.hpp"
#include "brivane-core/src/model/element_fields.hpp"
#include "brivane-core/src/try.hpp"

namespace brivane::model {
namespace {

// Indexed by the enumerator's value when a weight is written, and given to json::read_enum when
// one is read, so the order must follow FontWeight's: Semibold is 3, and so is the place of
// "semibold". text_align_tags below keeps the same rule for TextAlign.
constexpr std::array<std::string_view, 5> font_weight_tags = {"light", "regular", "medium", "semibold", "bold"};
constexpr std::array<std::string_view, 3> text_align_tags = {"left", "center", "right"};

constexpr json::Record<Transform> transform_record{.name = "struct Transform", .fields = transform_fields<Transform>};

// Both keys are required, so an object with only "color" is refused. The order is the one
// Stroke::serialize writes.
constexpr json::Field<Stroke> stroke_fields[] = {
    json::required<&Stroke::color>("color"),
    json::required<&Stroke::width>("width"),
};
constexpr json::Record<Stroke> stroke_record{.name = "struct Stroke", .fields = stroke_fields};

constexpr json::Record<TextElement> text_record{.name = "struct TextElement", .fields = text_fields<TextElement>};

// Only "shape" has to be present. Without the others a shape reads as having no fill, no stroke
// and square corners (radius 0), the defaults of ShapeElement.
constexpr json::Field<ShapeElement> shape_fields[] = {
    json::required<&ShapeElement::shape>("shape"),
    json::defaulted<&ShapeElement::fill>("fill"),
    json::defaulted<&ShapeElement::stroke>("stroke"),
    json::defaulted<&ShapeElement::corner_radius>("corner_radius"),
};
constexpr json::Record<ShapeElement> shape_record{.name = "struct ShapeElement", .fields = shape_fields};

constexpr json::Field<ImageElement> image_fields[] = {
    json::required<&ImageElement::asset>("asset"),
};
constexpr json::Record<ImageElement> image_record{.name = "struct ImageElement", .fields = image_fields};

// Listed in the order Element::serialize writes. ElementKind is an alias of std::variant and so
// has no deserialize member; its reader is therefore named here.
constexpr json::Field<Element> element_fields[] = {
    json::required<&Element::id>("id"),
    json::required<&Element::transform>("transform"),
    json::defaulted<&Element::opacity>("opacity"),
    json::defaulted<&Element::locked>("locked"),
    json::defaulted<&Element::template_key>("template_key"),
    json::required<&Element::kind, &deserialize_element_kind>("kind"),
};
constexpr json::Record<Element> element_record{.name = "struct Element", .fields = element_fields};

// A known kind's keys from the kind object itself; its "type" is skipped like any
// other key the kind does not list.
template <auto Reader>
std::expected<KnownElementKind, json::JsonError> read_known(const json::JsonValue& value) {
    // Wrapping each reader's result in the variant gives them all one signature, which is what
    // lets KnownKind hold them as plain function pointers.
    auto kind = BRIVANE_TRY(Reader(value));
    return KnownElementKind(std::move(kind));
}

// One row of the table that serves both directions: reading searches it by tag, writing looks it
// up by the variant's index.
struct KnownKind {
    std::string_view tag;
    std::expected<KnownElementKind, json::JsonError> (*read)(const json::JsonValue& value);
};
// In the order of KnownElementKind's alternatives.
constexpr KnownKind known_kinds[] = {
    {"text", &read_known<&json::record_reader<text_record>>},
    {"shape", &read_known<&json::record_reader<shape_record>>},
    {"image", &read_known<&json::record_reader<image_record>>},
    {"chart", &read_known<&chart::ChartElement::deserialize>},
};
// Catches a missing row but not two exchanged ones. With "text" and "shape" swapped this would
// still compile, and KnownElementKindRef::tag() would label a text element "shape".
static_assert(std::size(known_kinds) == std::variant_size_v<KnownElementKind>);

// Shared by the three ways a kind can lack a usable tag: it is not an object, it has no "type", or
// its "type" is not a string, as in {"type": 3}.
json::JsonError missing_type_tag() {
    return json::JsonError{json::JsonErrorKind::MissingField, "element kind: missing \"type\" tag"};
}

// The keys of each known kind, after "type".
void write_keys(const TextElement& text, json::JsonWriter& writer) { write_text_keys(text, writer); }

void write_keys(const ShapeElement& shape, json::JsonWriter& writer) { write_shape_keys(shape, writer); }

void write_keys(const ImageElement& image, json::JsonWriter& writer) { writer.key("asset").string(image.asset); }

void write_keys(const chart::ChartElement& chart, json::JsonWriter& writer) { chart.serialize_keys(writer); }

}  // namespace

void ShapeKind::serialize(json::JsonWriter& writer) const { writer.string(tag_text()); }

std::expected<ShapeKind, json::JsonError> ShapeKind::deserialize(const json::JsonValue& value) {
    auto tag = BRIVANE_TRY(json::read_string(value));
    // from_tag accepts any text, so only a value that read_string refuses fails here: "hexagon"
    // reads as Other and keeps its text.
    return from_tag(std::move(tag));
}

void Transform::serialize(json::JsonWriter& writer) const { write_transform(*this, writer); }

std::expected<Transform, json::JsonError> Transform::deserialize(const json::JsonValue& value) {
    return json::read_record(value, transform_record);
}

void Stroke::serialize(json::JsonWriter& writer) const {
    writer.begin_object();
    writer.key("color").write(color);
    writer.key("width").f64(width);
    writer.end_object();
}

std::expected<Stroke, json::JsonError> Stroke::deserialize(const json::JsonValue& value) {
    return json::read_record(value, stroke_record);
}

void serialize(FontWeight weight, json::JsonWriter& writer) { writer.string(font_weight_tags[std::size_t(weight)]); }

void serialize(TextAlign align, json::JsonWriter& writer) { writer.string(text_align_tags[std::size_t(align)]); }

std::expected<FontWeight, json::JsonError> deserialize_font_weight(const json::JsonValue& value) {
    return json::read_enum<FontWeight, font_weight_tags>(value);
}

std::expected<TextAlign, json::JsonError> deserialize_text_align(const json::JsonValue& value) {
    return json::read_enum<TextAlign, text_align_tags>(value);
}

// For a chart, unbox reaches the ChartElement inside its Box. The pointer variant lists its
// alternatives in the same order as KnownElementKind, so the index carries over and tag() can use
// it. The result points into `kind` and must not outlive it.
KnownElementKindRef KnownElementKindRef::of(const KnownElementKind& kind) {
    return std::visit([](const auto& data) { return KnownElementKindRef{&unbox(data)}; }, kind);
}

std::string_view KnownElementKindRef::tag() const { return known_kinds[data.index()].tag; }

void KnownElementKindRef::serialize(json::JsonWriter& writer) const {
    writer.begin_object();
    writer.key("type").string(tag());
    // The pointer held picks the write_keys overload, so a new kind needs an overload of its own
    // as well as a row in known_kinds. It writes keys only; the braces and "type" are written
    // here.
    std::visit([&](const auto* kind) { write_keys(*kind, writer); }, data);
    writer.end_object();
}

void serialize(const ElementKind& kind, json::JsonWriter& writer) {
    if (const auto* known = std::get_if<KnownElementKind>(&kind)) {
        KnownElementKindRef::of(*known).serialize(writer);
    } else {
        // The stored JSON is the whole object, its own "type" included, so nothing is written
        // around it.
        writer.value(*std::get<UnknownElementKind>(kind).json);
    }
}

std::expected<ElementKind, json::JsonError> deserialize_element_kind(const json::JsonValue& value) {
    if (!value.is_object()) return std::unexpected(missing_type_tag());
    auto type = value.find("type");
    // The type is checked before get_ref below takes the value as a string.
    if (type == value.end() || !type->is_string()) return std::unexpected(missing_type_tag());
    const auto& tag = type->get_ref<const std::string&>();
    for (const KnownKind& known : known_kinds) {
        if (known.tag != tag) continue;
        // The reader gets the whole kind object, not a part of it. Once the tag has matched, an
        // error is returned at once: a damaged "text" never falls through to the unknown kind.
        auto kind = BRIVANE_TRY(known.read(value));
        return ElementKind(std::move(kind));
    }
    // Reached only when no row matches, as with "video". The object is kept with its "type" key,
    // since serialize writes it back without adding one.
    return ElementKind(UnknownElementKind{json::JsonBox(value)});
}

void Element::serialize(json::JsonWriter& writer) const {
    writer.begin_object();
    writer.key("id").write(id);
    writer.key("transform").write(transform);
    // The second argument is what an opacity that is not finite becomes: NaN is written as 1, so
    // the element reopens opaque rather than invisible.
    writer.key("opacity").f32(opacity, 1.0f);
    writer.key("locked").boolean(locked);
    // Leaving the key out loses nothing, because element_fields lets it be absent and then reads
    // it as none.
    if (template_key) writer.key("template_key").string(*template_key);
    writer.key("kind").write(kind);
    writer.end_object();
}

std::expected<Element, json::JsonError> Element::deserialize(const json::JsonValue& value) {
    return json::read_record(value, element_record);
}

}  // namespace brivane::model
