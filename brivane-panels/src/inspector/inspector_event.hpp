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
#include "brivane-editor/src/chart_property_list.hpp"
#include "brivane-editor/src/element_property_list.hpp"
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
    // The text, shape, element and slide properties
    // (brivane-editor/src/element_property_list.hpp) and the chart's
    // (brivane-editor/src/chart_property_list.hpp), each with its value, a
    // series' with the series' index first.
#define BRIVANE_VALUE_EVENT(event, value, type, ...)   \
    struct event {                                    \
        type value{};                                 \
        bool operator==(const event&) const = default; \
    };
#define BRIVANE_STEP_EVENT(event, ...)                 \
    struct event {                                    \
        bool operator==(const event&) const = default; \
    };
#define BRIVANE_SERIE_EVENT(event, value, type, ...)   \
    struct event {                                    \
        std::size_t serie = 0;                        \
        type value{};                                 \
        bool operator==(const event&) const = default; \
    };
    BRIVANE_ELEMENT_PROPERTIES(BRIVANE_VALUE_EVENT, BRIVANE_VALUE_EVENT, BRIVANE_STEP_EVENT, BRIVANE_VALUE_EVENT)
    BRIVANE_CHART_PROPERTIES(BRIVANE_VALUE_EVENT, BRIVANE_SERIE_EVENT)
#undef BRIVANE_VALUE_EVENT
#undef BRIVANE_STEP_EVENT
#undef BRIVANE_SERIE_EVENT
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

#define BRIVANE_EVENT_NAME(event, ...) event,
    std::variant<ToggleFontPicker, EditChartData, ToggleColorPicker,
                 BRIVANE_ELEMENT_PROPERTIES(BRIVANE_EVENT_NAME, BRIVANE_EVENT_NAME, BRIVANE_EVENT_NAME,
                                            BRIVANE_EVENT_NAME)
                     BRIVANE_CHART_PROPERTIES(BRIVANE_EVENT_NAME, BRIVANE_EVENT_NAME) SetAxisGrid, SetAxisMin,
                 SetAxisMax, EditNotes, NotesPointer, RevertToTemplate, DetachTemplate>
#undef BRIVANE_EVENT_NAME
        value;

    bool operator==(const InspectorEvent&) const = default;
};

// The event that sets the target's colour: SetTextColor, SetShapeFill,
// SetStrokeColor, SetBackground or SetSerieColor with the serie's index.
InspectorEvent color_setter(const color_picker::ColorTarget& target, Color color);

}  // namespace brivane::panels::inspector
