// The setters of charts: their look, their axes, their series, and the data that
// the chart data panel commits.

#include <algorithm>
#include <cmath>
#include <utility>

#include "brivane-editor/src/editor_state.hpp"
#include "brivane-editor/src/kind_field.hpp"

namespace brivane::editor {
namespace {

using chart::ChartElement;

// A bound as the inspector sends it: one that is not finite is no bound.
std::optional<double> finite_bound(std::optional<double> bound) {
    if (bound && !std::isfinite(*bound)) return std::nullopt;
    return bound;
}

// Changes the series at `index` of the single selected chart and writes them all;
// nothing when there is no series there.
template <class Edit>
void edit_serie(EditorState& state, std::size_t index, Edit edit) {
    edit_field(state, "series", &ChartElement::series, [&](std::vector<chart::Serie>& series) {
        if (index < series.size()) edit(series[index]);
    });
}

// The same for the axis `axis` (0 x, 1 y), written under `prop`, which must name it.
template <class Edit>
void edit_axis(EditorState& state, std::string_view prop, std::size_t axis, Edit edit) {
    // A name that is not the axis's would store one axis's value under the other
    // in an override, while a free chart would change the right one.
    if (axis == 0 && prop == "axis_x") {
        edit_field(state, prop, &ChartElement::axis_x, edit);
    } else if (axis == 1 && prop == "axis_y") {
        edit_field(state, prop, &ChartElement::axis_y, edit);
    }
}

// The new value of a property override, replacing the one aimed at the same key
// and property in its place, or appended.
void put_override(std::vector<tmpl::Override>& overrides, const std::string& key, std::string_view prop,
                  json::JsonValue value) {
    tmpl::Override change = tmpl::Override::set(key, prop, std::move(value));
    auto same = std::ranges::find_if(overrides, [&](const tmpl::Override& o) {
        const auto* held = std::get_if<tmpl::Override::Prop>(&o.change);
        return held && held->key == key && held->prop == prop;
    });
    if (same != overrides.end()) {
        *same = std::move(change);
    } else {
        overrides.push_back(std::move(change));
    }
}

}  // namespace

void EditorState::set_chart_kind(chart::ChartKind kind) {
    set_field(*this, "chart_kind", &ChartElement::kind, kind);
}

void EditorState::set_chart_orientation(chart::Orientation orientation) {
    set_field(*this, "orientation", &ChartElement::orientation, orientation);
}

void EditorState::set_chart_stacking(chart::Stacking stacking) {
    set_field(*this, "stacking", &ChartElement::stacking, stacking);
}

void EditorState::set_chart_area(bool area) { set_field(*this, "area", &ChartElement::area, area); }

void EditorState::set_chart_area_opacity(float opacity) {
    set_field(*this, "area_opacity", &ChartElement::area_opacity, clamp_number(opacity, 0.0f, 1.0f));
}

void EditorState::set_chart_bar_width_ratio(double ratio) {
    set_field(*this, "bar_width_ratio", &ChartElement::bar_width_ratio, clamp_number(ratio, 0.1, 1.0));
}

void EditorState::set_chart_corner_radius(double radius) {
    set_field(*this, "corner_radius", &ChartElement::corner_radius, clamp_number(radius, 0.0, 60.0));
}

void EditorState::set_chart_inner_ratio(double ratio) {
    set_field(*this, "inner_ratio", &ChartElement::inner_ratio, clamp_number(ratio, 0.0, 0.9));
}

void EditorState::set_chart_label_size(float size) {
    set_field(*this, "label_size", &ChartElement::label_size, clamp_number(size, 6.0f, 120.0f));
}

void EditorState::set_chart_legend(bool visible) {
    edit_field(*this, "legend", &ChartElement::legend, [&](chart::Legend& legend) { legend.visible = visible; });
}

void EditorState::set_chart_legend_position(chart::LegendPosition position) {
    edit_field(*this, "legend", &ChartElement::legend, [&](chart::Legend& legend) { legend.position = position; });
}

void EditorState::set_chart_value_labels(bool visible) {
    edit_field(*this, "value_labels", &ChartElement::value_labels,
               [&](chart::ValueLabels& labels) { labels.visible = visible; });
}

void EditorState::set_chart_decimals(std::uint8_t decimals) {
    edit_field(*this, "value_labels", &ChartElement::value_labels,
               [&](chart::ValueLabels& labels) { labels.decimals = std::min<std::uint8_t>(decimals, 3); });
}

void EditorState::set_chart_grid(bool grid) { write_chart_field("axis_y", 1, AxisGrid{grid}); }

void EditorState::write_chart_field(std::string_view prop, std::size_t axis, AxisGrid grid) {
    edit_axis(*this, prop, axis, [&](chart::Axis& a) { a.grid = grid.grid; });
}

void EditorState::write_chart_field(std::string_view prop, std::size_t axis, AxisMin min) {
    edit_axis(*this, prop, axis, [&](chart::Axis& a) {
        a.min = finite_bound(min.min);
        if (a.min && a.max) a.min = std::min(*a.min, *a.max);
    });
}

void EditorState::write_chart_field(std::string_view prop, std::size_t axis, AxisMax max) {
    edit_axis(*this, prop, axis, [&](chart::Axis& a) {
        a.max = finite_bound(max.max);
        if (a.min && a.max) a.max = std::max(*a.max, *a.min);
    });
}

void EditorState::set_serie_color(std::size_t index, Color color) {
    edit_serie(*this, index, [&](chart::Serie& serie) { serie.color = color; });
}

void EditorState::set_serie_dash(std::size_t index, chart::Dash dash) {
    edit_serie(*this, index, [&](chart::Serie& serie) { serie.dash = dash; });
}

void EditorState::set_serie_stroke_width(std::size_t index, double width) {
    std::optional<double> clamped = clamp_number(width, 0.5, 40.0);
    if (!clamped) return;
    edit_serie(*this, index, [&](chart::Serie& serie) { serie.stroke_width = *clamped; });
}

void EditorState::set_serie_point_size(std::size_t index, double size) {
    std::optional<double> clamped = clamp_number(size, 1.0, 40.0);
    if (!clamped) return;
    edit_serie(*this, index, [&](chart::Serie& serie) { serie.point_size = *clamped; });
}

void EditorState::set_serie_points_visible(std::size_t index, bool visible) {
    edit_serie(*this, index, [&](chart::Serie& serie) { serie.points_visible = visible; });
}

void EditorState::set_serie_opacity(std::size_t index, float opacity) {
    std::optional<float> clamped = clamp_number(opacity, 0.0f, 1.0f);
    if (!clamped) return;
    edit_serie(*this, index, [&](chart::Serie& serie) { serie.opacity = *clamped; });
}

void EditorState::set_chart_payload(const model::ElementId& element, ChartElement chart) {
    if (!is_idle()) return;
    auto index = index_on_current(element);
    if (!index) return;
    const model::Slide& slide = current();
    const ChartElement* now = kind_data<ChartElement>(slide.elements[*index]);
    if (!now || *now == chart) return;
    std::optional<std::string> key = linked_key(element);
    if (!key) {
        apply(command::SetElementKind{slide.id, element, element_kind(std::move(chart))});
        return;
    }
    // Only the data is kept as overrides: the panel edits nothing else.
    if (now->categories == chart.categories && now->series == chart.series) return;
    std::vector<tmpl::Override> overrides = slide.binding()->overrides;
    if (now->categories != chart.categories) put_override(overrides, *key, "categories", property_value(chart.categories));
    if (now->series != chart.series) put_override(overrides, *key, "series", property_value(chart.series));
    apply(command::SetOverrides{slide.id, std::move(overrides)});
}

}  // namespace brivane::editor
