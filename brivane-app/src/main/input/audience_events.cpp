// The audience window's events: it shows the current slide on black, steps on
// its keys and left clicks, and closing it ends the presentation.

#include <variant>

#include "brivane-app/src/main/input/input_router.hpp"
#include "brivane-app/src/main/present/presenter.hpp"
#include "brivane-app/src/main/windows/windows.hpp"

namespace brivane::app {
namespace {

using platform::WindowEvent;

}  // namespace

// One function per kind of window event: a new kind without its own does not compile.
struct InputRouter::AudienceEventHandler {
    InputRouter& app;

    template <class Event>
    void operator()(const Event&) const = delete;

    void operator()(const WindowEvent::RedrawRequested&) const { app.presenter.redraw_audience(); }
    void operator()(const WindowEvent::Resized& resized) const {
        // Only its own pixels change: the main window and the session stay as they are.
        app.presenter.resize_audience(resized.size);
    }
    void operator()(const WindowEvent::CloseRequested&) const { app.presenter.apply(PresentEvent::Exit); }
    void operator()(const WindowEvent::ModifiersChanged& changed) const { app.modifiers = changed.modifiers; }
    // Whatever the main window has open, the audience's keys step the slides.
    void operator()(const WindowEvent::KeyboardInput& input) const {
        if (input.key.state != platform::PressState::Pressed) return;
        app.on_presentation_key(input.key);
        app.windows.request_redraw();
    }
    void operator()(const WindowEvent::MouseInput& input) const {
        if (input.button != platform::MouseButton::Left || input.state != platform::PressState::Pressed) return;
        app.presenter.apply(PresentEvent::Next);
        app.windows.request_redraw();
    }
    // The pointer's place, the wheel, pinches and composition mean nothing here.
    void operator()(const WindowEvent::CursorMoved&) const {}
    void operator()(const WindowEvent::MouseWheel&) const {}
    void operator()(const WindowEvent::PinchGesture&) const {}
    void operator()(const WindowEvent::Ime&) const {}
};

void InputRouter::on_audience_event(const platform::WindowEvent& event) {
    std::visit(AudienceEventHandler{*this}, event.value);
}

}  // namespace brivane::app
