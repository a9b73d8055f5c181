#pragma once
// The chart properties the inspector sets one value at a time, one row each, in
// the order of the inspector's events. The list is expanded where the
// inspector's events, the editor's setters and the application's handling of
// the events are written, so that a new property is one row here plus its row
// in the inspector.
//
// CHART(event, value, type, setter, property, field, part, limits): the
// inspector's event and the name and type of its value; the editor's setter;
// the property name an override is written under; the chart's field, written
// whole, and the part of it the value replaces (empty for the field itself);
// the limits the value is clamped to (bounds(lo, hi) or unbounded).
//
// SERIE(event, value, type, setter, part, limits): the same for a field of one
// series; the event and the setter take the series' index first, and every
// series is written under "series".

#define BRIVANE_CHART_PROPERTIES(CHART, SERIE)                                                                  \
    CHART(SetChartKind, kind, chart::ChartKind, set_chart_kind, "chart_kind", kind, , unbounded)                 \
    CHART(SetChartOrientation, orientation, chart::Orientation, set_chart_orientation, "orientation", orientation, \
          , unbounded)                                                                                            \
    CHART(SetChartStacking, stacking, chart::Stacking, set_chart_stacking, "stacking", stacking, , unbounded)    \
    SERIE(SetSerieColor, color, Color, set_serie_color, color, unbounded)                                        \
    SERIE(SetSerieStrokeWidth, width, double, set_serie_stroke_width, stroke_width, bounds(0.5, 40.0))           \
    SERIE(SetSerieDash, dash, chart::Dash, set_serie_dash, dash, unbounded)                                      \
    SERIE(SetSeriePointsVisible, visible, bool, set_serie_points_visible, points_visible, unbounded)             \
    SERIE(SetSeriePointSize, size, double, set_serie_point_size, point_size, bounds(1.0, 40.0))                  \
    SERIE(SetSerieOpacity, opacity, float, set_serie_opacity, opacity, bounds(0.0f, 1.0f))                       \
    CHART(SetValueLabels, visible, bool, set_chart_value_labels, "value_labels", value_labels, .visible,        \
          unbounded)                                                                                              \
    CHART(SetDecimals, decimals, std::uint8_t, set_chart_decimals, "value_labels", value_labels, .decimals,     \
          bounds(std::uint8_t{0}, std::uint8_t{3}))                                                               \
    CHART(SetLabelSize, size, float, set_chart_label_size, "label_size", label_size, , bounds(6.0f, 120.0f))     \
    CHART(SetLegend, visible, bool, set_chart_legend, "legend", legend, .visible, unbounded)                     \
    CHART(SetLegendPosition, position, chart::LegendPosition, set_chart_legend_position, "legend", legend,       \
          .position, unbounded)                                                                                   \
    /* The y axis's grid; write_chart_field sets either axis's. */                                               \
    CHART(SetGrid, grid, bool, set_chart_grid, "axis_y", axis_y, .grid, unbounded)                               \
    CHART(SetBarWidthRatio, ratio, double, set_chart_bar_width_ratio, "bar_width_ratio", bar_width_ratio, ,      \
          bounds(0.1, 1.0))                                                                                       \
    CHART(SetChartCornerRadius, radius, double, set_chart_corner_radius, "corner_radius", corner_radius, ,       \
          bounds(0.0, 60.0))                                                                                      \
    /* Areas filled under the lines. */                                                                          \
    CHART(SetArea, area, bool, set_chart_area, "area", area, , unbounded)                                        \
    CHART(SetAreaOpacity, opacity, float, set_chart_area_opacity, "area_opacity", area_opacity, ,                \
          bounds(0.0f, 1.0f))                                                                                     \
    CHART(SetInnerRatio, ratio, double, set_chart_inner_ratio, "inner_ratio", inner_ratio, , bounds(0.0, 0.9))
