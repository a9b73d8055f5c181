#pragma once
// The backend of the interactive editor: GTK 3 windows, menus and dialogs on
// the GLib main loop. GTK stays inside this folder: this header includes none
// of it.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "brivane-platform/src/backend.hpp"
#include "brivane-platform/src/frame.hpp"

namespace brivane::platform::gtk {

class GtkBackend final : public Backend {
public:
    // Starts GTK for the program named `program_name` (window class, messages).
    // The numeric locale stays "C": only the character and message categories
    // follow the environment. With an `application_id` the program is one
    // application on the desktop's session bus (see find_running_editor); without, each
    // run is on its own. The error when no display can be opened.
    static std::expected<std::unique_ptr<GtkBackend>, PlatformError> create(
        std::string program_name, std::optional<std::string> application_id = std::nullopt);
    ~GtkBackend() override;
    GtkBackend(const GtkBackend&) = delete;
    GtkBackend& operator=(const GtkBackend&) = delete;

    // Registers the application id on the session bus, before run: true when
    // another run of the program already holds it (see hand_over). False when
    // this run is the first, has no id or finds no session bus: it goes on
    // alone. The error when the bus refused the registration (the run then
    // goes on alone too).
    std::expected<bool, PlatformError> find_running_editor();
    // After find_running_editor found one: hands that run `files` to open (its
    // open hook takes them), or asks it to show its window when there are
    // none. This run has nothing left to do.
    void hand_over(const std::vector<std::filesystem::path>& files);
    // After find_running_editor found one: leaves the bus without a word to
    // that run.
    void leave_running_editor();
    // For runs nobody watches (tests, probes): each modal dialog opened from
    // now on closes after `delay` as if Escape was pressed (answer: closed or
    // cancelled). None: dialogs wait for the user (the default).
    void set_dialog_timeout(std::optional<std::chrono::milliseconds> delay);
    // What the window's drawing area shows on the screen now, read back from
    // the display; none while it is not shown.
    std::optional<Frame> read_back(WindowId window) const;
    // Where the window is on the desktop, in logical points: its frame, the
    // window manager's decorations included; none while it is not shown.
    std::optional<Rect> placement(WindowId window) const;
    // The shortcuts GTK holds for the application action `action`
    // ("app.menu::file.save"), in its own spelling ("<Primary>s").
    std::vector<std::string> accelerators(const std::string& action) const;
    // The labels of the items the window's menu bar shows greyed, submenus
    // read in order; none without a window showing a menu bar.
    std::vector<std::string> greyed_menu_items(WindowId window) const;

    void run(Handler& handler) override;
    void exit() override;
    LoopProxy proxy() override;
    void post_main(MainTask task) override;
    Instant now() const override;

    std::expected<WindowId, PlatformError> create_window(const WindowOptions& options) override;
    void destroy_window(WindowId window) override;
    PixelSize inner_size(WindowId window) const override;
    double scale_factor(WindowId window) const override;
    void set_title(WindowId window, std::string_view title) override;
    void set_edited(WindowId window, bool edited) override;
    void request_redraw(WindowId window) override;
    void present(WindowId window, const render::RenderTarget& target) override;
    void set_fullscreen(WindowId window, std::optional<DisplayId> display) override;
    std::vector<Display> displays() const override;
    std::optional<DisplayId> current_display(WindowId window) const override;
    std::optional<DisplayId> primary_display() const override;
    void set_ime_allowed(WindowId window, bool allowed) override;
    void set_ime_cursor_area(WindowId window, ImeArea area) override;

    void set_menu_handler(std::function<void(std::string_view id)> on_menu) override;
    void install_menu(const MenuBar& menu) override;
    void set_menu_enabled(std::string_view id, bool enabled) override;

    MessageAnswer message_box(const MessageBox& request) override;
    PathAnswer open_file(const OpenFileRequest& request) override;
    PathAnswer save_file(const SaveFileRequest& request) override;
    PathAnswer choose_folder(const FolderRequest& request) override;
    void show_about(const AboutRequest& request) override;

    HookInstall install_terminate_hook(std::function<void()> on_terminate) override;
    void request_terminate() override;
    HookInstall install_open_hook(std::function<bool(std::optional<std::filesystem::path>)> on_open) override;
    std::optional<bool> send_open_request(const std::filesystem::path& path) override;

    struct State;  // GTK's objects and ours, in gtk_state.hpp

private:
    explicit GtkBackend(std::unique_ptr<State> state);

    std::unique_ptr<State> state_;
};

}  // namespace brivane::platform::gtk
