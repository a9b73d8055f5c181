#pragma once
// The JSON fields a chart element shares with the chart of a template: what is
// drawn (kind, orientation, stacking) and how it looks (bar_width_ratio to axis_y),
// with the same keys, defaults and order in both. One table and one writer serve
// every type that has these members.

#include <array>

#include "brivane-core/src/chart/chart_element.hpp"
#include "brivane-core/src/json/json_writer.hpp"
#include "brivane-core/src/json/read.hpp"

namespace brivane::chart {

template <class Chart>
constexpr std::array<json::Field<Chart>, 3> form_fields = {
    json::required<&Chart::kind, &deserialize_chart_kind>("kind"),
    json::defaulted<&Chart::orientation, &deserialize_orientation>("orientation"),
    json::defaulted<&Chart::stacking, &deserialize_stacking>("stacking"),
};

template <class Chart>
constexpr std::array<json::Field<Chart>, 10> look_fields = {
    json::defaulted<&Chart::bar_width_ratio>("bar_width_ratio"),
    json::defaulted<&Chart::corner_radius>("corner_radius"),
    json::defaulted<&Chart::inner_ratio>("inner_ratio"),
    json::defaulted<&Chart::area>("area"),
    json::defaulted<&Chart::area_opacity>("area_opacity"),
    json::defaulted<&Chart::value_labels>("value_labels"),
    json::defaulted<&Chart::label_size>("label_size"),
    json::defaulted<&Chart::legend>("legend"),
    json::defaulted<&Chart::axis_x>("axis_x"),
    json::defaulted<&Chart::axis_y>("axis_y"),
};

template <class Chart>
void write_form_keys(const Chart& chart, json::JsonWriter& writer) {
    writer.key("kind").write(chart.kind);
    writer.key("orientation").write(chart.orientation);
    writer.key("stacking").write(chart.stacking);
}

// A float that is not finite is written as its field's default.
template <class Chart>
void write_look_keys(const Chart& chart, json::JsonWriter& writer) {
    writer.key("bar_width_ratio").f64(chart.bar_width_ratio, 0.7);
    writer.key("corner_radius").f64(chart.corner_radius);
    writer.key("inner_ratio").f64(chart.inner_ratio);
    writer.key("area").boolean(chart.area);
    writer.key("area_opacity").f32(chart.area_opacity, 0.25f);
    writer.key("value_labels").write(chart.value_labels);
    writer.key("label_size").f32(chart.label_size, 18.0f);
    writer.key("legend").write(chart.legend);
    writer.key("axis_x").write(chart.axis_x);
    writer.key("axis_y").write(chart.axis_y);
}

}  // namespace brivane::chart
