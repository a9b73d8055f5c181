// Keyboard, pointer and input-method events of a window's drawing area.

#include <cmath>

#include "brivane-platform/src/gtk/gtk_state.hpp"
#include "brivane-platform/src/gtk/keymap_watch.hpp"

namespace brivane::platform::gtk {
namespace {

// The keymap watch of the process's display, started for its first window so
// that it sees every change from then on; null where there is none.
const KeymapWatch* keymap_watch(GdkDisplay* display) {
    // Created once, by the first call: the display given then serves for the whole process, and
    // later arguments are not looked at.
    static const std::unique_ptr<KeymapWatch> watch = KeymapWatch::start(display);
    return watch.get();
}

// Callers use this before they deliver the event itself, so the handler already knows the
// modifiers that go with a key or a click.
void deliver_modifiers(WindowState& w, std::optional<Modifiers> changed) {
    if (changed) w.backend->deliver(w, {WindowEvent::ModifiersChanged{*changed}});
}

// --- Keys -------------------------------------------------------------------

gboolean on_key(GtkWidget* area, GdkEventKey* event, gpointer data) {
    auto& w = *static_cast<WindowState*>(data);
    // GDK read the key from the keymap as it is now, which may no longer be
    // the keymap the key was typed with: the input method and the translation
    // below read it as it was.
    if (const KeymapWatch* watch = keymap_watch(gtk_widget_get_display(area))) {
        // Written back into the event because the input method is given that same event further
        // down.
        if (const std::optional<guint> keyval = watch->keyval(*event)) event->keyval = *keyval;
    }
    const bool pressed = event->type == GDK_KEY_PRESS;
    // Done before the input method sees the key, so that the keyboard state also follows keys that
    // the method keeps for itself.
    TranslatedKey translated = w.keyboard.key({
        .keyval = event->keyval,
        .state = event->state,
        .hardware_keycode = event->hardware_keycode,
        .pressed = pressed,
    });
    if (w.ime_allowed) {
        // on_commit can run inside the filter call. The marks on both sides let w.commits tell a
        // commit made by this key press from one that comes on its own, and key_commit is emptied
        // first so that no older text is picked up.
        if (pressed) w.commits.key_press_started();
        w.key_commit.reset();
        const bool taken = gtk_im_context_filter_keypress(w.im, event);
        if (pressed) w.commits.key_press_finished();
        // A press the method did not take goes on as translated. One that was taken ends here,
        // unless on_commit left text in key_commit: it then goes on as a key with that text, for
        // instance "é" in place of what the keymap gave. Releases are delivered even when taken.
        if (taken && pressed) {
            // Composing: the key only fed the input method.
            if (!w.key_commit) {
                deliver_modifiers(w, translated.modifiers_changed);
                return TRUE;
            }
            translated.key.text = std::move(*w.key_commit);
            w.key_commit.reset();
        }
    }
    deliver_modifiers(w, translated.modifiers_changed);
    w.backend->deliver(w, {WindowEvent::KeyboardInput{std::move(translated.key)}});
    // Taken in every case: Tab and the arrows must never move GTK's focus.
    return TRUE;
}

gboolean on_focus_in(GtkWidget*, GdkEventFocus*, gpointer data) {
    auto& w = *static_cast<WindowState*>(data);
    // Recorded even while the input method is off: set_ime_allowed needs it to know whether to
    // give the method the focus later.
    w.focused = true;
    if (w.ime_allowed) gtk_im_context_focus_in(w.im);
    return FALSE;
}

gboolean on_focus_out(GtkWidget*, GdkEventFocus*, gpointer data) {
    auto& w = *static_cast<WindowState*>(data);
    w.focused = false;
    if (w.ime_allowed) gtk_im_context_focus_out(w.im);
    // Keys released elsewhere are never seen: forget what was held.
    deliver_modifiers(w, w.keyboard.focus_out());
    return FALSE;
}

// --- Pointer ----------------------------------------------------------------

void move_pointer(WindowState& w, double x, double y) {
    // GTK gives logical points and the platform gets physical pixels: at scale 2, (10.5, 20)
    // becomes (21, 40). Buttons and scrolls pass through here as well, so a position that has not
    // changed is dropped.
    const double scale = gtk_widget_get_scale_factor(w.area);
    const std::pair<double, double> at{x * scale, y * scale};
    if (w.pointer == at) return;
    w.pointer = at;
    w.backend->deliver(w, {WindowEvent::CursorMoved{at.first, at.second}});
}

gboolean on_motion(GtkWidget*, GdkEventMotion* event, gpointer data) {
    auto& w = *static_cast<WindowState*>(data);
    // The state in each pointer event corrects modifiers whose key events were missed, for example
    // while another window had the focus.
    deliver_modifiers(w, w.keyboard.sync(event->state));
    move_pointer(w, event->x, event->y);
    return TRUE;
}

gboolean on_button(GtkWidget* area, GdkEventButton* event, gpointer data) {
    auto& w = *static_cast<WindowState*>(data);
    // GDK adds a 2BUTTON_PRESS after the second press of a double click (and a
    // 3BUTTON_PRESS): the program counts clicks itself from the presses.
    if (event->type != GDK_BUTTON_PRESS && event->type != GDK_BUTTON_RELEASE) return TRUE;
    const bool pressed = event->type == GDK_BUTTON_PRESS;
    // The area must hold GTK's focus to get key events, so a press takes it back if another widget
    // has it.
    if (pressed && !gtk_widget_has_focus(area)) gtk_widget_grab_focus(area);
    // Modifiers, then position, then button: the handler places a click by the last CursorMoved,
    // so the move has to come first.
    deliver_modifiers(w, w.keyboard.sync(event->state));
    move_pointer(w, event->x, event->y);
    w.backend->deliver(w, {WindowEvent::MouseInput{
                              .state = pressed ? PressState::Pressed : PressState::Released,
                              .button = mouse_button(event->button),
                          }});
    return TRUE;
}

gboolean on_scroll(GtkWidget*, GdkEventScroll* event, gpointer data) {
    auto& w = *static_cast<WindowState*>(data);
    ScrollDirection direction = ScrollDirection::Smooth;
    switch (event->direction) {
        case GDK_SCROLL_UP: direction = ScrollDirection::Up; break;
        case GDK_SCROLL_DOWN: direction = ScrollDirection::Down; break;
        case GDK_SCROLL_LEFT: direction = ScrollDirection::Left; break;
        case GDK_SCROLL_RIGHT: direction = ScrollDirection::Right; break;
        case GDK_SCROLL_SMOOTH: break;
    }
    deliver_modifiers(w, w.keyboard.sync(event->state));
    move_pointer(w, event->x, event->y);
    // wheel reads the deltas for a smooth scroll only; for the four fixed directions it returns a
    // whole line. No event is sent when it returns none.
    if (auto delta = wheel(direction, event->delta_x, event->delta_y)) w.backend->deliver(w, {*delta});
    return TRUE;
}

// The generic signal comes before the specific ones and for all event types, so anything but a
// pinch is passed on with FALSE.
gboolean on_event(GtkWidget*, GdkEvent* event, gpointer data) {
    if (event->type != GDK_TOUCHPAD_PINCH) return FALSE;
    auto& w = *static_cast<WindowState*>(data);
    const GdkEventTouchpadPinch& pinch = event->touchpad_pinch;
    // The begin event goes through update as well: at scale 1 it equals the reset value and sends
    // nothing.
    if (pinch.phase == GDK_TOUCHPAD_GESTURE_PHASE_BEGIN) w.pinch.begin();
    if (auto delta = w.pinch.update(pinch.scale)) w.backend->deliver(w, {WindowEvent::PinchGesture{*delta}});
    return TRUE;
}

// --- Input method -----------------------------------------------------------

void show_preedit(WindowState& w, Ime::Preedit preedit) {
    // preedit-start and preedit-changed often repeat what is already shown.
    if (preedit == w.preedit) return;
    // A copy is kept for the comparison next time; the original moves into the event.
    w.preedit = preedit;
    w.backend->deliver(w, {Ime{std::move(preedit)}});
}

void on_preedit_changed(GtkIMContext*, gpointer data) {
    auto& w = *static_cast<WindowState*>(data);
    gchar* text = nullptr;
    gint cursor = 0;
    gtk_im_context_get_preedit_string(w.im, &text, nullptr, &cursor);
    // The text belongs to us and is freed as soon as it is copied. With no text, the cursor stays
    // unset.
    Ime::Preedit preedit{text ? text : "", std::nullopt};
    g_free(text);
    if (!preedit.text.empty()) {
        // GTK counts the cursor in characters, while the text is UTF-8: in "éa", cursor 1 stands
        // at byte 2. Equal ends mean a caret with nothing selected.
        const std::size_t at = byte_offset(preedit.text, cursor);
        preedit.cursor = std::pair{at, at};
    }
    // Told on each change, before show_preedit may return early, so the sorting of commits does
    // not depend on what was last shown.
    w.commits.preedit(!preedit.text.empty());
    show_preedit(w, std::move(preedit));
}

void on_preedit_end(GtkIMContext*, gpointer data) {
    auto& w = *static_cast<WindowState*>(data);
    w.commits.preedit(false);
    // An empty preedit removes the composition from the screen; nothing is sent if it was already
    // empty.
    show_preedit(w, {});
}

void on_commit(GtkIMContext*, gchar* text, gpointer data) {
    auto& w = *static_cast<WindowState*>(data);
    // Text that belongs to the key being pressed is set aside for on_key, which sends it within
    // the key event; sending it here too would type it twice. Other commits go out as events of
    // their own.
    if (w.commits.commit() == CommitKind::KeyText) {
        w.key_commit = text;
        return;
    }
    w.backend->deliver(w, {Ime{Ime::Commit{text}}});
}

}  // namespace

void connect_input_signals(WindowState& w) {
    // Called for its effect: the watch must be running before the first key arrives, not start
    // with it.
    keymap_watch(gtk_widget_get_display(w.area));
    gtk_widget_add_events(w.area, GDK_KEY_PRESS_MASK | GDK_KEY_RELEASE_MASK | GDK_POINTER_MOTION_MASK |
                                      GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_SCROLL_MASK |
                                      GDK_SMOOTH_SCROLL_MASK | GDK_TOUCHPAD_GESTURE_MASK | GDK_FOCUS_CHANGE_MASK);
    // The handlers keep the address of w, so it must neither move nor be freed while the area or
    // the input method can still emit. Press and release share on_key, which tells them apart by
    // the event's type.
    g_signal_connect(w.area, "key-press-event", G_CALLBACK(on_key), &w);
    g_signal_connect(w.area, "key-release-event", G_CALLBACK(on_key), &w);
    g_signal_connect(w.area, "focus-in-event", G_CALLBACK(on_focus_in), &w);
    g_signal_connect(w.area, "focus-out-event", G_CALLBACK(on_focus_out), &w);
    g_signal_connect(w.area, "motion-notify-event", G_CALLBACK(on_motion), &w);
    g_signal_connect(w.area, "button-press-event", G_CALLBACK(on_button), &w);
    g_signal_connect(w.area, "button-release-event", G_CALLBACK(on_button), &w);
    g_signal_connect(w.area, "scroll-event", G_CALLBACK(on_scroll), &w);
    g_signal_connect(w.area, "event", G_CALLBACK(on_event), &w);
    // The start of a composition reads the preedit like any change; show_preedit drops the repeat.
    g_signal_connect(w.im, "preedit-start", G_CALLBACK(on_preedit_changed), &w);
    g_signal_connect(w.im, "preedit-changed", G_CALLBACK(on_preedit_changed), &w);
    g_signal_connect(w.im, "preedit-end", G_CALLBACK(on_preedit_end), &w);
    g_signal_connect(w.im, "commit", G_CALLBACK(on_commit), &w);
}

void set_ime_allowed(WindowState& w, bool allowed) {
    // A repeated request sends no second Enabled or Disabled.
    if (w.ime_allowed == allowed) return;
    w.ime_allowed = allowed;
    if (allowed) {
        // The focus may have arrived while the method was off, when on_focus_in passed it by, so
        // it is given now.
        if (w.focused) gtk_im_context_focus_in(w.im);
    } else {
        // Ends any composition (its preedit goes empty) before the input
        // method lets go.
        gtk_im_context_reset(w.im);
        if (w.focused) gtk_im_context_focus_out(w.im);
    }
    // Sent last, so that the empty preedit caused by the reset reaches the handler before
    // Disabled.
    w.backend->deliver(w, {Ime{allowed ? Ime{Ime::Enabled{}} : Ime{Ime::Disabled{}}}});
}

void GtkBackend::set_ime_allowed(WindowId window, bool allowed) {
    // The namespace is spelled out because the member of the same name hides the free function.
    if (WindowState* w = state_->window(window)) gtk::set_ime_allowed(*w, allowed);
}

void GtkBackend::set_ime_cursor_area(WindowId window, ImeArea area) {
    WindowState* w = state_->window(window);
    if (!w) return;
    // GTK wants logical points, relative to the drawing area.
    const double scale = gtk_widget_get_scale_factor(w->area);
    // The area comes in physical pixels. The corner is rounded down and the size up, to at least
    // one point: at scale 2, x = 101 and width = 3 give 50 and 2, and a caret of width 0 gives 1.
    GdkRectangle rect{
        int(std::floor(area.x / scale)),
        int(std::floor(area.y / scale)),
        std::max(1, int(std::ceil(area.width / scale))),
        std::max(1, int(std::ceil(area.height / scale))),
    };
    gtk_im_context_set_cursor_location(w->im, &rect);
}

}  // namespace brivane::platform::gtk
