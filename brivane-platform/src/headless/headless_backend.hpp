#pragma once
// A backend without windows or a system loop, for tests: it records what the
// application asks of its windows, answers dialogs from a script, and delivers
// events when the test pumps its main queue.
//
//     HeadlessBackend backend;
//     backend.start(app);                         // on_resume
//     backend.inject(window, {WindowEvent::KeyboardInput{...}});
//     backend.pump();                             // delivers, then before_wait
//     EXPECT_EQ(backend.window(window)->title, "Sans titre");

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "brivane-platform/src/backend.hpp"
#include "brivane-platform/src/dispatcher.hpp"
#include "brivane-platform/src/frame.hpp"
#include "brivane-platform/src/headless/fake_clock.hpp"

namespace brivane::platform {

// Everything the application did with one window.
struct HeadlessWindow {
    WindowOptions options;  // as created
    std::size_t menus_before = 0;  // menu bars installed when it was created
    std::string title;                // the current one
    std::vector<std::string> titles;  // every title set after creation, in order
    bool edited = false;
    PixelSize size;          // what inner_size answers
    double scale = 1;
    std::optional<DisplayId> display;  // what current_display answers
    std::size_t redraw_requests = 0;
    std::vector<Frame> frames;  // every present, copied, in order
    std::vector<std::optional<DisplayId>> fullscreen_calls;
    std::optional<DisplayId> fullscreen;  // the display while full screen
    bool ime_allowed = false;
    std::vector<bool> ime_requests;  // every permission asked, in order
    std::optional<ImeArea> ime_area;
    bool destroyed = false;
};

using DialogRequest = std::variant<MessageBox, OpenFileRequest, SaveFileRequest, FolderRequest, AboutRequest>;

class HeadlessBackend;

// How the script answers the next dialog.
struct DialogAnswer {
    struct Button {
        std::size_t index = 0;
    };
    struct Path {
        std::filesystem::path path;
    };
    // Closes a message box, cancels a file dialog.
    struct Cancel {};
    // Runs while the dialog is open, so it may inject events, post, request
    // redraws or move the clock (the dialog's nested loop then sees them), and
    // answers in its turn.
    using Callback = std::function<DialogAnswer(HeadlessBackend&, const DialogRequest&)>;

    std::variant<Button, Path, Cancel, Callback> value;
};

enum class Hook { Terminate, Open };

class HeadlessBackend final : public Backend {
public:
    HeadlessBackend();
    ~HeadlessBackend() override;

    // --- Driving the loop ------------------------------------------------
    // Binds the handler and delivers on_resume, without running a loop: the
    // test then calls pump.
    void start(Handler& handler);
    // Delivers everything pending until nothing is: posted user events,
    // injected events and main-queue tasks in arrival order, then one
    // RedrawRequested per window owing one, then the wake of an instant the
    // clock has reached; then asks before_wait. Does nothing once exit was
    // called or before start.
    void pump();
    // Queues a window event as if the system had sent it; a Resized also
    // changes the window's inner size.
    void inject(WindowId window, WindowEvent event);
    FakeClock& clock() { return clock_; }
    bool exited() const { return exit_requested_; }

    // --- What was recorded -------------------------------------------------
    // Every window created, destroyed ones included; null for an unknown id.
    const HeadlessWindow* window(WindowId window) const;
    std::vector<WindowId> windows() const;  // live ones, in creation order
    const std::vector<MenuBar>& installed_menus() const { return menus_; }
    // Calls the menu handler with `id`, as choosing a menu item would.
    void choose_menu(std::string_view id);
    // The item with `id` is greyed (set_menu_enabled); a new menu bar greys none.
    bool menu_greyed(std::string_view id) const { return greyed_.contains(std::string(id)); }
    // Every dialog asked, the About panel included, in order.
    const std::vector<DialogRequest>& dialogs() const { return dialogs_; }
    // Dialogs asked with an empty script, or answered with an answer of the
    // wrong kind (a path for a message box, a button for a file dialog).
    std::size_t unexpected_dialogs() const { return unexpected_dialogs_; }
    // Terminate requests made with no hook installed: the system would have
    // ended the program.
    std::size_t unhandled_terminations() const { return unhandled_terminations_; }

