#pragma once
// What a chart shows around its data: its axes, its legend and its value labels.
//
// Written by `serialize` into any JsonWriter, keys in declaration order; read by
// `deserialize` as an object or as the array of its values in declaration order
// (json/read.hpp). No key is required: {} and [] read as the default record.

#include <cstdint>
#include <expected>
#include <optional>
#include <string>

#include "brivane-core/src/color.hpp"
#include "brivane-core/src/json/json_fwd.hpp"

namespace brivane::chart {

struct Axis {
    bool visible = true;
    std::optional<std::string> title;
    std::optional<double> min;  // absent: computed from the data
    std::optional<double> max;
    bool grid = false;
    std::optional<Color> grid_color;  // absent: the painter's own grey

    // "title", "min", "max" and "grid_color" are written only when present, never
    // as null; a null one reads as absent. A bound that is not finite is written as null, so
    // it reads back absent.
    void serialize(json::JsonWriter& writer) const;
    static std::expected<Axis, json::JsonError> deserialize(const json::JsonValue& value);

    // A NaN bound is not equal to anything; an absent one equals only an absent one.
    bool operator==(const Axis&) const = default;
};

enum class LegendPosition : std::uint8_t { Right, Bottom };

// The tag string ("bottom"); read from it, byte for byte, or from {"bottom": null}.
void serialize(LegendPosition position, json::JsonWriter& writer);
std::expected<LegendPosition, json::JsonError> deserialize_legend_position(const json::JsonValue& value);

struct Legend {
    bool visible = true;
    LegendPosition position = LegendPosition::Right;

    void serialize(json::JsonWriter& writer) const;
    static std::expected<Legend, json::JsonError> deserialize(const json::JsonValue& value);

    bool operator==(const Legend&) const = default;
};

// A label on each data value: prefix, the number with `decimals` digits after the
// point, suffix.
struct ValueLabels {
    bool visible = false;
    std::uint8_t decimals = 0;
    std::string prefix;
    std::string suffix;

    void serialize(json::JsonWriter& writer) const;
    static std::expected<ValueLabels, json::JsonError> deserialize(const json::JsonValue& value);

    bool operator==(const ValueLabels&) const = default;
};

}  // namespace brivane::chart
