// The JSON form of chart axes, legends and value labels.

#include <array>

#include "brivane-core/src/chart/axis.hpp"
#include "brivane-core/src/json/json_writer.hpp"
#include "brivane-core/src/json/read.hpp"

namespace brivane::chart {
namespace {

// Each tag sits at its enumerator's numeric value, Right 0 and Bottom 1, and the same array serves
// writing and reading. Reordering the enumerators without reordering this array would swap the
// tags.
constexpr std::array<std::string_view, 2> legend_position_tags = {"right", "bottom"};

// The order is that of the members of Axis, since the array form goes by position: value 1 is the
// title, value 4 is grid. Keys must match those in Axis::serialize, or a written value would not
// be read back. The bounds and title have to be defaulted because serialize may leave them out.
constexpr json::Field<Axis> axis_fields[] = {
    json::defaulted<&Axis::visible>("visible"),
    json::defaulted<&Axis::title>("title"),
    json::defaulted<&Axis::min>("min"),
    json::defaulted<&Axis::max>("max"),
    json::defaulted<&Axis::grid>("grid"),
    json::defaulted<&Axis::grid_color>("grid_color"),
};
constexpr json::Record<Axis> axis_record{.name = "struct Axis", .fields = axis_fields};

// An enum cannot carry a deserialize member of its own, so position names its reader here.
constexpr json::Field<Legend> legend_fields[] = {
    json::defaulted<&Legend::visible>("visible"),
    json::defaulted<&Legend::position, &deserialize_legend_position>("position"),
};
constexpr json::Record<Legend> legend_record{.name = "struct Legend", .fields = legend_fields};

// By position, [true, 2, "", " %"] reads as visible labels with two decimals, no prefix and the
// suffix " %".
constexpr json::Field<ValueLabels> value_labels_fields[] = {
    json::defaulted<&ValueLabels::visible>("visible"),
    json::defaulted<&ValueLabels::decimals>("decimals"),
    json::defaulted<&ValueLabels::prefix>("prefix"),
    json::defaulted<&ValueLabels::suffix>("suffix"),
};
constexpr json::Record<ValueLabels> value_labels_record{.name = "struct ValueLabels", .fields = value_labels_fields};

}  // namespace

// A default axis comes out as just "visible": true and "grid": false.
void Axis::serialize(json::JsonWriter& writer) const {
    writer.begin_object();
    writer.key("visible").boolean(visible);
    if (title) writer.key("title").string(*title);
    if (min) writer.key("min").number(*min);
    if (max) writer.key("max").number(*max);
    writer.key("grid").boolean(grid);
    if (grid_color) writer.key("grid_color").write(*grid_color);
    writer.end_object();
}

std::expected<Axis, json::JsonError> Axis::deserialize(const json::JsonValue& value) {
    return json::read_record(value, axis_record);
}

void serialize(LegendPosition position, json::JsonWriter& writer) {
    // The index is not checked, so position must be one of the declared enumerators.
    writer.string(legend_position_tags[std::size_t(position)]);
}

std::expected<LegendPosition, json::JsonError> deserialize_legend_position(const json::JsonValue& value) {
    return json::read_enum<LegendPosition, legend_position_tags>(value);
}

void Legend::serialize(json::JsonWriter& writer) const {
    writer.begin_object();
    writer.key("visible").boolean(visible);
    writer.key("position").write(position);
    writer.end_object();
}

std::expected<Legend, json::JsonError> Legend::deserialize(const json::JsonValue& value) {
    return json::read_record(value, legend_record);
}

// All four keys are written even at their defaults, an empty prefix or suffix as an empty string.
void ValueLabels::serialize(json::JsonWriter& writer) const {
    writer.begin_object();
    writer.key("visible").boolean(visible);
    writer.key("decimals").unsigned_integer(decimals);
    writer.key("prefix").string(prefix);
    writer.key("suffix").string(suffix);
    writer.end_object();
}

std::expected<ValueLabels, json::JsonError> ValueLabels::deserialize(const json::JsonValue& value) {
    return json::read_record(value, value_labels_record);
}

}  // namespace brivane::chart
