// Windows: a GtkApplicationWindow holding the menu bar and a drawing area that
// shows the frames the program presents.

#include <algorithm>
#include <utility>

#include "brivane-platform/src/gtk/gtk_state.hpp"

namespace brivane::platform::gtk {
namespace {

// A window manager that never answers a full-screen request must not hold the
// window's sizes for ever.
constexpr guint fullscreen_settle_ms = 1000;

int scale_of(const WindowState& w) { return gtk_widget_get_scale_factor(w.area); }

PixelSize device_size(int width, int height, int scale) {
    return {std::uint32_t(std::max(width, 0) * scale), std::uint32_t(std::max(height, 0) * scale)};
}

void release_sizes(WindowState& w) {
    if (w.hold_timeout) g_source_remove(w.hold_timeout);
    w.hold_timeout = 0;
    w.resize_held = false;
    report_size(w);
}

gboolean on_hold_timeout(gpointer data) {
    auto& w = *static_cast<WindowState*>(data);
    w.hold_timeout = 0;
    release_sizes(w);
    return G_SOURCE_REMOVE;
}

// The first frame after full screen was entered or left has its final layout
// (the menu bar shown or hidden): its size is the one to report.
void on_after_paint(GdkFrameClock*, gpointer data) {
    auto& w = *static_cast<WindowState*>(data);
    if (w.resize_held && w.fullscreen_settled) release_sizes(w);
}

void on_realize(GtkWidget* area, gpointer data) {
    auto& w = *static_cast<WindowState*>(data);
    gtk_im_context_set_client_window(w.im, gtk_widget_get_window(area));
    w.frame_clock = gtk_widget_get_frame_clock(w.window);
    if (w.frame_clock) w.after_paint = g_signal_connect(w.frame_clock, "after-paint", G_CALLBACK(on_after_paint), &w);
}

void on_unrealize(GtkWidget*, gpointer data) {
    auto& w = *static_cast<WindowState*>(data);
    gtk_im_context_set_client_window(w.im, nullptr);
    if (w.frame_clock && w.after_paint) g_signal_handler_disconnect(w.frame_clock, w.after_paint);
    w.frame_clock = nullptr;
    w.after_paint = 0;
}

void on_size_allocate(GtkWidget*, GdkRectangle* allocation, gpointer data) {
    auto& w = *static_cast<WindowState*>(data);
    w.logical_width = allocation->width;
    w.logical_height = allocation->height;
    report_size(w);
}

void on_scale_changed(GObject*, GParamSpec*, gpointer data) { report_size(*static_cast<WindowState*>(data)); }

gboolean on_draw(GtkWidget*, cairo_t* cr, gpointer data) {
    auto& w = *static_cast<WindowState*>(data);
    if (w.closing) return TRUE;
    if (w.frame_unseen) {
        w.frame_unseen = false;
    } else {
        // While the handler runs (a dialog is open) the dispatcher keeps this
        // for later and the last frame is painted meanwhile.
        w.in_redraw = true;
        w.backend->deliver(w, {WindowEvent::RedrawRequested{}});
        w.in_redraw = false;
    }
    if (!w.frame) return TRUE;
    // Device pixels 1:1: undo the scale GTK puts on the context rather than
    // touch the frame's own device scale.
    const double scale = scale_of(w);
    cairo_save(cr);
    cairo_scale(cr, 1 / scale, 1 / scale);
    cairo_set_source_surface(cr, w.frame, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
    return TRUE;
}

gboolean on_delete(GtkWidget*, GdkEvent*, gpointer data) {
    auto& w = *static_cast<WindowState*>(data);
    w.backend->deliver(w, {WindowEvent::CloseRequested{}});
    return TRUE;  // the program decides; GTK never destroys the window
}

gboolean on_window_state(GtkWidget*, GdkEventWindowState* event, gpointer data) {
    auto& w = *static_cast<WindowState*>(data);
    if (!(event->changed_mask & GDK_WINDOW_STATE_FULLSCREEN)) return FALSE;
    w.fullscreen = (event->new_window_state & GDK_WINDOW_STATE_FULLSCREEN) != 0;
    // A change the window manager made by itself (a shortcut of its own) is
    // held too, so that it also gives a single Resized.
    if (!w.resize_held) hold_sizes(w);
    w.fullscreen_settled = true;
    // The shortcuts of a hidden menu bar keep working: they belong to the
    // application, not to the bar.
    if (w.menu_bar) gtk_widget_set_visible(w.menu_bar, !w.fullscreen);
    gtk_widget_queue_resize(w.area);
    return FALSE;
}

// The text of the first label inside `widget` (a menu item holds its label in a box).
std::string label_in(GtkWidget* widget) {
    if (GTK_IS_LABEL(widget)) return gtk_label_get_text(GTK_LABEL(widget));
    if (!GTK_IS_CONTAINER(widget)) return {};
    std::string found;
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    for (GList* child = children; child && found.empty(); child = child->next) {
        found = label_in(GTK_WIDGET(child->data));
    }
    g_list_free(children);
    return found;
}

void collect_greyed(GtkWidget* shell, std::vector<std::string>& greyed) {
    GList* children = gtk_container_get_children(GTK_CONTAINER(shell));
    for (GList* child = children; child; child = child->next) {
        GtkWidget* item = GTK_WIDGET(child->data);
        if (!GTK_IS_MENU_ITEM(item) || GTK_IS_SEPARATOR_MENU_ITEM(item)) continue;
        if (!gtk_widget_get_sensitive(item)) greyed.push_back(label_in(item));
        if (GtkWidget* submenu = gtk_menu_item_get_submenu(GTK_MENU_ITEM(item))) collect_greyed(submenu, greyed);
    }
    g_list_free(children);
}

}  // namespace

void report_size(WindowState& w) {
    if (w.resize_held || w.closing) return;
    const PixelSize size = device_size(w.logical_width, w.logical_height, scale_of(w));
    if (w.resized_once && size == w.size) return;
    w.resized_once = true;
    w.size = size;
    w.backend->deliver(w, {WindowEvent::Resized{size}});
}

void hold_sizes(WindowState& w) {
    w.resize_held = true;
    w.fullscreen_settled = false;
    if (w.hold_timeout) g_source_remove(w.hold_timeout);
    w.hold_timeout = g_timeout_add(fullscreen_settle_ms, on_hold_timeout, &w);
}

void connect_window_signals(WindowState& w) {
    g_signal_connect(w.window, "delete-event", G_CALLBACK(on_delete), &w);
    g_signal_connect(w.window, "window-state-event", G_CALLBACK(on_window_state), &w);
    g_signal_connect(w.area, "realize", G_CALLBACK(on_realize), &w);
    g_signal_connect(w.area, "unrealize", G_CALLBACK(on_unrealize), &w);
    g_signal_connect(w.area, "size-allocate", G_CALLBACK(on_size_allocate), &w);
    g_signal_connect(w.area, "notify::scale-factor", G_CALLBACK(on_scale_changed), &w);
    g_signal_connect(w.area, "draw", G_CALLBACK(on_draw), &w);
}

WindowState::~WindowState() {
    closing = true;
    if (hold_timeout) g_source_remove(hold_timeout);
    if (window) {
        g_signal_handlers_disconnect_by_data(window, this);
        g_signal_handlers_disconnect_by_data(area, this);
        if (frame_clock && after_paint) g_signal_handler_disconnect(frame_clock, after_paint);
        gtk_widget_destroy(window);
    }
    if (im) {
        g_signal_handlers_disconnect_by_data(im, this);
        gtk_im_context_set_client_window(im, nullptr);
        g_object_unref(im);
    }
    if (frame) cairo_surface_destroy(frame);
}

// --- Backend operations -----------------------------------------------------

std::expected<WindowId, PlatformError> GtkBackend::create_window(const WindowOptions& options) {
    State& s = *state_;
    if (!s.resumed) return std::unexpected(PlatformError{"windows open once the event loop runs"});
    GdkMonitor* monitor = options.fullscreen ? find_monitor(s, *options.fullscreen) : nullptr;

    auto owned = std::make_unique<WindowState>();
    WindowState& w = *owned;
    w.backend = &s;
    w.id = WindowId{s.next_window++};
    w.window = gtk_application_window_new(s.app);
    gtk_application_window_set_show_menubar(GTK_APPLICATION_WINDOW(w.window), FALSE);
    gtk_window_set_title(GTK_WINDOW(w.window), options.title.c_str());
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_container_add(GTK_CONTAINER(w.window), box);
    if (options.menu_bar) {
        w.menu_bar = gtk_menu_bar_new_from_model(G_MENU_MODEL(s.menu_model));
        gtk_box_pack_start(GTK_BOX(box), w.menu_bar, FALSE, FALSE, 0);
    }
    w.area = gtk_drawing_area_new();
    gtk_widget_set_can_focus(w.area, TRUE);
    gtk_box_pack_start(GTK_BOX(box), w.area, TRUE, TRUE, 0);
    // The drawing area, not the window, has the size asked for: the menu bar
    // is measured once shown, and its height added.
    gtk_widget_show_all(box);
    int menu_height = 0;
    if (w.menu_bar) gtk_widget_get_preferred_height(w.menu_bar, nullptr, &menu_height);
    gtk_window_set_default_size(GTK_WINDOW(w.window), int(options.width), int(options.height) + menu_height);
    w.logical_width = int(options.width);
    w.logical_height = int(options.height);
    w.size = device_size(w.logical_width, w.logical_height, scale_of(w));
    w.im = gtk_im_multicontext_new();

    connect_window_signals(w);
    connect_input_signals(w);
    if (monitor) {
        hold_sizes(w);
        fullscreen_on(w, monitor);
    }
    gtk_widget_show_all(w.window);
    gtk_widget_grab_focus(w.area);
    const WindowId id = w.id;
    s.windows.emplace(id, std::move(owned));
    return id;
}

void GtkBackend::destroy_window(WindowId window) {
    State& s = *state_;
    auto it = s.windows.find(window);
    if (it == s.windows.end()) return;
    // The handler may be destroying the window from inside one of its
    // signals (a close request, a redraw): gone from sight and silent now,
    // freed once that signal has returned.
    std::unique_ptr<WindowState> w = std::move(it->second);
    s.windows.erase(it);
    w->closing = true;
    gtk_widget_hide(w->window);
    if (w->frame) cairo_surface_destroy(w->frame);
    w->frame = nullptr;
    s.retired.push_back(std::move(w));
    if (!s.retire_idle) {
        s.retire_idle = g_idle_add(
            [](gpointer data) -> gboolean {
                auto& state = *static_cast<State*>(data);
                state.retire_idle = 0;
                state.retired.clear();
                return G_SOURCE_REMOVE;
            },
            &s);
    }
}

PixelSize GtkBackend::inner_size(WindowId window) const {
    const WindowState* w = state_->window(window);
    return w ? w->size : PixelSize{};
}

double GtkBackend::scale_factor(WindowId window) const {
    const WindowState* w = state_->window(window);
    return w ? scale_of(*w) : 1;
}

void GtkBackend::set_title(WindowId window, std::string_view title) {
    WindowState* w = state_->window(window);
    if (!w) return;
    gtk_window_set_title(GTK_WINDOW(w->window), std::string(title).c_str());
    // Sent now: an export sets its progress titles without returning to the
    // loop, which would otherwise send them all at its end.
    gdk_display_flush(gtk_widget_get_display(w->window));
}

void GtkBackend::set_edited(WindowId window, bool edited) {
    if (WindowState* w = state_->window(window)) w->edited = edited;
}

void GtkBackend::request_redraw(WindowId window) {
    if (WindowState* w = state_->window(window)) gtk_widget_queue_draw(w->area);
}

void GtkBackend::present(WindowId window, const render::RenderTarget& target) {
    WindowState* w = state_->window(window);
    if (!w) return;
    cairo_surface_t* surface = target.surface();
    // The pixels may have been written directly: drop whatever copy Cairo
    // keeps of the surface for the display.
    cairo_surface_mark_dirty(surface);
    cairo_surface_reference(surface);
    if (w->frame) cairo_surface_destroy(w->frame);
    w->frame = surface;
    if (!w->in_redraw) {
        w->frame_unseen = true;
        gtk_widget_queue_draw(w->area);
    }
}

void GtkBackend::set_fullscreen(WindowId window, std::optional<DisplayId> display) {
    WindowState* w = state_->window(window);
    if (!w) return;
    GtkWindow* gtk_window = GTK_WINDOW(w->window);
    if (!display) {
        if (!w->fullscreen) return;
        hold_sizes(*w);
        gtk_window_unfullscreen(gtk_window);
        if (auto place = std::exchange(w->place_before_fullscreen, std::nullopt)) {
            gtk_window_move(gtk_window, place->first, place->second);
        }
        return;
    }
    GdkMonitor* monitor = find_monitor(*state_, *display);
    if (!monitor) return;
    hold_sizes(*w);
    fullscreen_on(*w, monitor);
}

std::optional<Rect> GtkBackend::placement(WindowId window) const {
    const WindowState* w = state_->window(window);
    GdkWindow* gdk_window = w && gtk_widget_get_mapped(w->window) ? gtk_widget_get_window(w->window) : nullptr;
    if (!gdk_window) return std::nullopt;
    GdkRectangle frame;
    gdk_window_get_frame_extents(gdk_window, &frame);
    return Rect{double(frame.x), double(frame.y), double(frame.width), double(frame.height)};
}

std::vector<std::string> GtkBackend::greyed_menu_items(WindowId window) const {
    std::vector<std::string> greyed;
    const WindowState* w = state_->window(window);
    if (w && w->menu_bar) collect_greyed(w->menu_bar, greyed);
    return greyed;
}

std::optional<Frame> GtkBackend::read_back(WindowId window) const {
    const WindowState* w = state_->window(window);
    GdkWindow* gdk_window = w ? gtk_widget_get_window(w->area) : nullptr;
    if (!gdk_window || w->logical_width <= 0 || w->logical_height <= 0) return std::nullopt;
    GdkPixbuf* pixbuf = gdk_pixbuf_get_from_window(gdk_window, 0, 0, w->logical_width, w->logical_height);
    if (!pixbuf) return std::nullopt;
    Frame frame;
    frame.size = {std::uint32_t(gdk_pixbuf_get_width(pixbuf)), std::uint32_t(gdk_pixbuf_get_height(pixbuf))};
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    const guchar* pixels = gdk_pixbuf_read_pixels(pixbuf);
    frame.rgba.reserve(std::size_t(frame.size.width) * frame.size.height * 4);
    for (std::uint32_t y = 0; y < frame.size.height; ++y) {
        const guchar* row = pixels + std::size_t(y) * std::size_t(stride);
        for (std::uint32_t x = 0; x < frame.size.width; ++x) {
            const guchar* p = row + std::size_t(x) * std::size_t(channels);
            frame.rgba.insert(frame.rgba.end(), {p[0], p[1], p[2], channels == 4 ? p[3] : guchar(255)});
        }
    }
    g_object_unref(pixbuf);
    return frame;
}

}  // namespace brivane::platform::gtk
