// The JSON form of template kinds. Text, shape and chart share their keys with the
// element kinds they mirror (model/element_fields.hpp, chart/chart_fields.hpp).

#include "brivane-core/src/template/kind.hpp"

#include <array>
#include <string_view>
#include <utility>

#include "brivane-core/src/chart/chart_fields.hpp"
#include "brivane-core/src/json/json_writer.hpp"
#include "brivane-core/src/json/read.hpp"
#include "brivane-core/src/model/element_fields.hpp"
#include "brivane-core/src/try.hpp"

namespace brivane::tmpl {
namespace {

// Reads only: serialize below names "color" and "width" by hand, so a key renamed here has to be
// renamed there for a stroke to read back.
constexpr json::Field<TemplateStroke> stroke_fields[] = {
    json::required<&TemplateStroke::color>("color"),
    json::required<&TemplateStroke::width>("width"),
};
constexpr json::Record<TemplateStroke> stroke_record{.name = "struct TemplateStroke", .fields = stroke_fields};

constexpr json::Record<TemplateText> text_record{.name = "struct TemplateText",
                                                 .fields = model::text_fields<TemplateText>};

// Position counts as well as name: the array form takes its values in this order, so after the tag
// and the shape, null, null, 4.0 means no fill, no stroke and a corner radius of 4.
constexpr json::Field<TemplateShape> shape_fields[] = {
    json::required<&TemplateShape::shape>("shape"),
    json::nullable<&TemplateShape::fill>("fill"),
    json::nullable<&TemplateShape::stroke>("stroke"),
    json::defaulted<&TemplateShape::corner_radius>("corner_radius"),
};
constexpr json::Record<TemplateShape> shape_record{.name = "struct TemplateShape", .fields = shape_fields};

constexpr json::Field<TemplateImage> image_fields[] = {
    json::required<&TemplateImage::asset>("asset"),
};
constexpr json::Record<TemplateImage> image_record{.name = "struct TemplateImage", .fields = image_fields};

constexpr std::array<json::Field<TemplateChart>, 1> chart_data_fields = {
    json::required<&TemplateChart::data>("data"),
};
// Data first, then form, then look, the same order in which write_keys writes a chart.
constexpr auto chart_fields = json::join_fields(chart_data_fields, chart::form_fields<TemplateChart>,
                                                chart::look_fields<TemplateChart>);
constexpr json::Record<TemplateChart> chart_record{.name = "struct TemplateChart", .fields = chart_fields};

// In the order of TemplateKind's alternatives.
constexpr std::string_view kind_tags[] = {"text", "shape", "image", "chart"};
// Checks the count only: two tags swapped would still compile, and serialize, which finds a tag by
// the variant's index, would write the wrong "type".
static_assert(std::size(kind_tags) == std::variant_size_v<decltype(TemplateKind::value)>);
constexpr json::InternalTag kind_tag{
    .enum_name = "internally tagged enum TemplateKind", .key = "type", .tags = kind_tags};

// The keys of each kind, after "type".
void write_keys(const TemplateText& text, json::JsonWriter& writer) { model::write_text_keys(text, writer); }

// The keys come from the model's writer while reading uses shape_fields above, so a key changed on
// one side must change on the other.
void write_keys(const TemplateShape& shape, json::JsonWriter& writer) { model::write_shape_keys(shape, writer); }

void write_keys(const TemplateImage& image, json::JsonWriter& writer) { writer.key("asset").string(image.asset); }

void write_keys(const TemplateChart& chart, json::JsonWriter& writer) {
    writer.key("data").string(chart.data);
    chart::write_form_keys(chart, writer);
    chart::write_look_keys(chart, writer);
}

}  // namespace

void ColorRef::serialize(json::JsonWriter& writer) const {
    // No marker records which alternative was written: a token goes out as a bare string with its
    // "$" prefix kept, and deserialize tells the two apart by the form of the value alone.
    if (const auto* literal = std::get_if<Literal>(&value)) {
        literal->serialize(writer);
    } else {
        writer.string(std::get<Token>(value));
    }
}

std::expected<ColorRef, json::JsonError> ColorRef::deserialize(const json::JsonValue& value) {
    // The readers follow the order of the variant's alternatives, colour before string. When
    // neither takes the value, a number for instance, the error returns from here.
    auto shape = BRIVANE_TRY(json::read_untagged<&Color::deserialize, &json::read_string>(value, "ColorRef"));
    return ColorRef{std::move(shape)};
}

void TemplateStroke::serialize(json::JsonWriter& writer) const {
    writer.begin_object();
    writer.key("color").write(color);
    writer.key("width").f64(width);
    writer.end_object();
}

std::expected<TemplateStroke, json::JsonError> TemplateStroke::deserialize(const json::JsonValue& value) {
    return json::read_record(value, stroke_record);
}

void TemplateKind::serialize(json::JsonWriter& writer) const {
    writer.begin_object();
    // A shape is alternative 1, so kind_tags[1] gives "shape".
    writer.key("type").string(kind_tags[value.index()]);
    // The chart is held in a Box; unbox passes on the TemplateChart inside, so overload resolution
    // sees the plain record. A new alternative needs its own write_keys overload to compile.
    std::visit([&](const auto& kind) { write_keys(unbox(kind), writer); }, value);
    writer.end_object();
}

std::expected<TemplateKind, json::JsonError> TemplateKind::deserialize(const json::JsonValue& value) {
    // One record per alternative, in the order of the tags: "image", the third tag, goes with
    // image_record.
    return json::read_internally_tagged<TemplateKind, text_record, shape_record, image_record, chart_record>(value,
                                                                                                           kind_tag);
}

}  // namespace brivane::tmpl
