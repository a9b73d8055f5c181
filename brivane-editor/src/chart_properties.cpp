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

// The setters of chart_property_list.hpp: the value within its limits, then the
// part of the field it replaces.
#define BRIVANE_CHART_SETTER(event, value, type, setter, property, field, part, limits)          \
    void EditorState::setter(type value) {                                                      \
        const std::optional<type> kept = within(value, limits);                                  \
        if (!kept) return;                                                                      \
        edit_field(*this, property, &ChartElement::field, [&](auto& whole) { whole part = *kept; }); \
    }
#define BRIVANE_SERIE_SETTER(event, value, type, setter, part, limits)                           \
    void EditorState::setter(std::size_t index, type value) {                                   \
        const std::optional<type> kept = within(value, limits);                                  \
        if (!kept) return;                                                                      \
        edit_serie(*this, index, [&](chart::Serie& serie) { serie.part = *kept; });               \
    }
BRIVANE_CHART_PROPERTIES(BRIVANE_CHART_SETTER, BRIVANE_SERIE_SETTER)
#undef BRIVANE_CHART_SETTER
#undef BRIVANE_SERIE_SETTER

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
