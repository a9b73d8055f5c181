// What the inspector's and the pickers' requests do: most set a property of
// the selected element or chart through the editor's setters, which check
// the selection and the editor's idleness themselves; the others open the
// pickers, the notes field or the chart data panel, or change the slide.

#include <cmath>
#include <optional>
#include <string_view>
#include <variant>

#include "brivane-app/src/main/app.hpp"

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
struct App::InspectorEventHandler {
    App& app;
    editor::EditorState& editor = app.editor;
    panels::inspector::Inspector& inspector = app.chrome.inspector;

    template <class Event>
    void operator()(const Event&) const = delete;

    // The panels and the fields: each shows its caret at once.
    void operator()(const InspectorEvent::ToggleFontPicker&) const {
        inspector.toggle_font_picker(app.text_cx, app.scale());
        app.reset_blink();
    }
    void operator()(const InspectorEvent::EditChartData&) const { app.open_chart_data(); }
    void operator()(const InspectorEvent::ToggleColorPicker& e) const {
        inspector.toggle_color_picker(app.text_cx, e.target, e.color, app.scale());
        app.reset_blink();
    }
    void operator()(const InspectorEvent::EditNotes&) const {
        inspector.begin_notes_edit(app.text_cx, editor.current().notes.value_or(""), app.scale());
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

    // Charts.
    void operator()(const InspectorEvent::SetChartKind& e) const { editor.set_chart_kind(e.kind); }
    void operator()(const InspectorEvent::SetChartOrientation& e) const {
        editor.set_chart_orientation(e.orientation);
    }
    void operator()(const InspectorEvent::SetChartStacking& e) const { editor.set_chart_stacking(e.stacking); }
    void operator()(const InspectorEvent::SetSerieColor& e) const { editor.set_serie_color(e.serie, e.color); }
    void operator()(const InspectorEvent::SetSerieStrokeWidth& e) const {
        editor.set_serie_stroke_width(e.serie, e.width);
    }
    void operator()(const InspectorEvent::SetSerieDash& e) const { editor.set_serie_dash(e.serie, e.dash); }
    void operator()(const InspectorEvent::SetSeriePointsVisible& e) const {
        editor.set_serie_points_visible(e.serie, e.visible);
    }
    void operator()(const InspectorEvent::SetSeriePointSize& e) const {
        editor.set_serie_point_size(e.serie, e.size);
    }
    void operator()(const InspectorEvent::SetSerieOpacity& e) const { editor.set_serie_opacity(e.serie, e.opacity); }
    void operator()(const InspectorEvent::SetValueLabels& e) const { editor.set_chart_value_labels(e.visible); }
    void operator()(const InspectorEvent::SetDecimals& e) const { editor.set_chart_decimals(e.decimals); }
    void operator()(const InspectorEvent::SetLabelSize& e) const { editor.set_chart_label_size(e.size); }
    void operator()(const InspectorEvent::SetLegend& e) const { editor.set_chart_legend(e.visible); }
    void operator()(const InspectorEvent::SetLegendPosition& e) const {
        editor.set_chart_legend_position(e.position);
    }
    void operator()(const InspectorEvent::SetGrid& e) const { editor.set_chart_grid(e.grid); }
    void operator()(const InspectorEvent::SetBarWidthRatio& e) const { editor.set_chart_bar_width_ratio(e.ratio); }
    void operator()(const InspectorEvent::SetChartCornerRadius& e) const {
        editor.set_chart_corner_radius(e.radius);
    }
    void operator()(const InspectorEvent::SetArea& e) const { editor.set_chart_area(e.area); }
    void operator()(const InspectorEvent::SetAreaOpacity& e) const { editor.set_chart_area_opacity(e.opacity); }
    void operator()(const InspectorEvent::SetInnerRatio& e) const { editor.set_chart_inner_ratio(e.ratio); }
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

void App::on_inspector_event(const InspectorEvent& event) { std::visit(InspectorEventHandler{*this}, event.value); }

}  // namespace brivane::app
