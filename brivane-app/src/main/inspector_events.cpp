// What the inspector's and the pickers' requests do: most set a property of
// the selected element or chart through the editor's setters, which check
// the selection and the editor's idleness themselves; the others open the
// pickers, the notes field or the chart data panel, or change the slide.

#include <cmath>
#include <optional>
#include <string_view>
#include <variant>

#include "brivane-app/src/main/input_router.hpp"
#include "brivane-app/src/main/windows.hpp"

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

    // Texts.
    void operator()(const InspectorEvent::SetFontFamily& e) const { editor.set_font_family(app.text_cx, e.family); }
    void operator()(const InspectorEvent::CycleFontWeight&) const { editor.cycle_font_weight(app.text_cx); }
    void operator()(const InspectorEvent::SetFontSize& e) const { editor.set_font_size(app.text_cx, e.size); }
    void operator()(const InspectorEvent::SetTextColor& e) const { editor.set_text_color(e.color); }
    void operator()(const InspectorEvent::SetTextAlign& e) const { editor.set_text_align(e.align); }

    // Shapes and any element.
    void operator()(const InspectorEvent::SetShapeFill& e) const { editor.set_shape_fill(e.color); }
    void operator()(const InspectorEvent::SetStrokeColor& e) const { editor.set_stroke_color(e.color); }
    void operator()(const InspectorEvent::SetStrokeWidth& e) const { editor.set_stroke_width(e.width); }
    void operator()(const InspectorEvent::SetCornerRadius& e) const { editor.set_corner_radius(e.radius); }
    void operator()(const InspectorEvent::SetOpacity& e) const { editor.set_opacity(e.opacity); }

    // The slide.
    void operator()(const InspectorEvent::SetBackground& e) const {
        if (!editor.is_idle()) return;
        const model::Slide& slide = editor.current();
        // The colour it already has records nothing, so the document stays unmodified.
        if (slide.background.color == e.color) return;
        editor.apply(command::SetBackground{slide.id, e.color});
    }
    void operator()(const InspectorEvent::RevertToTemplate&) const { editor.revert_selection_to_template(); }
    void operator()(const InspectorEvent::DetachTemplate&) const { editor.detach_template(); }

    // Charts: each property's event to its setter.
#define BRIVANE_CHART_HANDLER(event, value, type, setter, ...) \
    void operator()(const InspectorEvent::event& e) const { editor.setter(e.value); }
#define BRIVANE_SERIE_HANDLER(event, value, type, setter, ...) \
    void operator()(const InspectorEvent::event& e) const { editor.setter(e.serie, e.value); }
    BRIVANE_CHART_PROPERTIES(BRIVANE_CHART_HANDLER, BRIVANE_SERIE_HANDLER)
#undef BRIVANE_CHART_HANDLER
#undef BRIVANE_SERIE_HANDLER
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
