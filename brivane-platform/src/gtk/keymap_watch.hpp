#pragma once
// The watcher of the X keyboard mapping (keymap_history.hpp says why): a
// thread with a connection of its own to the X server records every change of
// the keymap the moment the server reports it, whatever the main loop is busy
// with, so that a key event read late is read as the keymap was when it came.

#include <gdk/gdk.h>

#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "brivane-platform/src/gtk/keymap_history.hpp"

namespace brivane::platform::gtk {

class KeymapWatch {
public:
    // A watch of the X server GDK's `display` is connected to; none on another
    // windowing system, or when a connection or XKB cannot be had (GDK's own
    // reading of keys then stands).
    static std::unique_ptr<KeymapWatch> start(GdkDisplay* display);
    // Stops the thread and closes its connection.
    ~KeymapWatch();
    KeymapWatch(const KeymapWatch&) = delete;
    KeymapWatch& operator=(const KeymapWatch&) = delete;

    // The keyval of `event` as the keymap had it when the event happened,
    // when a change of its key was seen; none otherwise.
    std::optional<guint> keyval(const GdkEventKey& event) const;

private:
    struct Connection;

    explicit KeymapWatch(std::unique_ptr<Connection> connection);
    void run();

    std::unique_ptr<Connection> connection_;
    mutable std::mutex mutex_;
    KeymapHistory history_;  // under mutex_
    std::thread thread_;
};

}  // namespace brivane::platform::gtk
