// The main window's events other than keys. A press, a move, a release or the
// wheel goes to the chrome first; what it misses belongs to the canvas.
// Pinches zoom the canvas, resizes refit it, closing asks about unsaved
// changes, and input-method composition goes to the open text field.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>
#include <variant>

#include "brivane-app/src/main/flows/document_flows.hpp"
#include "brivane-app/src/main/input/field_keys.hpp"
#include "brivane-app/src/main/input/input_router.hpp"
#include "brivane-app/src/main/present/presenter.hpp"
#include "brivane-app/src/main/windows/windows.hpp"
#include "brivane-core/src/overloaded.hpp"
#include "brivane-editor/src/text_reach.hpp"

namespace brivane::app {
namespace {

using panels::chrome::Response;
using platform::WindowEvent;

// Device pixels per wheel line, in points.
constexpr double wheel_line = 32;

}  // namespace

// One function per kind of window event: a new kind without its own does not compile.
struct InputRouter::WindowEventHandler {
    InputRouter& app;

    template <class Event>
    void operator()(const Event&) const = delete;

    void operator()(const WindowEvent::RedrawRequested&) const { app.windows.redraw_main(app.presenter); }
    void operator()(const WindowEvent::CursorMoved& moved) const { app.on_pointer_moved({moved.x, moved.y}); }
    void operator()(const WindowEvent::ModifiersChanged& changed) const { app.modifiers = changed.modifiers; }
    void operator()(const WindowEvent::MouseWheel& wheel) const { app.on_wheel(wheel); }
    void operator()(const WindowEvent::KeyboardInput& input) const { app.on_key(input.key); }
    void operator()(const WindowEvent::MouseInput& input) const {
        const bool pressed = input.state == platform::PressState::Pressed;
        if (input.button == platform::MouseButton::Left) return pressed ? app.on_left_press() : app.on_left_release();
        if (input.button == platform::MouseButton::Right && pressed) app.on_right_press();
    }
    void operator()(const WindowEvent::PinchGesture& pinch) const { app.on_pinch(pinch.delta); }
    void operator()(const WindowEvent::Resized& resized) const { app.on_resized(resized.size); }
    void operator()(const WindowEvent::CloseRequested&) const { app.on_close_requested(); }
    void operator()(const WindowEvent::Ime& ime) const { app.on_ime(ime); }
};

InputRouter::InputRouter(platform::Backend& backend, Workspace& workspace, Windows& windows, Presenter& presenter,
                         DocumentFlows& flows, Perform perform)
    : backend(backend),
      editor(workspace.editor),
      chrome(workspace.chrome),
      gallery(workspace.gallery),
      blink_epoch(workspace.blink_epoch),
      viewport(workspace.viewport),
      text_cx(workspace.text_cx),
      windows(windows),
      presenter(presenter),
      flows(flows),
      perform(std::move(perform)) {}

void InputRouter::on_main_event(const platform::WindowEvent& event) {
    std::visit(WindowEventHandler{*this}, event.value);
}

void InputRouter::on_pointer_moved(Point at) {
    pointer = at;
    if (presenter.session()) return;
    const Response response = chrome.on_pointer_move(at);
    if (!std::holds_alternative<Response::Miss>(response.value) || !viewport) return;
    // Only a selection drag or a gesture moves with the pointer.
    if (editor.text_edit && editor.text_drag) {
        editor.text_pointer_move(text_cx, *viewport, at.x, at.y);
    } else if (!editor.text_edit && !editor.drag.is_none()) {
        editor.pointer_move(*viewport, modifiers.shift, at.x, at.y, windows.scale());
    }
}

bool InputRouter::take_chrome_response(const Response& response) {
    return std::visit(Overloaded{
                          [&](const Response::Event& e) {
                              on_chrome_event(e.event);
                              return true;
                          },
                          [](const Response::Handled&) { return true; },
                          [](const Response::Miss&) { return false; },
                      },
                      response.value);
}

void InputRouter::pointer_pressed() {
    canvas_keys_held = false;
    field_left_by_user = true;
}

void InputRouter::on_left_press() {
    pointer_pressed();
    if (presenter.session()) return presenter.apply(PresentEvent::Next);
    if (gallery) {
        gallery.reset();
        return;
    }
    if (!take_chrome_response(chrome.on_pointer_down(pointer))) return on_canvas_press();
    // "Terminé", or a press outside the data panel, left its chart to apply.
    apply_pending_chart(chrome, editor);
}

void InputRouter::on_canvas_press() {
    commit_notes_edit();
    if (!viewport) return;
    const double x = pointer.x;
    const double y = pointer.y;
    const std::uint32_t count = clicks_.register_click(backend.now(), x, y, 6 * windows.scale());
    // A double click opens what lies under it; when it opens nothing it is a
    // press like any other, and so is a third click.
    const bool opened = count == 2 && (editor.double_click(text_cx, *viewport, x, y) ||
                                       chart_double_click(pointer, *viewport));
    if (!opened && !editor.text_pointer_down(text_cx, *viewport, modifiers.shift, x, y)) {
        editor.pointer_down(text_cx, *viewport, modifiers.shift, x, y, windows.scale());
    }
    reset_blink();
}

bool InputRouter::chart_double_click(Point at, const editor::viewport::Viewport& view) {
    const model::Slide& slide = editor.current();
    // A press of a gesture opens nothing.
    const std::optional<model::ElementId> hit =
        editor.drag.is_none() ? editor::element_at(text_cx, slide, view.to_slide(at)) : std::nullopt;
    if (!hit) return false;
    const auto element = std::ranges::find(slide.elements, *hit, &model::Element::id);
    const auto* known = std::get_if<model::KnownElementKind>(&element->kind);
    if (!known || !std::holds_alternative<Box<chart::ChartElement>>(*known)) return false;
    editor.selection = {*hit};
    open_chart_data();
    return true;
}

void InputRouter::on_left_release() {
    if (presenter.session()) return;
    if (!take_chrome_response(chrome.on_pointer_up(pointer))) {
        editor.text_drag = false;
        editor.pointer_up();
    }
}

void InputRouter::on_right_press() {
    pointer_pressed();
    if (presenter.session() || gallery) return;
    if (chrome.chart_data_open()) {
        // As a press outside it: what was typed is applied, or a refused cell stays open.
        chrome.close_chart_data();
        apply_pending_chart(chrome, editor);
        return;
    }
    if (const std::optional<std::size_t> slide = chrome.thumb_at(pointer)) {
        chrome.open_context_menu(*slide, editor.deck.slides.size() > 1, pointer);
    } else {
        chrome.close_context_menu();
    }
}

void InputRouter::on_wheel(const platform::WindowEvent::MouseWheel& wheel) {
    if (presenter.session() || gallery) return;
    const double line = wheel_line * windows.scale();
    const Point delta = std::visit(Overloaded{
                                       [&](const WindowEvent::MouseWheel::Lines& d) {
                                           return Point{d.x * line, d.y * line};
                                       },
                                       [](const WindowEvent::MouseWheel::Pixels& d) { return Point{d.x, d.y}; },
                                   },
                                   wheel.delta);
    if (chrome.on_scroll(editor.deck.slides.size(), pointer, delta.y)) return;
    if (modifiers.command) {
        // A turn away from the user zooms in: one line at scale 1 by 2^0.08.
        windows.zoom_viewport_around(std::exp2(delta.y / (windows.scale() * 400)), pointer.x, pointer.y);
    } else {
        windows.pan_viewport(delta.x, delta.y);
    }
}

void InputRouter::on_pinch(double delta) {
    if (presenter.session() || gallery) return;
    windows.zoom_viewport_around(1 + delta, pointer.x, pointer.y);
}

void InputRouter::on_resized(platform::PixelSize size) {
    windows.resize_main(size);
    // Coming back from a presentation to the size it started at, the view
    // stays as the user left it; any other new size refits.
    if (!presenter.session()) {
        const std::optional<platform::PixelSize> memo = presenter.take_refit_memo();
        if (memo != size) windows.refit_viewport();
    }
    // The window's pixels are new and blank, whatever the editor shows.
    windows.request_redraw();
}

void InputRouter::on_close_requested() {
    // The question counts what the open fields hold; Annuler leaves them open.
    flows.quit();
}

// Composition goes to the first open field: a picker's, the data panel's cell
// editor (nowhere while the panel is open without one), the speaker notes,
// the slide text.
void InputRouter::on_ime(const platform::Ime& ime) {
    // The window answering sync_ime: allowing composition shows nothing.
    if (std::holds_alternative<platform::Ime::Enabled>(ime.value)) return;
    const panels::inspector::Inspector& inspector = chrome.inspector;
    if (inspector.font_picker_open() || inspector.color_picker_open()) {
        on_picker_ime(ime);
    } else if (chrome.chart_data_open()) {
        panels::data_grid::DataGrid& grid = chrome.chart_data->grid;
        if (grid.editing) field_ime(grid.editing->session, text_cx, ime);
    } else if (inspector.notes_open()) {
        on_notes_ime(ime);
    } else if (editor.text_edit) {
        std::visit(Overloaded{
                       [](const platform::Ime::Enabled&) {},
                       [&](const platform::Ime::Preedit& p) { editor.text_ime_preedit(text_cx, p.text, p.cursor); },
                       [&](const platform::Ime::Commit& c) { editor.text_ime_commit(text_cx, c.text); },
                       [&](const platform::Ime::Disabled&) { editor.text_ime_preedit(text_cx, {}, std::nullopt); },
                   },
                   ime.value);
    } else {
        // No field: nothing shows a composition, not even one that ended.
        return;
    }
    reset_blink();
}

}  // namespace brivane::app