    // --- Configuration ----------------------------------------------------
    // Dialogs take their answers from the front of the script.
    void script(DialogAnswer answer);
    // Replaces the displays (by default one 1920 × 1080 display at scale 1,
    // the primary one). The primary is one of them or none.
    void set_displays(std::vector<Display> displays, std::optional<DisplayId> primary);
    // Moves a window to another display (or off every display). New windows
    // open on the primary display, or on their full-screen display.
    void set_window_display(WindowId window, std::optional<DisplayId> display);
    // The scale factor of windows created from now on (1 by default).
    void set_scale_factor(double scale) { scale_ = scale; }
    // The next create_window fails with `message`.
    void fail_next_window(std::string message);
    // What installing the hook answers from now on (Installed by default);
    // any other answer leaves it uninstalled.
    void set_hook_outcome(Hook hook, HookInstall outcome);

    // --- Backend ---------------------------------------------------------
    // Delivers on_resume, then pumps until exit. While the handler waits and
    // nothing is pending it blocks until another thread posts; a WaitUntil
    // moves the fake clock to its instant.
    void run(Handler& handler) override;
    void exit() override { exit_requested_ = true; }
    LoopProxy proxy() override { return LoopProxy(posted_); }
    void post_main(MainTask task) override;
    Instant now() const override { return clock_.now(); }

    std::expected<WindowId, PlatformError> create_window(const WindowOptions& options) override;
    void destroy_window(WindowId window) override;
    PixelSize inner_size(WindowId window) const override;
    double scale_factor(WindowId window) const override;
    void set_title(WindowId window, std::string_view title) override;
    void set_edited(WindowId window, bool edited) override;
    void request_redraw(WindowId window) override;
    void present(WindowId window, const render::RenderTarget& target) override;
    // Full screen takes the display's size (its logical size times the
    // window's scale); leaving it gives back the size from before. A Resized
    // follows when the size changes.
    void set_fullscreen(WindowId window, std::optional<DisplayId> display) override;
    std::vector<Display> displays() const override { return displays_; }
    std::optional<DisplayId> current_display(WindowId window) const override;
    std::optional<DisplayId> primary_display() const override { return primary_; }
    void set_ime_allowed(WindowId window, bool allowed) override;
    void set_ime_cursor_area(WindowId window, ImeArea area) override;

    void set_menu_handler(std::function<void(std::string_view id)> on_menu) override;
    void install_menu(const MenuBar& menu) override;
    void set_menu_enabled(std::string_view id, bool enabled) override;

    MessageAnswer message_box(const MessageBox& request) override;
    PathAnswer open_file(const OpenFileRequest& request) override;
    PathAnswer save_file(const SaveFileRequest& request) override;
    PathAnswer choose_folder(const FolderRequest& request) override;
    void show_about(const AboutRequest& request) override { dialogs_.push_back(request); }

    HookInstall install_terminate_hook(std::function<void()> on_terminate) override;
    void request_terminate() override;
    HookInstall install_open_hook(std::function<bool(std::optional<std::filesystem::path>)> on_open) override;
    std::optional<bool> send_open_request(const std::filesystem::path& path) override;

private:
    struct ForWindow {
        WindowId window;
        WindowEvent event;
    };
    using Pending = std::variant<ForWindow, UserEvent, MainTask>;

    HeadlessWindow* live(WindowId window);
    const HeadlessWindow* live(WindowId window) const;
    // Moves what other threads posted behind what is already pending, so that
    // everything keeps its arrival order on the main thread.
    void take_posts();
    void settle();
    // The script's answer to a dialog, after running its callback and the
    // dialog's nested loop.
    std::optional<DialogAnswer> answer(const DialogRequest& request);
    PathAnswer path_answer(const DialogRequest& request);
    void resize(WindowId window, PixelSize size);

    FakeClock clock_;
    std::shared_ptr<UserEventQueue> posted_;
    std::optional<Dispatcher> dispatcher_;
    bool exit_requested_ = false;
    std::deque<Pending> pending_;
    std::set<WindowId> owed_redraws_;

    std::map<WindowId, HeadlessWindow> windows_;
    std::uint64_t next_window_ = 1;
    std::deque<std::string> window_failures_;
    double scale_ = 1;
    std::vector<Display> displays_;
    std::optional<DisplayId> primary_;
    std::map<WindowId, PixelSize> size_before_fullscreen_;

    std::vector<MenuBar> menus_;
    std::set<std::string> greyed_;
    std::function<void(std::string_view)> on_menu_;

    std::deque<DialogAnswer> script_;
    std::vector<DialogRequest> dialogs_;
    std::size_t unexpected_dialogs_ = 0;

    std::map<Hook, HookInstall> hook_outcomes_;
    std::function<void()> on_terminate_;
    std::function<bool(std::optional<std::filesystem::path>)> on_open_;
    std::size_t unhandled_terminations_ = 0;
};

}  // namespace brivane::platform
