// The JSON form of chart series.

#include <array>
#include <utility>

#include "brivane-core/src/chart/serie.hpp"
#include "brivane-core/src/json/json_writer.hpp"
#include "brivane-core/src/json/read.hpp"
#include "brivane-core/src/try.hpp"

namespace brivane::chart {
namespace {

// Indexed by the value of Dash: Solid 0, Dashed 1, Dotted 2.
constexpr std::array<std::string_view, 3> dash_tags = {"solid", "dashed", "dotted"};

// In the array form these are positions, so color is value 3 and dash value 5. The points and
// color fields must stay defaulted, as Serie::serialize can omit both.
constexpr json::Field<Serie> serie_fields[] = {
    json::required<&Serie::label>("label"),
    json::defaulted<&Serie::values>("values"),
    json::defaulted<&Serie::points>("points"),
    json::defaulted<&Serie::color>("color"),
    json::defaulted<&Serie::stroke_width>("stroke_width"),
    json::defaulted<&Serie::dash, &deserialize_dash>("dash"),
    json::defaulted<&Serie::points_visible>("points_visible"),
    json::defaulted<&Serie::point_size>("point_size"),
    json::defaulted<&Serie::opacity>("opacity"),
};
constexpr json::Record<Serie> serie_record{.name = "struct Serie", .fields = serie_fields};

}  // namespace

void serialize(Dash dash, json::JsonWriter& writer) { writer.string(dash_tags[std::size_t(dash)]); }

std::expected<Dash, json::JsonError> deserialize_dash(const json::JsonValue& value) {
    return json::read_enum<Dash, dash_tags>(value);
}

void Point::serialize(json::JsonWriter& writer) const {
    writer.begin_array();
    writer.f64(x);
    writer.f64(y);
    writer.end_array();
}

// A point has no field table, so an object with "x" and "y" is refused. The array check comes
// before the size check, and a third number is an error rather than being ignored: [1, 2, 3] fails
// on its length.
std::expected<Point, json::JsonError> Point::deserialize(const json::JsonValue& value) {
    constexpr std::string_view expected = "an array of two numbers";
    if (!value.is_array()) return std::unexpected(json::invalid_type(value, expected));
    if (value.size() != 2) return std::unexpected(json::invalid_length(value.size(), expected));
    auto x = BRIVANE_TRY(json::read_f64(value[0]));
    auto y = BRIVANE_TRY(json::read_f64(value[1]));
    return Point{x, y};
}

void Serie::serialize(json::JsonWriter& writer) const {
    writer.begin_object();
    writer.key("label").string(label);
    writer.key("values").begin_array();
    // A value that is not finite becomes 0 instead of being dropped, so later values keep their
    // categories: 1, NaN, 3 is written as 1, 0, 3.
    for (double value : values) writer.f64(value);
    writer.end_array();
    // Leaving the key out loses nothing, since a missing "points" reads as an empty list.
    if (!points.empty()) writer.key("points").array(points);
    if (color) writer.key("color").write(*color);
    // The fallbacks here and below repeat the member initializers in Serie (3.0, 8.0, 1.0). Change
    // both together, or a non-finite number would no longer be written as the default.
    writer.key("stroke_width").f64(stroke_width, 3.0);
    writer.key("dash").write(dash);
    writer.key("points_visible").boolean(points_visible);
    writer.key("point_size").f64(point_size, 8.0);
    writer.key("opacity").f32(opacity, 1.0f);
    writer.end_object();
}

std::expected<Serie, json::JsonError> Serie::deserialize(const json::JsonValue& value) {
    return json::read_record(value, serie_record);
}

std::expected<std::vector<Serie>, json::JsonError> deserialize_series(const json::JsonValue& value) {
    return json::read_array<&Serie::deserialize>(value);
}

}  // namespace brivane::chart
