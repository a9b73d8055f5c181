/*
 * Turns the X server's notices of changed keysyms into KeymapChange records on a thread, and looks
 * key events up in them. start opens a second connection, selects the notices and only then
 * launches run, which from there on is the connection's one user. The history is what both sides
 * touch, so run and keyval each take mutex_ for it.
 */
#include "brivane-platform/src/gtk/keymap_watch.hpp"

#include <X11/XKBlib.h>
#include <gdk/gdkx.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>
#include <vector>

namespace brivane::platform::gtk {

// start may give up halfway, so each member is released only if it was set.
struct KeymapWatch::Connection {
    ::Display* display = nullptr;  // Xlib's, not platform::Display
    int xkb_event = 0;  // the XKB extension's event type
    int stop_fd = -1;   // readable once the watch is to stop

    ~Connection() {
        if (display) XCloseDisplay(display);
        if (stop_fd >= 0) close(stop_fd);
    }
};

std::unique_ptr<KeymapWatch> KeymapWatch::start(GdkDisplay* display) {
    if (!display || !GDK_IS_X11_DISPLAY(display)) return nullptr;
    auto connection = std::make_unique<Connection>();
    int major = XkbMajorVersion;
    int minor = XkbMinorVersion;
    int opcode = 0;
    int error = 0;
    connection->display = XkbOpenDisplay(DisplayString(gdk_x11_display_get_xdisplay(display)), &connection->xkb_event,
                                         &error, &major, &minor, &opcode);
    if (!connection->display) return nullptr;
    connection->stop_fd = eventfd(0, EFD_CLOEXEC);
    if (connection->stop_fd < 0) return nullptr;
    if (!XkbSelectEventDetails(connection->display, XkbUseCoreKbd, XkbMapNotify, XkbKeySymsMask, XkbKeySymsMask)) {
        return nullptr;
    }
    // Waits until the server has handled the selection, so that changes made after start returns
    // are reported. False keeps events that have already arrived.
    XSync(connection->display, False);
    auto watch = std::unique_ptr<KeymapWatch>(new KeymapWatch(std::move(connection)));
    watch->thread_ = std::thread([w = watch.get()] { w->run(); });
    return watch;
}

KeymapWatch::KeymapWatch(std::unique_ptr<Connection> connection) : connection_(std::move(connection)) {}

KeymapWatch::~KeymapWatch() {
    const std::uint64_t one = 1;
    // The write makes stop_fd readable, which ends the poll in run. The join has to come before
    // connection_ is destroyed, as run uses its display until it returns.
    if (write(connection_->stop_fd, &one, sizeof one) == sizeof one && thread_.joinable()) thread_.join();
    // A thread that cannot be told to stop is left to the process's end.
    if (thread_.joinable()) thread_.detach();
}

void KeymapWatch::run() {
    ::Display* display = connection_->display;
    for (;;) {
        // Emptied before each poll: the round trip below can move further events from the socket
        // into Xlib's queue, where poll would not see them.
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != connection_->xkb_event) continue;
            // XKB sends all its events under one type number; xkb_type tells them apart.
            const auto& xkb = reinterpret_cast<const XkbEvent&>(event);
            if (xkb.any.xkb_type != XkbMapNotify || !(xkb.map.changed & XkbKeySymsMask)) continue;
            // Read at once: the tool that changed a key maps it back right
            // after pressing it.
            const int first = xkb.map.first_key_sym;
            const int count = xkb.map.num_key_syms;
            int per_key = 0;
            KeySym* keysyms = XGetKeyboardMapping(display, KeyCode(first), count, &per_key);
            if (!keysyms) continue;
            std::vector<KeymapChange> changes;
            for (int k = 0; k < count; ++k) {
                KeymapChange change{std::uint32_t(xkb.map.time), std::uint16_t(first + k), {}};
                // The reply holds per_key keysyms for each key in turn: with 4 per key, the second
                // keysym of the third key is at 2 * 4 + 1 = 9.
                for (int i = 0; i < per_key; ++i) change.keysyms.push_back(std::uint32_t(keysyms[k * per_key + i]));
                changes.push_back(std::move(change));
            }
            XFree(keysyms);
            // Locked only after the round trip, so that keyval never waits for the server.
            const std::lock_guard lock(mutex_);
            for (KeymapChange& change : changes) history_.record(std::move(change));
        }
        pollfd fds[2] = {{ConnectionNumber(display), POLLIN, 0}, {connection_->stop_fd, POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) continue;
        if (fds[1].revents != 0) return;
    }
}

std::optional<guint> KeymapWatch::keyval(const GdkEventKey& event) const {
    std::optional<std::vector<std::uint32_t>> keysyms;
    {
        const std::lock_guard lock(mutex_);
        keysyms = history_.keysyms_at(event.hardware_keycode, event.time);
    }
    if (!keysyms) return std::nullopt;
    return keyval_at(*keysyms, event.group, (event.state & GDK_SHIFT_MASK) != 0);
}

}  // namespace brivane::platform::gtk
