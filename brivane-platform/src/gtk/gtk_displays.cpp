// Displays are GDK's monitors, named by ids of our own that stay with each
// monitor object.

#include <charconv>

#include "brivane-platform/src/gtk/gtk_state.hpp"

namespace brivane::platform::gtk {
namespace {

constexpr const char* id_key = "brivane-display-id";

GdkDisplay* display() { return gdk_display_get_default(); }

// The model is preferred, then the maker; an empty text counts as absent. Failing both, the name
// is the position counted from one, so index 0 gives "Écran 1". Sixteen characters hold any int.
std::string monitor_name(GdkMonitor* monitor, int index) {
    if (const char* model = gdk_monitor_get_model(monitor); model && *model) return model;
    if (const char* maker = gdk_monitor_get_manufacturer(monitor); maker && *maker) return maker;
    char number[16];
    const auto end = std::to_chars(number, number + sizeof number, index + 1).ptr;
    return "Écran " + std::string(number, end);
}

}  // namespace

DisplayId display_id(GtkBackend::State& state, GdkMonitor* monitor) {
    // Missing data reads as null, so 0 means "no id yet" and must never be given out as an id. The
    // number lives on the monitor object: a new object gets a new id, even at the same position.
    auto stored = reinterpret_cast<std::uintptr_t>(g_object_get_data(G_OBJECT(monitor), id_key));
    if (stored == 0) {
        stored = std::uintptr_t(state.next_display++);
        g_object_set_data(G_OBJECT(monitor), id_key, reinterpret_cast<gpointer>(stored));
    }
    return DisplayId{stored};
}

// Compares ids through display_id, which numbers the monitors not met before. Null when no present
// monitor has the id.
GdkMonitor* find_monitor(GtkBackend::State& state, DisplayId id) {
    for (int i = 0, n = gdk_display_get_n_monitors(display()); i < n; ++i) {
        GdkMonitor* monitor = gdk_display_get_monitor(display(), i);
        if (display_id(state, monitor) == id) return monitor;
    }
    return nullptr;
}

void fullscreen_on(WindowState& w, GdkMonitor* monitor) {
    GtkWindow* window = GTK_WINDOW(w.window);
    GdkWindow* shown = gtk_widget_get_mapped(w.window) ? gtk_widget_get_window(w.window) : nullptr;
    // An unmapped window skips this branch, having no monitor yet, and takes the move below.
    if (shown && gdk_display_get_monitor_at_window(display(), shown) == monitor) {
        // Asked for a given monitor, GDK first moves the window to its corner,
        // where the window manager then puts it back when it leaves full
        // screen: a window on that monitor already goes full screen where it is.
        gtk_window_fullscreen(window);
        return;
    }
    // Skipped when the window is already full screen, as its position would then be the monitor's
    // corner and would overwrite the place to go back to.
    if (shown && !w.fullscreen) {
        // Moved to another monitor: its place is given back on leaving.
        int x = 0, y = 0;
        gtk_window_get_position(window, &x, &y);
        w.place_before_fullscreen = std::pair{x, y};
    }
    GdkRectangle geometry;
    gdk_monitor_get_geometry(monitor, &geometry);
    gtk_window_move(window, geometry.x, geometry.y);
    // GTK 3 takes the monitor's index here, not the object, so it is looked up. A monitor that is
    // no longer listed gets no full-screen request.
    for (int i = 0, n = gdk_display_get_n_monitors(display()); i < n; ++i) {
        if (gdk_display_get_monitor(display(), i) == monitor) {
            gtk_window_fullscreen_on_monitor(window, gtk_window_get_screen(window), i);
            return;
        }
    }
}

// In GDK's order, with the geometry in desktop coordinates. Listing also gives new monitors their
// ids, which the const method can do because the State sits behind a pointer.
std::vector<Display> GtkBackend::displays() const {
    std::vector<Display> list;
    for (int i = 0, n = gdk_display_get_n_monitors(display()); i < n; ++i) {
        GdkMonitor* monitor = gdk_display_get_monitor(display(), i);
        GdkRectangle geometry;
        gdk_monitor_get_geometry(monitor, &geometry);
        list.push_back({
            .id = display_id(*state_, monitor),
            .name = monitor_name(monitor, i),
            .geometry = Rect{double(geometry.x), double(geometry.y), double(geometry.width), double(geometry.height)},
            .scale = double(gdk_monitor_get_scale_factor(monitor)),
        });
    }
    return list;
}

std::optional<DisplayId> GtkBackend::current_display(WindowId window) const {
    const WindowState* w = state_->window(window);
    GdkWindow* gdk_window = w ? gtk_widget_get_window(w->window) : nullptr;
    // A window that is not on the screen has no current display, even if its GdkWindow exists
    // already.
    if (!gdk_window || !gtk_widget_get_mapped(w->window)) return std::nullopt;
    GdkMonitor* monitor = gdk_display_get_monitor_at_window(display(), gdk_window);
    if (!monitor) return std::nullopt;
    return display_id(*state_, monitor);
}

std::optional<DisplayId> GtkBackend::primary_display() const {
    GdkMonitor* monitor = gdk_display_get_primary_monitor(display());
    // GDK may know no primary monitor, as on Wayland; the first one then stands in. None only when
    // there is no monitor at all.
    if (!monitor && gdk_display_get_n_monitors(display()) > 0) monitor = gdk_display_get_monitor(display(), 0);
    if (!monitor) return std::nullopt;
    return display_id(*state_, monitor);
}

}  // namespace brivane::platform::gtk
