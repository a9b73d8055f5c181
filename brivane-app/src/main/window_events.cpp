// The main window's events. A press, a move, a release or the wheel goes to
// the chrome first; what it misses belongs to the canvas, which the
// window-event module routes along with the other keys, resizes and closing.

#include <utility>
#include <variant>

#include "brivane-app/src/main/app.hpp"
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
    // Resizes, closing, input-method composition and pinches are not handled yet.
    void operator()(const WindowEvent::Resized&) const {}
    void operator()(const WindowEvent::CloseRequested&) const {}
    void operator()(const WindowEvent::Ime&) const {}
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
    // The chart data panel's applied chart is taken here once the panel exists.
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

// Of the keys, only the chrome's reach it here, and only when no text field,
// presentation, gallery or Command shortcut would take them first: Tab puts
// the panels away or back, Escape closes the first open menu.
void App::on_key(const platform::KeyEvent& key) {
    const bool canvas = !presentation && !gallery && !text_field_open() && !modifiers.command;
    if (key.state == platform::PressState::Pressed && canvas) {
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

}  // namespace brivane::app
