#pragma once
// The window and event-loop layer the application runs on. Two backends
// implement it: GTK (brivane-platform/src/gtk) for the interactive editor,
// and a headless one (brivane-platform/src/headless) for tests.
//
// Everything here is called on the main thread, the one that created the
// backend, except LoopProxy::post. Window operations on an id that is not a
// live window of this backend do nothing (queries answer zero or none).

#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "brivane-platform/src/dialogs.hpp"
#include "brivane-platform/src/display.hpp"
#include "brivane-platform/src/events.hpp"
#include "brivane-platform/src/handler.hpp"
#include "brivane-platform/src/loop_proxy.hpp"
#include "brivane-platform/src/menu_bar.hpp"
#include "brivane-platform/src/platform_error.hpp"
#include "brivane-render/src/gpu_backend/render_target.hpp"

namespace brivane::platform {

struct WindowOptions {
    std::string title{};
    // The drawing area's size in logical points; inner_size answers it in
    // device pixels.
    std::uint32_t width = 1600;
    std::uint32_t height = 900;
    // Borderless full screen on this display from the start.
    std::optional<DisplayId> fullscreen{};
    // Shows the installed menu bar above the drawing area.
    bool menu_bar = true;
};

// Where the input method shows its candidates: device pixels in the window's
// drawing area.
struct ImeArea {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;

    bool operator==(const ImeArea&) const = default;
};

// How installing a hook went.
enum class HookInstall {
    Installed,
    NoApplication,  // there is no application object to hook into
    AlreadyPresent, // a hook of this kind is already there; it is kept
    AddFailed,      // the system refused to add it
};

// A task for the main queue. It must not throw: it runs inside the system's loop.
using MainTask = std::move_only_function<void() noexcept>;

class Backend {
public:
    virtual ~Backend() = default;

    // --- Loop -------------------------------------------------------------
    // Runs the loop with `handler` until exit is called: on_resume first, then
    // events as they come. Called once.
    virtual void run(Handler& handler) = 0;
    // Ends run once the current call into the handler has returned.
    virtual void exit() = 0;
    // A proxy that posts into this backend's loop. Posts made before run are
    // delivered once it runs; posts after run has returned answer false.
    virtual LoopProxy proxy() = 0;
    // Runs `task` on the main thread once the loop is idle (also inside the
    // nested loop of a modal dialog).
    virtual void post_main(MainTask task) = 0;
    virtual Instant now() const = 0;

    // --- Windows ----------------------------------------------------------
    // The window is shown at once. Its first events are a Resized with the
    // drawing area's size, then a RedrawRequested. The error is a message for
    // people (English).
    virtual std::expected<WindowId, PlatformError> create_window(const WindowOptions& options) = 0;
    // Closes the window for good and lets go of its last presented frame.
    virtual void destroy_window(WindowId window) = 0;
    // The drawing area's size in device pixels, as the last Resized reported it
    // (before the first one: the requested size times the scale factor).
    virtual PixelSize inner_size(WindowId window) const = 0;
    // Device pixels per logical point; 1 for an unknown window.
    virtual double scale_factor(WindowId window) const = 0;
    virtual void set_title(WindowId window, std::string_view title) = 0;
    // Whether the document shown has unsaved changes. Linux desktops show no
    // marker for it: the backend only keeps the flag (the title carries " •").
    virtual void set_edited(WindowId window, bool edited) = 0;
    // A RedrawRequested for the window follows; several requests before it is
    // delivered give one event.
    virtual void request_redraw(WindowId window) = 0;
    // Shows the target's pixels 1:1 in the drawing area, from its top-left
    // corner, until the next present or destroy_window. Called while handling
    // RedrawRequested, the frame is shown at the end of that redraw; called at
    // any other time it is shown soon after, without another RedrawRequested.
    // The target may be changed or dropped once this returns.
    virtual void present(WindowId window, const render::RenderTarget& target) = 0;
    // Borderless full screen on `display`, or back to a normal window with
    // none. The menu bar is hidden while full screen (its shortcuts still
    // work); one Resized reports the final size of each change.
    virtual void set_fullscreen(WindowId window, std::optional<DisplayId> display) = 0;
    // Every connected display, in the system's order.
    virtual std::vector<Display> displays() const = 0;
    // The display that holds most of the window; none while it is not shown.
    virtual std::optional<DisplayId> current_display(WindowId window) const = 0;
    virtual std::optional<DisplayId> primary_display() const = 0;
    // Lets the input method compose text in the window (Ime events), or stops
    // it; an Ime::Enabled or Ime::Disabled event follows each change.
    virtual void set_ime_allowed(WindowId window, bool allowed) = 0;
    // Where the text being composed sits, device pixels.
    virtual void set_ime_cursor_area(WindowId window, ImeArea area) = 0;

    // --- Menus ------------------------------------------------------------
    // Called with the id of each chosen menu item (mouse or accelerator), on
    // the main thread, outside the handler. Replaces the previous one.
    virtual void set_menu_handler(std::function<void(std::string_view id)> on_menu) = 0;
    // Replaces the menu bar of every window that shows one, and its shortcuts.
    // Every item is enabled.
    virtual void install_menu(const MenuBar& menu) = 0;
    // Greys (or restores) the installed item with `id`; an unknown id is
    // ignored. Its shortcut still reaches the menu handler, which refuses it.
    virtual void set_menu_enabled(std::string_view id, bool enabled) = 0;

    // --- Dialogs ----------------------------------------------------------
    // Modal on the first window still open, run to completion before they
    // return. While one runs, window and user events and wakes wait for the
    // handler call that opened it to return (see Dispatcher).
    virtual MessageAnswer message_box(const MessageBox& request) = 0;
    virtual PathAnswer open_file(const OpenFileRequest& request) = 0;
    virtual PathAnswer save_file(const SaveFileRequest& request) = 0;
    virtual PathAnswer choose_folder(const FolderRequest& request) = 0;
    // Not modal: returns at once.
    virtual void show_about(const AboutRequest& request) = 0;

    // --- System requests --------------------------------------------------
    // `on_terminate` runs on the main thread each time the system asks the
    // program to end (SIGTERM, SIGINT, SIGHUP); the program then goes on.
    virtual HookInstall install_terminate_hook(std::function<void()> on_terminate) = 0;
    // Asks the system to end the program, as a logout would.
    virtual void request_terminate() = 0;
    // `on_open` runs for each file the desktop asks the program to open, with
    // its local path (none for a file that has none); it answers whether it
    // took the file.
    virtual HookInstall install_open_hook(std::function<bool(std::optional<std::filesystem::path>)> on_open) = 0;
    // Hands `path`, as given, to the installed open hook; its answer, or none
    // when no hook is installed.
    virtual std::optional<bool> send_open_request(const std::filesystem::path& path) = 0;
};

}  // namespace brivane::platform
