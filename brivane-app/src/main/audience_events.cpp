// The audience window's events: it shows the current slide on black, steps on
// its keys and left clicks, and closing it ends the presentation.

#include <variant>

#include "brivane-app/src/frame/frame.hpp"
#include "brivane-app/src/main/app.hpp"
#include "brivane-app/src/main/render_to.hpp"

namespace brivane::app {
namespace {

using platform::WindowEvent;

}  // namespace

// One function per kind of window event: a new kind without its own does not compile.
struct App::AudienceEventHandler {
    App& app;

    template <class Event>
    void operator()(const Event&) const = delete;

    void operator()(const WindowEvent::RedrawRequested&) const { app.redraw_audience_window(); }
    void operator()(const WindowEvent::Resized& resized) const {
        // Only its own pixels change: the main window and the session stay as they are.
        resize_target(*app.audience, resized.size);
        app.backend.request_redraw(app.audience->window);
    }
    void operator()(const WindowEvent::CloseRequested&) const { app.apply_present_event(PresentEvent::Exit); }
    void operator()(const WindowEvent::ModifiersChanged& changed) const { app.modifiers = changed.modifiers; }
    // Whatever the main window has open, the audience's keys step the slides.
    void operator()(const WindowEvent::KeyboardInput& input) const {
        if (input.key.state != platform::PressState::Pressed) return;
        app.on_present_key(input.key);
        app.request_redraw();
    }
    void operator()(const WindowEvent::MouseInput& input) const {
        if (input.button != platform::MouseButton::Left || input.state != platform::PressState::Pressed) return;
        app.apply_present_event(PresentEvent::Next);
        app.request_redraw();
    }
    // The pointer's place, the wheel, pinches and composition mean nothing here.
    void operator()(const WindowEvent::CursorMoved&) const {}
    void operator()(const WindowEvent::MouseWheel&) const {}
    void operator()(const WindowEvent::PinchGesture&) const {}
    void operator()(const WindowEvent::Ime&) const {}
};

void App::on_audience_event(const platform::WindowEvent& event) {
    std::visit(AudienceEventHandler{*this}, event.value);
}

void App::redraw_audience_window() {
    if (!presentation) return;
    Active& window = *audience;
    const render::Scene scene =
        frame::build_present_frame(presented_slide(), assets, text_cx, window.target.width(), window.target.height());
    render_to(backend, window, scene, frame::slide_alone_base);
}

}  // namespace brivane::app
