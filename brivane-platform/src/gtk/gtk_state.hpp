#pragma once
// What the GTK backend holds, shared by its source files. Internal: only files
// of this folder include it.

#include <gtk/gtk.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "brivane-platform/src/dispatcher.hpp"
#include "brivane-platform/src/gtk/gdk_keys.hpp"
#include "brivane-platform/src/gtk/gdk_pointer.hpp"
#include "brivane-platform/src/gtk/gtk_backend.hpp"
#include "brivane-platform/src/gtk/ime_commits.hpp"

namespace brivane::platform::gtk {

struct WindowState {
    GtkBackend::State* backend = nullptr;
    WindowId id;
    GtkWidget* window = nullptr;    // the GtkApplicationWindow
    GtkWidget* menu_bar = nullptr;  // none for a window created without one
    GtkWidget* area = nullptr;      // the focusable GtkDrawingArea the program paints
    GtkIMContext* im = nullptr;
    bool closing = false;  // being destroyed: its signals deliver nothing

    // The last presented frame (a reference of ours) and whether it still has
    // to reach the screen without a RedrawRequested.
    cairo_surface_t* frame = nullptr;
    bool frame_unseen = false;
    bool in_redraw = false;  // RedrawRequested is being delivered from "draw"

    // Sizes: the area's allocation in logical points, the size last reported.
    int logical_width = 0;
    int logical_height = 0;
    PixelSize size;
    bool resized_once = false;
    // While full screen is entered or left, sizes wait for the final one.
    bool fullscreen = false;
    bool resize_held = false;
    bool fullscreen_settled = false;  // the system reported the change asked for
    // Where a shown window was before it was moved to another monitor to go
    // full screen there: given back when it leaves full screen.
    std::optional<std::pair<int, int>> place_before_fullscreen;
    guint hold_timeout = 0;
    GdkFrameClock* frame_clock = nullptr;
    gulong after_paint = 0;

    KeyboardState keyboard;
    std::optional<std::pair<double, double>> pointer;  // device pixels, last reported
    PinchTracker pinch;

    bool focused = false;
    bool ime_allowed = false;
    Ime::Preedit preedit;  // the composition last reported
    CommitClassifier commits;
    std::optional<std::string> key_commit;  // the key press's own text, from its commit

    bool edited = false;

    WindowState() = default;
    WindowState(const WindowState&) = delete;
    WindowState& operator=(const WindowState&) = delete;
    // Destroys the window and lets go of the last frame.
    ~WindowState();
};

struct GtkBackend::State {
    std::string program_name;
    GtkApplication* app = nullptr;
    GMenu* menu_model = nullptr;  // every window's menu bar shows it
    std::shared_ptr<UserEventQueue> posted;
    GSource* user_source = nullptr;
    GSource* wait_source = nullptr;
    std::optional<Dispatcher> dispatcher;  // while run runs
    bool ran = false;
    bool resumed = false;
    // exit was called: the loop must not go to sleep again.
    bool exiting = false;

    std::map<WindowId, std::unique_ptr<WindowState>> windows;
    std::vector<std::unique_ptr<WindowState>> retired;  // destroyed, freed at the next idle
    guint retire_idle = 0;
    std::uint64_t next_window = 1;
    std::uint64_t next_display = 1;

    std::function<void(std::string_view)> on_menu;
    std::vector<std::string> accelerated_actions;  // detailed names given accelerators
    // Each item has an action of its own, which greys it: the menu id's action name.
    std::map<std::string, std::string, std::less<>> item_actions;
    std::optional<AboutRequest> about;

    std::function<void()> on_terminate;
    std::vector<guint> signal_sources;
    std::function<bool(std::optional<std::filesystem::path>)> on_open;

    std::optional<std::chrono::milliseconds> dialog_timeout;

    ~State();

    WindowState* window(WindowId id) const;
    // The window dialogs are modal on: the first one still open.
    GtkWindow* dialog_parent() const;
    // Hands a window event to the handler (nothing outside run).
    void deliver(WindowState& w, WindowEvent event);
};

// --- gtk_backend.cpp
// Brings the first window still open to the front (the desktop asked for the
// editor again).
void present_main_window(const GtkBackend::State& state);

// --- gtk_loop.cpp
void attach_loop_sources(GtkBackend::State& state);
void detach_loop_sources(GtkBackend::State& state);

// --- gtk_window.cpp
// Connects the window's and the drawing area's signals.
void connect_window_signals(WindowState& w);
// Reports the drawing area's size, unless it did not change or full screen is
// settling.
void report_size(WindowState& w);
// Sizes are held from now until full screen has been entered or left.
void hold_sizes(WindowState& w);

// --- gtk_input.cpp
void connect_input_signals(WindowState& w);
void set_ime_allowed(WindowState& w, bool allowed);

// --- gtk_dialogs.cpp
// The About panel, not modal.
void show_about_panel(const GtkBackend::State& state, const AboutRequest& request);

// --- gtk_displays.cpp
DisplayId display_id(GtkBackend::State& state, GdkMonitor* monitor);
GdkMonitor* find_monitor(GtkBackend::State& state, DisplayId id);
// Full screen on the monitor: where it is when it is shown there already,
// else after moving it there (some window managers only honour the monitor
// the window is on), noting the place it leaves.
void fullscreen_on(WindowState& w, GdkMonitor* monitor);

}  // namespace brivane::platform::gtk
