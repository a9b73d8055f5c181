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

// One function per kind of window event: a new kind without its own does not
// compile. Each tells whether the event asked for a step of the slides.
struct InputRouter::AudienceEventHandler {
    InputRouter& app;

    template <class Event>
    bool operator()(const Event&) const = delete;

    bool operator()(const WindowEvent::RedrawRequested&) const {
        app.presenter.redraw_audience();
        return false;
    }
    bool operator()(const WindowEvent::Resized& resized) const {
        // Only its own pixels change: the main window and the session stay as they are.
        app.presenter.resize_audience(resized.size);
        return false;
    }
    bool operator()(const WindowEvent::CloseRequested&) const {
        app.presenter.apply(PresentEvent::Exit);
        return false;
    }
    bool operator()(const WindowEvent::ModifiersChanged& changed) const {
        app.modifiers = changed.modifiers;
        return false;
    }
    // Whatever the main window has open, the audience's keys step the slides.
    bool operator()(const WindowEvent::KeyboardInput& input) const {
        if (input.key.state != platform::PressState::Pressed) return false;
        app.on_presentation_key(input.key);
        return true;
    }
    bool operator()(const WindowEvent::MouseInput& input) const {
        if (input.button != platform::MouseButton::Left || input.state != platform::PressState::Pressed) return false;
        app.presenter.apply(PresentEvent::Next);
        return true;
    }
    // The pointer's place, the wheel, pinches and composition mean nothing here.
    bool operator()(const WindowEvent::CursorMoved&) const { return false; }
    bool operator()(const WindowEvent::MouseWheel&) const { return false; }
    bool operator()(const WindowEvent::PinchGesture&) const { return false; }
    bool operator()(const WindowEvent::Ime&) const { return false; }
};

void InputRouter::on_audience_event(const platform::WindowEvent& event) {
    // A step is answered with a frame of both windows, also at either end of
    // the slides, where it changes nothing they show.
    if (std::visit(AudienceEventHandler{*this}, event.value)) windows.request_redraw();
}

}  // namespace brivane::app
