#pragma once
// What the property inspector and its pickers ask the application to do. The
// inspector never changes the document: the application applies these.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "brivane-core/src/chart/axis.hpp"
#include "brivane-core/src/chart/chart_element.hpp"
#include "brivane-core/src/chart/serie.hpp"
#include "brivane-core/src/color.hpp"
#include "brivane-core/src/model/element.hpp"
#include "brivane-panels/src/color_picker/color_target.hpp"

namespace brivane::panels::inspector {

// A chart axis, as the chart fields "axis_x" and "axis_y" name them.
enum class Axis : std::uint8_t { X = 0, Y = 1 };

// One request of the inspector. The alternatives keep this order (numbered
// from 0) so that a code shown for one never changes meaning. Series are
// given by their index in the chart.
struct InspectorEvent {
    struct ToggleFontPicker {
        bool operator==(const ToggleFontPicker&) const = default;
    };
    struct EditChartData {
        bool operator==(const EditChartData&) const = default;
    };
    // Opens the picker on `target` showing `color`, or closes it.
    struct ToggleColorPicker {
        color_picker::ColorTarget target;
        Color color;
        bool operator==(const ToggleColorPicker&) const = default;
    };
    struct SetFontFamily {
        std::string family;
        bool operator==(const SetFontFamily&) const = default;
    };
    struct CycleFontWeight {
        bool operator==(const CycleFontWeight&) const = default;
    };
    struct SetFontSize {
        float size = 0;
        bool operator==(const SetFontSize&) const = default;
    };
    struct SetTextColor {
        Color color;
        bool operator==(const SetTextColor&) const = default;
    };
    struct SetTextAlign {
        model::TextAlign align = model::TextAlign::Left;
        bool operator==(const SetTextAlign&) const = default;
    };
    struct SetShapeFill {
        Color color;
        bool operator==(const SetShapeFill&) const = default;
    };
    struct SetStrokeColor {
        Color color;
        bool operator==(const SetStrokeColor&) const = default;
    };
    struct SetStrokeWidth {
        double width = 0;
        bool operator==(const SetStrokeWidth&) const = default;
    };
    struct SetCornerRadius {
        double radius = 0;
        bool operator==(const SetCornerRadius&) const = default;
    };
    struct SetOpacity {
        float opacity = 0;
        bool operator==(const SetOpacity&) const = default;
    };
    struct SetBackground {
        Color color;
        bool operator==(const SetBackground&) const = default;
    };
    struct SetChartKind {
        chart::ChartKind kind = chart::ChartKind::Bars;
        bool operator==(const SetChartKind&) const = default;
    };
    struct SetChartOrientation {
        chart::Orientation orientation = chart::Orientation::Vertical;
        bool operator==(const SetChartOrientation&) const = default;
    };
    struct SetChartStacking {
        chart::Stacking stacking = chart::Stacking::None;
        bool operator==(const SetChartStacking&) const = default;
    };
    struct SetSerieColor {
        std::size_t serie = 0;
        Color color;
        bool operator==(const SetSerieColor&) const = default;
    };
    struct SetSerieStrokeWidth {
        std::size_t serie = 0;
        double width = 0;
        bool operator==(const SetSerieStrokeWidth&) const = default;
    };
    struct SetSerieDash {
        std::size_t serie = 0;
        chart::Dash dash = chart::Dash::Solid;
        bool operator==(const SetSerieDash&) const = default;
    };
    struct SetSeriePointsVisible {
        std::size_t serie = 0;
        bool visible = false;
        bool operator==(const SetSeriePointsVisible&) const = default;
    };
    struct SetSeriePointSize {
        std::size_t serie = 0;
        double size = 0;
        bool operator==(const SetSeriePointSize&) const = default;
    };
    struct SetSerieOpacity {
        std::size_t serie = 0;
        float opacity = 0;
        bool operator==(const SetSerieOpacity&) const = default;
    };
    // Value labels shown.
    struct SetValueLabels {
        bool visible = false;
        bool operator==(const SetValueLabels&) const = default;
    };
    struct SetDecimals {
        std::uint8_t decimals = 0;
        bool operator==(const SetDecimals&) const = default;
    };
    struct SetLabelSize {
        float size = 0;
        bool operator==(const SetLabelSize&) const = default;
    };
    // Legend shown.
    struct SetLegend {
        bool visible = false;
        bool operator==(const SetLegend&) const = default;
    };
    struct SetLegendPosition {
        chart::LegendPosition position = chart::LegendPosition::Right;
        bool operator==(const SetLegendPosition&) const = default;
    };
    // The Y axis's grid.
    struct SetGrid {
        bool grid = false;
        bool operator==(const SetGrid&) const = default;
    };
    struct SetBarWidthRatio {
        double ratio = 0;
        bool operator==(const SetBarWidthRatio&) const = default;
    };
    struct SetChartCornerRadius {
        double radius = 0;
        bool operator==(const SetChartCornerRadius&) const = default;
    };
    // Areas filled under the lines.
    struct SetArea {
        bool area = false;
        bool operator==(const SetArea&) const = default;
    };
    struct SetAreaOpacity {
        float opacity = 0;
        bool operator==(const SetAreaOpacity&) const = default;
    };
    struct SetInnerRatio {
        double ratio = 0;
        bool operator==(const SetInnerRatio&) const = default;
    };
    struct SetAxisGrid {
        Axis axis = Axis::X;
        bool grid = false;
        bool operator==(const SetAxisGrid&) const = default;
    };
    // None clears the bound.
    struct SetAxisMin {
        Axis axis = Axis::X;
        std::optional<double> min;
        bool operator==(const SetAxisMin&) const = default;
    };
    struct SetAxisMax {
        Axis axis = Axis::X;
        std::optional<double> max;
        bool operator==(const SetAxisMax&) const = default;
    };
    struct EditNotes {
        bool operator==(const EditNotes&) const = default;
    };
    // A press in the open notes field, screen pixels.
    struct NotesPointer {
        float x = 0;
        float y = 0;
        bool operator==(const NotesPointer&) const = default;
    };
    struct RevertToTemplate {
        bool operator==(const RevertToTemplate&) const = default;
    };
    struct DetachTemplate {
        bool operator==(const DetachTemplate&) const = default;
    };

    std::variant<ToggleFontPicker, EditChartData, ToggleColorPicker, SetFontFamily, CycleFontWeight, SetFontSize,
                 SetTextColor, SetTextAlign, SetShapeFill, SetStrokeColor, SetStrokeWidth, SetCornerRadius,
                 SetOpacity, SetBackground, SetChartKind, SetChartOrientation, SetChartStacking, SetSerieColor,
                 SetSerieStrokeWidth, SetSerieDash, SetSeriePointsVisible, SetSeriePointSize, SetSerieOpacity,
                 SetValueLabels, SetDecimals, SetLabelSize, SetLegend, SetLegendPosition, SetGrid, SetBarWidthRatio,
                 SetChartCornerRadius, SetArea, SetAreaOpacity, SetInnerRatio, SetAxisGrid, SetAxisMin, SetAxisMax,
                 EditNotes, NotesPointer, RevertToTemplate, DetachTemplate>
        value;

    bool operator==(const InspectorEvent&) const = default;
};

// The event that sets the target's colour: SetTextColor, SetShapeFill,
// SetStrokeColor, SetBackground or SetSerieColor with the serie's index.
InspectorEvent color_setter(const color_picker::ColorTarget& target, Color color);

}  // namespace brivane::panels::inspector
