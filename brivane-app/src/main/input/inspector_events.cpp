// What the inspector's and the pickers' requests do: most set a property of
// the selected element or chart through the editor's setters, which check
// the selection and the editor's idleness themselves; the others open the
// pickers, the notes field or the chart data panel, or change the slide.

#include <cmath>
#include <optional>
#include <string_view>
#include <variant>

#include "brivane-app/src/main/input/input_router.hpp"
#include "brivane-app/src/main/windows/windows.hpp"

namespace brivane::app {
namespace {

using panels::inspector::Axis;
using panels::inspector::InspectorEvent;

// The chart field holding the axis, and its index in the editor's writes.
std::string_view axis_field(Axis axis) { return axis == Axis::X ? "axis_x" : "axis_y"; }
std::size_t axis_index(Axis axis) { return axis == Axis::X ? 0 : 1; }

// A bound that is not a number clears the bound.
std::optional<double> finite_bound(std::optional<double> bound) {
    return bound && std::isfinite(*bound) ? bound : std::nullopt;
}

}  // namespace

// One function per kind of inspector event: a new kind without its own does not compile.
struct InputRouter::InspectorEventHandler {
    InputRouter& app;
    editor::EditorState& editor = app.editor;
    panels::inspector::Inspector& inspector = app.chrome.inspector;

    template <class Event>
    void operator()(const Event&) const = delete;

    // The panels and the fields: each shows its caret at once.
    void operator()(const InspectorEvent::ToggleFontPicker&) const {
        inspector.toggle_font_picker(app.text_cx, app.windows.scale());
        app.reset_blink();
    }
    void operator()(const InspectorEvent::EditChartData&) const { app.open_chart_data(); }
    void operator()(const InspectorEvent::ToggleColorPicker& e) const {
        inspector.toggle_color_picker(app.text_cx, e.target, e.color, app.windows.scale());
        app.reset_blink();
    }
    void operator()(const InspectorEvent::EditNotes&) const {
        inspector.begin_notes_edit(app.text_cx, editor.current().notes.value_or(""), app.windows.scale());
        app.reset_blink();
    }
    void operator()(const InspectorEvent::NotesPointer& e) const {
        if (inspector.notes_editor) {
            const Point origin = inspector.notes_origin;
            inspector.notes_editor->editor.place_caret(app.text_cx, {e.x - origin.x, e.y - origin.y});
        }
        app.reset_blink();
    }

    // Texts, shapes, elements and the slide, then charts: each property's event to its setter.
#define BRIVANE_VALUE_HANDLER(event, value, type, setter, ...) \
    void operator()(const InspectorEvent::event& e) const { editor.setter(e.value); }
#define BRIVANE_LAID_OUT_HANDLER(event, value, type, setter, ...) \
    void operator()(const InspectorEvent::event& e) const { editor.setter(app.text_cx, e.value); }
#define BRIVANE_STEPPED_HANDLER(event, setter, ...) \
    void operator()(const InspectorEvent::event&) const { editor.setter(app.text_cx); }
#define BRIVANE_SERIE_HANDLER(event, value, type, setter, ...) \
    void operator()(const InspectorEvent::event& e) const { editor.setter(e.serie, e.value); }
    BRIVANE_ELEMENT_PROPERTIES(BRIVANE_VALUE_HANDLER, BRIVANE_LAID_OUT_HANDLER, BRIVANE_STEPPED_HANDLER,
                               BRIVANE_VALUE_HANDLER)
    BRIVANE_CHART_PROPERTIES(BRIVANE_VALUE_HANDLER, BRIVANE_SERIE_HANDLER)
#undef BRIVANE_VALUE_HANDLER
#undef BRIVANE_LAID_OUT_HANDLER
#undef BRIVANE_STEPPED_HANDLER
#undef BRIVANE_SERIE_HANDLER

    // The selection's template links.
    void operator()(const InspectorEvent::RevertToTemplate&) const {
        app.perform(panels::actions::Action::EditRevertToTemplate);
    }
    void operator()(const InspectorEvent::DetachTemplate&) const {
        app.perform(panels::actions::Action::SlideDetachTemplate);
    }

    // A chart's axes.
    void operator()(const InspectorEvent::SetAxisGrid& e) const {
        editor.write_chart_field(axis_field(e.axis), axis_index(e.axis), editor::AxisGrid{e.grid});
    }
    void operator()(const InspectorEvent::SetAxisMin& e) const {
        editor.write_chart_field(axis_field(e.axis), axis_index(e.axis), editor::AxisMin{finite_bound(e.min)});
    }
    void operator()(const InspectorEvent::SetAxisMax& e) const {
        editor.write_chart_field(axis_field(e.axis), axis_index(e.axis), editor::AxisMax{finite_bound(e.max)});
    }
};

void InputRouter::on_inspector_event(const InspectorEvent& event) {
    std::visit(InspectorEventHandler{*this}, event.value);
}

}  // namespace brivane::app
