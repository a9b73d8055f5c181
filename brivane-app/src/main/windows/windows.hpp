#pragma once
// The editor window and its frames: the window with its pixels, what it is
// told besides them (title, edited marker, input method), the redraws owed,
// and the canvas's view over the window's surface.

#include <cstdint>
#include <optional>
#include <string>

#include "brivane-app/src/export/progress.hpp"
#include "brivane-app/src/main/windows/shown.hpp"
#include "brivane-app/src/main/windows/window_target.hpp"
#include "brivane-app/src/main/workspace.hpp"
#include "brivane-core/src/plane.hpp"
#include "brivane-panels/src/chrome/offered.hpp"
#include "brivane-platform/src/backend.hpp"

namespace brivane::app {

class Presenter;

class Windows {
public:
    Windows(platform::Backend& backend, Workspace& workspace);
    Windows(const Windows&) = delete;
    Windows& operator=(const Windows&) = delete;

    // Opens the editor window with its surface and renderer. Stops the
    // program when the window or its surface cannot be made.
    void open_main();
    // The editor window; none until the first resume.
    const std::optional<Active>& main() const { return main_; }
    // The window changed size: it gets pixels of the new size.
    void resize_main(platform::PixelSize size);
    // Paints the main window's frame for what it shows now (the editor, the
    // presented slide, or the presenter view beside an audience window) and
    // shows it; what it showed is remembered (Shown), what the paint itself
    // settled included.
    void redraw_main(const Presenter& presenter);

    // The start of an event: the windows show the editor as it is now.
    void begin_event(const Presenter& presenter) { shown_ = showing(presenter); }
    // Both windows owe a redraw although nothing they show changed (Shown):
    // only for what no state of the editor says, the end of the event asks for it.
    void request_redraw() { redraw_owed_ = true; }
    // The end of an event: the input method's permission (`field_open`) and
    // the title follow what the event changed; true, once, when the windows
    // must redraw (a redraw was owed, or what they show differs from what
    // they were asked to show at the event's start), the main window then
    // asked for it.
    bool end_event(bool field_open, const Presenter& presenter);

    // The window title and its edited marker, brought up to date with the
    // editor. Only a changed title reaches the window; it is remembered also
    // without one.
    void sync_title();
    // Input-method composition allowed in the main window while a text field
    // is open. Only a change reaches the window; it is remembered also without one.
    void sync_ime(bool field_open);
    // The menu bar greys the actions not offered now: only changes reach it,
    // from the first resume on (the bar installed then greys nothing).
    void sync_menu(const panels::chrome::Offered& offered);
    // The last title given to the main window, and whether input-method
    // composition was last allowed there.
    const std::string& title() const { return title_; }
    bool ime_allowed() const { return ime_allowed_; }
    // The progress of a long job in the main window's title: "{label} {step}
    // sur {count}…". The remembered title is emptied, so that the next
    // sync_title restores the document's title; nothing follows without a main window.
    export_::Progress title_progress(std::string label);

    // Device pixels per logical point of the main window; 1 while there is none.
    double scale() const;
    // The main window's surface in device pixels; 1 × 1 without a main window.
    platform::PixelSize surface_size() const;
    // The part of the main window the canvas may use (editor::viewport::stage).
    Rect stage() const;

    // Fits the current slide in the stage and centres it there; the viewport
    // is present from then on.
    void refit_viewport();
    // Keeps the current slide reachable: at least 48 logical points of it stay
    // inside the stage on each axis. Nothing without a viewport.
    void clamp_viewport();
    // Moves the canvas by (dx, dy) device pixels, then clamps it. Nothing
    // without a viewport or with a delta that is not finite.
    void pan_viewport(double dx, double dy);
    // Zooms by `factor` keeping the window point (px, py) where it is, then
    // clamps. A factor that is not a finite number above 0, or an anchor that
    // is not finite, does nothing at all.
    void zoom_viewport_around(double factor, double px, double py);
    // One zoom step in or out about the middle of the window's surface, then
    // the clamp; only the clamp without a viewport.
    void zoom_step(bool in);

private:
    // What the windows show with the editor as it is now.
    Shown showing(const Presenter& presenter) const;
    // Places the input method's candidates at the caret of the slide text
    // being edited, when that text is on the current slide.
    void update_ime_area(const editor::viewport::Viewport& view);

    platform::Backend& backend;
    editor::EditorState& editor;
    panels::chrome::Chrome& chrome;
    const std::optional<editor::gallery::GalleryState>& gallery;
    const platform::Instant& blink_epoch;
    std::optional<editor::viewport::Viewport>& viewport;
    render::RenderAssets& assets;
    render::TextContext& text_cx;

    std::optional<Active> main_;
    std::string title_;
    bool ime_allowed_ = false;
    panels::chrome::Offered menu_offered_ = panels::chrome::Offered{}.set();
    // An event asked for a redraw of both windows.
    bool redraw_owed_ = false;
    // What the windows show, or were asked to show, as of the event's start
    // or the last frame; none before the main window's first frame.
    std::optional<Shown> shown_;
};

}  // namespace brivane::app
