// The main window's events. A press, a move, a release or the wheel goes to
// the chrome first; what it misses belongs to the canvas, which the
// window-event module routes along with the other keys, resizes and closing.

#include <optional>
#include <utility>
#include <variant>

#include "brivane-app/src/main/app.hpp"
#include "brivane-app/src/main/field_keys.hpp"
#include "brivane-core/src/overloaded.hpp"

namespace brivane::app {
namespace {

using platform::WindowEvent;
using ui::chrome::Response;

// Device pixels per wheel line, in points.
constexpr double wheel_line = 32;

}  // namespace

// One function per kind of window event: a new kind without its own does not compile.
struct App::WindowEventHandler {
    App& app;

    template <class Event>
    void operator()(const Event&) const = delete;

    void operator()(const WindowEvent::RedrawRequested&) const { app.redraw_main_window(); }
    void operator()(const WindowEvent::CursorMoved& moved) const { app.on_pointer_moved({moved.x, moved.y}); }
    void operator()(const WindowEvent::ModifiersChanged& changed) const { app.modifiers = changed.modifiers; }
    void operator()(const WindowEvent::MouseWheel& wheel) const { app.on_wheel(wheel); }
    void operator()(const WindowEvent::KeyboardInput& input) const { app.on_key(input.key); }
    void operator()(const WindowEvent::MouseInput& input) const {
        const bool pressed = input.state == platform::PressState::Pressed;
        if (input.button == platform::MouseButton::Left) return pressed ? app.on_left_press() : app.on_left_release();
        if (input.button == platform::MouseButton::Right && pressed) app.on_right_press();
    }
    void operator()(const WindowEvent::Ime& ime) const { app.on_ime(ime); }
    // Resizes, closing and pinches are not handled yet.
    void operator()(const WindowEvent::Resized&) const {}
    void operator()(const WindowEvent::CloseRequested&) const {}
    void operator()(const WindowEvent::PinchGesture&) const {}
};

// The audience window's events are ignored yet. After any event, documents the
// desktop queued while a presentation or the chart data panel held them may go.
void App::on_window_event(platform::WindowId window, const platform::WindowEvent& event) {
    if (main_window && window == main_window->window) std::visit(WindowEventHandler{*this}, event.value);
    post_held_opens();
}

void App::on_pointer_moved(Point at) {
    pointer = at;
    if (presentation) return;
    const Response response = chrome.on_pointer_move(at);
    if (std::holds_alternative<Response::Miss>(response.value)) return;
    // Hovering the chrome changes nothing on screen; a thumbnail drag does.
    if (chrome.dragging()) request_redraw();
}

bool App::take_chrome_response(const Response& response) {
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

void App::on_left_press() {
    if (presentation) {
        apply_present_event(PresentEvent::Next);
        request_redraw();
        return;
    }
    if (gallery) {
        gallery.reset();
        request_redraw();
        return;
    }
    // A miss is the canvas's press.
    if (!take_chrome_response(chrome.on_pointer_down(pointer))) return;
    // "Terminé" left the data panel's chart to apply.
    if (std::optional<ui::chart_data::ChartEdit> edit = std::exchange(chrome.pending_chart, std::nullopt)) {
        editor.set_chart_payload(edit->element, std::move(edit->chart));
    }
    sync_ime();
    request_redraw();
}

void App::on_left_release() {
    if (presentation) return;
    take_chrome_response(chrome.on_pointer_up(pointer));
    request_redraw();
}

void App::on_right_press() {
    if (presentation || gallery) return;
    if (chrome.chart_data_open()) {
        chrome.chart_data.reset();
        sync_ime();
        request_redraw();
        return;
    }
    if (const std::optional<std::size_t> slide = chrome.thumb_at(pointer)) {
        chrome.open_context_menu(*slide, editor.deck.slides.size() > 1, pointer);
    } else {
        chrome.close_context_menu();
    }
    request_redraw();
}

void App::on_wheel(const platform::WindowEvent::MouseWheel& wheel) {
    if (presentation || gallery) return;
    const double line = wheel_line * scale();
    const Point delta = std::visit(Overloaded{
                                       [&](const WindowEvent::MouseWheel::Lines& d) {
                                           return Point{d.x * line, d.y * line};
                                       },
                                       [](const WindowEvent::MouseWheel::Pixels& d) { return Point{d.x, d.y}; },
                                   },
                                   wheel.delta);
    if (chrome.on_scroll(editor.deck.slides.size(), pointer, delta.y)) request_redraw();
}

// Of the keys, the chart data panel's reach it here unless a presentation,
// the gallery or a picker takes them first; the chrome's only when no text
// field, presentation, gallery or Command shortcut would take them first: Tab
// puts the panels away or back, Escape closes the first open menu.
void App::on_key(const platform::KeyEvent& key) {
    const bool pressed = key.state == platform::PressState::Pressed;
    const ui::inspector::Inspector& inspector = chrome.inspector;
    const bool before_panel = presentation || gallery || inspector.font_picker_open() || inspector.color_picker_open();
    const bool canvas = !presentation && !gallery && !text_field_open() && !modifiers.command;
    if (pressed && !before_panel && chrome.chart_data_open()) {
        on_chart_data_key(key);
        blink_epoch = backend.now();
    } else if (pressed && canvas) {
        if (key.logical.is(platform::NamedKey::Tab)) {
            chrome.panels_hidden = !chrome.panels_hidden;
            refit_viewport();
        } else if (key.logical.is(platform::NamedKey::Escape)) {
            // With no menu open, Escape is the canvas's.
            if (!chrome.close_shape_menu() && !chrome.close_chart_menu()) chrome.close_context_menu();
        }
    }
    sync_ime();
    sync_title();
    request_redraw();
}

// Composition goes to the first open field: the data panel's cell editor, and
// nowhere while the panel is open without one. The pickers' fields come before
// it, the notes and the slide text after it, as their routing arrives.
void App::on_ime(const platform::Ime& ime) {
    // The window telling that composition is now allowed changes nothing on screen.
    if (std::holds_alternative<platform::Ime::Enabled>(ime.value)) return;
    if (ui::chart_data::ChartDataPanel* panel = chrome.chart_data ? &*chrome.chart_data : nullptr) {
        if (panel->grid.editing) field_ime(panel->grid.editing->session, text_cx, ime);
    }
    blink_epoch = backend.now();
    request_redraw();
}

}  // namespace brivane::app
