// The JSON form of a chart element's content.

#include <array>

#include "brivane-core/src/chart/chart_element.hpp"
#include "brivane-core/src/json/json_writer.hpp"
#include "brivane-core/src/json/read.hpp"

namespace brivane::chart {
namespace {

constexpr std::array<std::string_view, 4> chart_kind_tags = {"bars", "lines", "pie", "scatter"};
constexpr std::array<std::string_view, 2> orientation_tags = {"vertical", "horizontal"};
constexpr std::array<std::string_view, 2> stacking_tags = {"none", "stacked"};

constexpr json::Field<ChartElement> chart_fields[] = {
    json::required<&ChartElement::kind, &deserialize_chart_kind>("kind"),
    json::defaulted<&ChartElement::orientation, &deserialize_orientation>("orientation"),
    json::defaulted<&ChartElement::stacking, &deserialize_stacking>("stacking"),
    json::defaulted<&ChartElement::categories>("categories"),
    json::required<&ChartElement::series, &deserialize_series>("series"),
    json::defaulted<&ChartElement::bar_width_ratio>("bar_width_ratio"),
    json::defaulted<&ChartElement::corner_radius>("corner_radius"),
    json::defaulted<&ChartElement::inner_ratio>("inner_ratio"),
    json::defaulted<&ChartElement::area>("area"),
    json::defaulted<&ChartElement::area_opacity>("area_opacity"),
    json::defaulted<&ChartElement::value_labels>("value_labels"),
    json::defaulted<&ChartElement::label_size>("label_size"),
    json::defaulted<&ChartElement::legend>("legend"),
    json::defaulted<&ChartElement::axis_x>("axis_x"),
    json::defaulted<&ChartElement::axis_y>("axis_y"),
};
constexpr json::Record<ChartElement> chart_record{.name = "struct ChartElement", .fields = chart_fields};

}  // namespace

void serialize(ChartKind kind, json::JsonWriter& writer) { writer.string(chart_kind_tags[std::size_t(kind)]); }

void serialize(Orientation orientation, json::JsonWriter& writer) {
    writer.string(orientation_tags[std::size_t(orientation)]);
}

void serialize(Stacking stacking, json::JsonWriter& writer) { writer.string(stacking_tags[std::size_t(stacking)]); }

std::expected<ChartKind, json::JsonError> deserialize_chart_kind(const json::JsonValue& value) {
    return json::read_enum<ChartKind, chart_kind_tags>(value);
}

std::expected<Orientation, json::JsonError> deserialize_orientation(const json::JsonValue& value) {
    return json::read_enum<Orientation, orientation_tags>(value);
}

std::expected<Stacking, json::JsonError> deserialize_stacking(const json::JsonValue& value) {
    return json::read_enum<Stacking, stacking_tags>(value);
}

void ChartElement::serialize_keys(json::JsonWriter& writer) const {
    writer.key("kind").write(kind);
    writer.key("orientation").write(orientation);
    writer.key("stacking").write(stacking);
    writer.key("categories").array(categories);
    writer.key("series").array(series);
    writer.key("bar_width_ratio").f64(bar_width_ratio, 0.7);
    writer.key("corner_radius").f64(corner_radius);
    writer.key("inner_ratio").f64(inner_ratio);
    writer.key("area").boolean(area);
    writer.key("area_opacity").f32(area_opacity, 0.25f);
    writer.key("value_labels").write(value_labels);
    writer.key("label_size").f32(label_size, 18.0f);
    writer.key("legend").write(legend);
    writer.key("axis_x").write(axis_x);
    writer.key("axis_y").write(axis_y);
}

std::expected<ChartElement, json::JsonError> ChartElement::deserialize(const json::JsonValue& value) {
    return json::read_record(value, chart_record);
}

}  // namespace brivane::chart
