#pragma once
// Presenting: the deck full screen, one slide at a time. The main window goes
// full screen on its own display; with another display an audience window
// shows the slide there, full screen too, while the main window shows the
// presenter view. Every way out ends the session through end().

#include <cstdint>
#include <optional>
#include <utility>

#include "brivane-app/src/main/windows/window_target.hpp"
#include "brivane-app/src/main/workspace.hpp"
#include "brivane-panels/src/present/session.hpp"
#include "brivane-platform/src/backend.hpp"

namespace brivane::app {

class Windows;

// A step of a running presentation.
enum class PresentEvent : std::uint8_t { Next, Previous, Exit };

class Presenter {
public:
    Presenter(platform::Backend& backend, Workspace& workspace, Windows& windows);
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    // The running presentation; none while editing.
    const std::optional<panels::present::Session>& session() const { return session_; }
    // The audience window of a presentation on a second display; only while
    // the session runs.
    const std::optional<Active>& audience() const { return audience_; }
    bool shows(platform::WindowId window) const { return audience_ && audience_->window == window; }

    // Starts a presentation when none runs, else ends it (the action's rule
    // refuses starting during a canvas gesture and ends the slide text
    // first). Starting closes the gallery and starts on the current slide. The main window goes full screen on its
    // display (the one it is on, else the primary, else the first listed);
    // with more than one display, an audience window opens full screen on the
    // first listed other one (and no other: a failure leaves the presentation
    // in the main window, with a diagnostic line).
    void toggle();
    // Moves or ends the running presentation; nothing when none runs. Next and
    // Previous stay within the slides; Exit is end().
    void apply(PresentEvent event);

    // The main window's size noted when the presentation started, taken: the
    // first resize after it, when it comes back to exactly this size, keeps
    // the view instead of refitting it.
    std::optional<platform::PixelSize> take_refit_memo() { return std::exchange(refit_memo_, std::nullopt); }
    const std::optional<platform::PixelSize>& refit_memo() const { return refit_memo_; }

    // The slide the presentation shows. Stops the program when the session's
    // index is outside the deck (or no session runs): that cannot happen.
    const model::Slide& presented_slide() const;
    // Paints the presented slide into the audience window and shows it.
    void redraw_audience();
    // The audience window changed size: only its own pixels change.
    void resize_audience(platform::PixelSize size);
    // The audience window, when there is one, owes a redraw.
    void request_audience_redraw();

private:
    void start();
    // Ends the running presentation, whichever way the user leaves it: the
    // audience window closes and the main window leaves full screen.
    void end();
    // Opens the audience window full screen on `display`, with its pixels.
    void open_audience_window(platform::DisplayId display);

    platform::Backend& backend;
    editor::EditorState& editor;
    std::optional<editor::gallery::GalleryState>& gallery;
    render::RenderAssets& assets;
    render::TextContext& text_cx;
    Windows& windows;

    std::optional<panels::present::Session> session_;
    std::optional<Active> audience_;
    std::optional<platform::PixelSize> refit_memo_;
};

}  // namespace brivane::app
