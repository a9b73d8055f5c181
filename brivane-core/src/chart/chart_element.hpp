#pragma once
// What a chart element shows: the kind of chart, its data and its presentation.
//
// A chart is written only as an element's kind, "type": "chart" followed by its
// fifteen keys in declaration order, none ever left out. It is read by
// `deserialize` from that object ("type" is skipped like any other unlisted key)
// or, from a value built in memory, from the array of its values.

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "brivane-core/src/chart/axis.hpp"
#include "brivane-core/src/chart/serie.hpp"
#include "brivane-core/src/json/json_fwd.hpp"

namespace brivane::chart {

enum class ChartKind : std::uint8_t { Bars, Lines, Pie, Scatter };
enum class Orientation : std::uint8_t { Vertical, Horizontal };
enum class Stacking : std::uint8_t { None, Stacked };

// The tag strings ("scatter", "horizontal", "stacked"); read from them, byte for
// byte, or from {"tag": null}.
void serialize(ChartKind kind, json::JsonWriter& writer);
void serialize(Orientation orientation, json::JsonWriter& writer);
void serialize(Stacking stacking, json::JsonWriter& writer);
std::expected<ChartKind, json::JsonError> deserialize_chart_kind(const json::JsonValue& value);
std::expected<Orientation, json::JsonError> deserialize_orientation(const json::JsonValue& value);
std::expected<Stacking, json::JsonError> deserialize_stacking(const json::JsonValue& value);

// The members' defaults are those of a key missing from a chart. A chart without
// "axis_y" has a grid on it, while "axis_y": {} reads as an axis's own default,
// without one.
struct ChartElement {
    ChartKind kind = ChartKind::Bars;
    Orientation orientation = Orientation::Vertical;
    Stacking stacking = Stacking::None;
    std::vector<std::string> categories;  // category i names value i of every series
    std::vector<Serie> series;
    double bar_width_ratio = 0.7;
    double corner_radius = 0.0;
    double inner_ratio = 0.0;  // a pie's hole; 0 is a full pie
    bool area = false;
    float area_opacity = 0.25f;
    ValueLabels value_labels;
    float label_size = 18.0f;
    Legend legend;
    Axis axis_x;
    Axis axis_y{true, std::nullopt, std::nullopt, std::nullopt, true, std::nullopt};

    // The fifteen keys, after the "type" its element kind writes. A float that is
    // not finite is written as its field's default.
    void serialize_keys(json::JsonWriter& writer) const;
    // "kind" and "series" are required; an array needs at least those five values.
    static std::expected<ChartElement, json::JsonError> deserialize(const json::JsonValue& value);

    bool operator==(const ChartElement&) const = default;
};

}  // namespace brivane::chart
