// The JSON form of a chart element's content.

#include <array>

#include "brivane-core/src/chart/chart_element.hpp"
#include "brivane-core/src/chart/chart_fields.hpp"
#include "brivane-core/src/json/json_writer.hpp"
#include "brivane-core/src/json/read.hpp"

namespace brivane::chart {
namespace {

// In these three arrays a tag's index is its enumerator's value, so Pie, which is 2, gives "pie".
// Enumerators and tags must change together.
constexpr std::array<std::string_view, 4> chart_kind_tags = {"bars", "lines", "pie", "scatter"};
constexpr std::array<std::string_view, 2> orientation_tags = {"vertical", "horizontal"};
constexpr std::array<std::string_view, 2> stacking_tags = {"none", "stacked"};

// The two fields that the shared tables in chart_fields.hpp leave out. Categories may be missing,
// series may not.
constexpr std::array<json::Field<ChartElement>, 2> data_fields = {
    json::defaulted<&ChartElement::categories>("categories"),
    json::required<&ChartElement::series, &deserialize_series>("series"),
};
// Joined in the member order of ChartElement, 3 + 2 + 10 = 15 fields. The array form depends on
// it: kind is value 0, series value 4 and bar_width_ratio value 5. As series is the last required
// field, an array shorter than five values cannot be read.
constexpr auto chart_fields =
    json::join_fields(form_fields<ChartElement>, data_fields, look_fields<ChartElement>);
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

// Writes bare keys without opening or closing an object; the caller must have one open and must
// close it. The calls follow the order of chart_fields.
void ChartElement::serialize_keys(json::JsonWriter& writer) const {
    write_form_keys(*this, writer);
    writer.key("categories").array(categories);
    // Written even when there are no series, because reading requires the key.
    writer.key("series").array(series);
    write_look_keys(*this, writer);
}

std::expected<ChartElement, json::JsonError> ChartElement::deserialize(const json::JsonValue& value) {
    return json::read_record(value, chart_record);
}

}  // namespace brivane::chart
