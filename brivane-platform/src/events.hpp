#pragma once
// What the event loop hands to its handler: window events, user events posted
// through a LoopProxy, and the wait policy the handler answers with.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "brivane-platform/src/keys.hpp"

namespace brivane::platform {

// The loop's clock (monotonic). Backends answer `now` on it; the headless one
// runs a fake clock of the same type.
using Instant = std::chrono::steady_clock::time_point;

// A window of the backend that created it; ids are never reused.
struct WindowId {
    std::uint64_t value = 0;

    auto operator<=>(const WindowId&) const = default;
};

// A size in device pixels (logical points × the window's scale factor).
struct PixelSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;

    bool operator==(const PixelSize&) const = default;
};

// Input-method composition in a window where it is allowed.
struct Ime {
    struct Enabled {
        bool operator==(const Enabled&) const = default;
    };
    // The text being composed; empty when the composition ended or was cleared.
    // The cursor is a byte range of `text` (start == end for a caret).
    struct Preedit {
        std::string text;
        std::optional<std::pair<std::size_t, std::size_t>> cursor;
        bool operator==(const Preedit&) const = default;
    };
    // Composed text to insert.
    struct Commit {
        std::string text;
        bool operator==(const Commit&) const = default;
    };
    struct Disabled {
        bool operator==(const Disabled&) const = default;
    };

    std::variant<Enabled, Preedit, Commit, Disabled> value;

    bool operator==(const Ime&) const = default;
};

enum class MouseButton { Left, Right, Middle, Back, Forward, Other };

struct WindowEvent {
    // The drawing area's new size, device pixels.
    struct Resized {
        PixelSize size;
        bool operator==(const Resized&) const = default;
    };
    // The pointer's position in the drawing area, device pixels from its top-left.
    struct CursorMoved {
        double x = 0;
        double y = 0;
        bool operator==(const CursorMoved&) const = default;
    };
    // The user asked to close the window; it stays open until destroyed.
    struct CloseRequested {
        bool operator==(const CloseRequested&) const = default;
    };
    // Delivered before the key or pointer event that sees the new state.
    struct ModifiersChanged {
        Modifiers modifiers;
        bool operator==(const ModifiersChanged&) const = default;
    };
    struct KeyboardInput {
        KeyEvent key;
        bool operator==(const KeyboardInput&) const = default;
    };
    using Ime = platform::Ime;
    // y > 0 scrolls towards the top (wheel turned away from the user), x > 0
    // towards the left. Lines for wheel notches, pixels for precise devices.
    struct MouseWheel {
        struct Lines {
            double x = 0;
            double y = 0;
            bool operator==(const Lines&) const = default;
        };
        struct Pixels {
            double x = 0;
            double y = 0;
            bool operator==(const Pixels&) const = default;
        };
        std::variant<Lines, Pixels> delta;
        bool operator==(const MouseWheel&) const = default;
    };
    struct MouseInput {
        PressState state = PressState::Pressed;
        MouseButton button = MouseButton::Left;
        bool operator==(const MouseInput&) const = default;
    };
    // A zoom gesture step: the relative change of scale since the previous step
    // (0.1 = 10 % larger).
    struct PinchGesture {
        double delta = 0;
        bool operator==(const PinchGesture&) const = default;
    };
    // The window needs a frame: the handler renders and presents one.
    struct RedrawRequested {
        bool operator==(const RedrawRequested&) const = default;
    };

    std::variant<Resized, CursorMoved, CloseRequested, ModifiersChanged, KeyboardInput, Ime, MouseWheel,
                 MouseInput, PinchGesture, RedrawRequested>
        value;

    bool operator==(const WindowEvent&) const = default;
};

// What other code posts into the loop through a LoopProxy.
struct UserEvent {
    // A menu item was chosen; its id ("file.save").
    struct Menu {
        std::string id;
        bool operator==(const Menu&) const = default;
    };
    // Paths are waiting to be opened (they are queued elsewhere).
    struct OpenFiles {
        bool operator==(const OpenFiles&) const = default;
    };

    // Pictures were decoded in the background at the size a window needs: the
    // windows draw them sharper.
    struct PicturesDecoded {
        bool operator==(const PicturesDecoded&) const = default;
    };

    std::variant<Menu, OpenFiles, PicturesDecoded> value;

    bool operator==(const UserEvent&) const = default;
};

// How long the loop may sleep once nothing is pending.
struct ControlFlow {
    // Until the next event.
    struct Wait {
        bool operator==(const Wait&) const = default;
    };
    // Until the next event or `instant`, whichever comes first; reaching the
    // instant wakes the handler (Handler::on_wake).
    struct WaitUntil {
        Instant instant;
        bool operator==(const WaitUntil&) const = default;
    };

    std::variant<Wait, WaitUntil> value;

    bool operator==(const ControlFlow&) const = default;
};

}  // namespace brivane::platform
