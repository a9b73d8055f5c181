#pragma once
// One data series of a chart and how it is drawn.
//
// Written by `serialize` into any JsonWriter, keys in declaration order; read by
// `deserialize` as an object or as the array of its values in declaration order
// (json/read.hpp). A new series is whatever {"label": name} reads as.

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "brivane-core/src/color.hpp"
#include "brivane-core/src/json/json_fwd.hpp"

namespace brivane::chart {

enum class Dash : std::uint8_t { Solid, Dashed, Dotted };

// The tag string ("dashed"); read from it, byte for byte, or from {"dashed": null}.
void serialize(Dash dash, json::JsonWriter& writer);
std::expected<Dash, json::JsonError> deserialize_dash(const json::JsonValue& value);

// A data point of a scatter chart, written [x, y] and read only from an array of
// exactly two numbers.
struct Point {
    double x = 0;
    double y = 0;

    void serialize(json::JsonWriter& writer) const;
    static std::expected<Point, json::JsonError> deserialize(const json::JsonValue& value);

    bool operator==(const Point&) const = default;
};

struct Serie {
    std::string label;
    std::vector<double> values;  // value i belongs to category i
    std::vector<Point> points;   // scatter charts only
    std::optional<Color> color;  // absent: the painter picks one
    double stroke_width = 3.0;
    Dash dash = Dash::Solid;
    bool points_visible = false;
    double point_size = 8.0;
    float opacity = 1.0f;

    // "points" is written only when not empty and "color" only when present; a
    // null "color" reads as absent. Only "label" is required. A float that is not
    // finite is written as its field's default, a value or a coordinate as 0.
    void serialize(json::JsonWriter& writer) const;
    static std::expected<Serie, json::JsonError> deserialize(const json::JsonValue& value);

    // Floats compare numerically: a series holding a NaN is not equal to itself.
    bool operator==(const Serie&) const = default;
};

// A list of series from an array, as a "series" override holds it; the first
// series that does not read fails the list. Written by json::to_json_value(series).
std::expected<std::vector<Serie>, json::JsonError> deserialize_series(const json::JsonValue& value);

}  // namespace brivane::chart
