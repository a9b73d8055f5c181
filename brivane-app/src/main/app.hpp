#pragma once
// The main module: the application object of the interactive editor, its
// start-up and its event loop handling.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "brivane-app/src/cli.hpp"
#include "brivane-app/src/main/flows/document_flows.hpp"
#include "brivane-app/src/main/input/input_router.hpp"
#include "brivane-app/src/main/present/presenter.hpp"
#include "brivane-app/src/main/windows/windows.hpp"
#include "brivane-app/src/main/workspace.hpp"
#include "brivane-app/src/menu/app_menu.hpp"
#include "brivane-panels/src/actions/actions.hpp"
#include "brivane-platform/src/backend.hpp"
#include "brivane-platform/src/handler.hpp"

namespace brivane::app {

struct AppHarness;

// The loop's one handler. It owns what the editor works on and the parts that
// act on it, each with one concern: the document flows, the presentation, the
// user's input, the windows and their frames; it routes the loop's calls to
// them and carries out the actions of the table.
class App final : public platform::Handler {
public:
    // The editor as start-up assembles it: no window yet, no presentation,
    // gallery or audience window, an empty title cache, the pointer at the
    // origin and no modifiers. The launch options are acted on at the first
    // resume.
    App(platform::Backend& backend, Workspace workspace, menu::AppMenu menu, const LaunchOptions& options,
        document::EarlyRead early);
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // --- The loop's calls (the Handler) --------------------------------------
    // Installs the menu bar and opens the editor window with its surface and
    // renderer, then opens the launch file and the queued documents and runs
    // the probes. Only while there is no main window: a later resume does
    // nothing. Stops the program when the window or its surface cannot be made.
    void on_resume() override;
    // The audience window's events first; events of any other window than the
    // two are ignored.
    void on_window_event(platform::WindowId window, const platform::WindowEvent& event) override;
    // A menu id (an action's, panels/actions; any other text does nothing) or
    // queued documents.
    void on_user_event(const platform::UserEvent& event) override;
    // The wake-up asked for by before_wait: both windows redraw (caret blink,
    // presenter clock).
    void on_wake() override;
    // The wait policy (wait_policy.hpp) for what is open now.
    platform::ControlFlow before_wait() override;
    // The start of every event: what the windows show now is what the event
    // is measured against.
    void before_event() override;
    // The end of every event: documents held back may go, the menu bar greys
    // what is not offered now (panels::chrome::offered), the input method's
    // permission and the title follow what the event changed, and both windows
    // are asked once for a redraw when the event asked for one or changed
    // what they show (Shown).
    void after_event() override;

    // Carries out `action` from the menu, the toolbar, the panels or a key,
    // when its row's rule lets it act now (panels::actions::enabled): the
    // speaker notes are stored first (the flows that ask about unsaved
    // changes count them instead; those that write a file store them and
    // keep the field open), and the slide text ends first when the rule
    // says so. A refused action does nothing at all; false then. Undo
    // and redo go to an open text field first (InputRouter::step_open_field).
    bool perform(panels::actions::Action action);

    // --- Reading the state ------------------------------------------------------
    const editor::EditorState& editor() const { return work.editor; }
    const panels::chrome::Chrome& chrome() const { return work.chrome; }
    const std::optional<editor::gallery::GalleryState>& gallery() const { return work.gallery; }
    const std::optional<editor::viewport::Viewport>& viewport() const { return work.viewport; }
    const render::RenderAssets& assets() const { return work.assets; }
    platform::Instant blink_epoch() const { return work.blink_epoch; }
    const std::optional<panels::present::Session>& presentation() const { return presenter.session(); }
    // The editor window (none until the first resume) and the audience window
    // of a presentation on a second display.
    const std::optional<Active>& main_window() const { return windows.main(); }
    const std::optional<Active>& audience() const { return presenter.audience(); }
    // Device pixels per logical point of the main window; 1 while there is none.
    double scale() const { return windows.scale(); }

    // What the shell remembers of what it told the main window and of the
    // launch, as tests and probes read it.
    struct Status {
        // The last title given to the main window.
        std::string title;
        // Input-method composition was last allowed in the main window.
        bool ime_allowed = false;
        // The canvas's clicks counted towards a double click.
        std::uint32_t clicks = 0;
        // The command line's document, until the first resume opens it.
        std::optional<std::filesystem::path> launch_path;
        // The open-file probe's path.
        std::optional<std::filesystem::path> probe_path;
        // The quit-guard and update probes, asked for and not acted on yet.
        bool quit_probe = false;
        bool update_probe = false;
    };
    Status status() const;

private:
    // The tests' harness sets up situations a user reaches only the long way.
    friend struct AppHarness;

    struct UserEventHandler;

    // The action itself, once perform let it act.
    void carry_out(panels::actions::Action action);
    // A default text box, open for typing (EditorState::insert_text), from the
    // menu, the toolbar or the canvas key.
    void insert_text_box();
    // Closes the open template gallery, or opens it on the built-in templates.
    void toggle_gallery();

    platform::Backend& backend;
    menu::AppMenu menu;
    Workspace work;
    Windows windows;
    Presenter presenter;
    DocumentFlows flows;
    InputRouter input;
};

}  // namespace brivane::app
