#pragma once
// The main module: the application object of the interactive editor, its
// start-up and its event loop handling. `App` owns the document being edited,
// the windows with what draws into them, the drawn interface, the decoded
// images and the text context, and it is the loop's one handler.

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>

#include "brivane-app/src/cli.hpp"
#include "brivane-app/src/export/progress.hpp"
#include "brivane-app/src/menu/app_menu.hpp"
#include "brivane-core/src/plane.hpp"
#include "brivane-editor/src/editor_state.hpp"
#include "brivane-editor/src/gallery/gallery_state.hpp"
#include "brivane-editor/src/viewport/viewport.hpp"
#include "brivane-panels/src/actions/actions.hpp"
#include "brivane-panels/src/chrome/chrome.hpp"
#include "brivane-panels/src/present/session.hpp"
#include "brivane-platform/src/backend.hpp"
#include "brivane-platform/src/handler.hpp"
#include "brivane-render/src/gpu_backend/gpu_renderer.hpp"
#include "brivane-render/src/gpu_backend/render_target.hpp"
#include "brivane-render/src/painter/render_assets.hpp"
#include "brivane-render/src/scene/text_context.hpp"
#include "brivane-ui/src/text_edit/click_counter.hpp"

namespace brivane::app {

// One open window and what draws into it.
struct Active {
    platform::WindowId window;
    // The window's pixels: its inner size in device pixels, each side at least 1.
    render::RenderTarget target;
    render::GpuRenderer renderer;
    // The window changed size and no target of the new size could be made:
    // its frames are dropped (the window keeps its last image) until a later
    // resize gives it one.
    bool stale = false;
};

// Pixels for a window of `size`, each side at least 1; Cairo's reason when
// they cannot be made.
std::expected<render::RenderTarget, std::string> make_target(platform::PixelSize size);
// Gives the window pixels of its new size. When they cannot be made the old
// ones stay, `stale` is set and a diagnostic line says so.
void resize_target(Active& active, platform::PixelSize size);

// A step of a running presentation.
enum class PresentEvent : std::uint8_t { Next, Previous, Exit };

class App final : public platform::Handler {
public:
    // The editor as start-up assembles it: no window yet, no presentation,
    // gallery or audience window, an empty title cache, the pointer at the
    // origin and no modifiers. The launch options are acted on at the first
    // resume.
    App(platform::Backend& backend, editor::EditorState editor, menu::AppMenu menu, render::RenderAssets assets,
        render::TextContext text_cx, panels::chrome::Chrome chrome, platform::Instant blink_epoch,
        const LaunchOptions& options);
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // --- The loop's calls (the Handler) --------------------------------------
    // Installs the menu bar and opens the editor window with its surface and
    // renderer, then opens the launch file and the queued documents and runs
    // the probes. Only while there is no main window: a later resume does
    // nothing. Stops the program when the window or its surface cannot be made.
    void on_resume() override;
    void on_window_event(platform::WindowId window, const platform::WindowEvent& event) override;
    // A menu id (an action's, panels/actions; any other text does nothing) or
    // queued documents.
    void on_user_event(const platform::UserEvent& event) override;
    // The wake-up asked for by before_wait: both windows redraw (caret blink,
    // presenter clock).
    void on_wake() override;
    // The wait policy (wait_policy.hpp) for what is open now.
    platform::ControlFlow before_wait() override;
    // The end of every event: documents held back may go, the input method's
    // permission and the title follow what the event changed, and both windows
    // are asked once for a redraw when the event asked for one or changed the
    // document or the view.
    void after_event() override;

    // --- Offered to the rest of the shell -------------------------------------
    // Both windows owe a redraw: the end of the event (after_event) asks for
    // it, the main window's first, each when it exists.
    void request_redraw();
    // Moves or ends the running presentation; nothing when none runs. Next and
    // Previous stay within the slides and request no redraw (their callers do);
    // Exit is end_presentation.
    void apply_present_event(PresentEvent event);
    // Device pixels per logical point of the main window; 1 while there is none.
    double scale() const;
    // Closes the speaker-notes field, storing its text on the current slide
    // when it was open (an empty text removes the notes).
    void commit_notes_edit();
    // Carries out `action` from the menu, the toolbar or a key, when its row
    // lets it act now (`enabled`): the speaker notes are stored first, then
    // both windows redraw. A refused action does nothing at all.
    void perform(panels::actions::Action action);
    // Applies what the chrome asked for (a toolbar button, a menu item, a
    // thumbnail, the placard's arrows, the inspector). The speaker notes are
    // stored first, unless the press placed the caret in their open field;
    // then both windows redraw.
    void on_chrome_event(const panels::chrome::ChromeEvent& event);
    // Applies what the inspector or a picker asked for: a property of the
    // selection or of the current slide, a picker, the notes field, the chart
    // data panel, the slide's template.
    void on_inspector_event(const panels::inspector::InspectorEvent& event);

    // --- The canvas pointer ------------------------------------------------------
    // The second click of a double click at window point `at`: a chart of the
    // current slide under it becomes the only selection and its data panel
    // opens. True only for a chart; refused during a canvas gesture.
    bool chart_double_click(Point at, const editor::viewport::Viewport& view);

    // --- Canvas viewport ---------------------------------------------------------
    // Fits the current slide in the stage and centres it there; the viewport
    // is present from then on.
    void refit_viewport();
    // Keeps the current slide reachable: at least 48 logical points of it stay
    // inside the stage on each axis. Nothing without a viewport.
    void clamp_viewport();
    // Moves the canvas by (dx, dy) device pixels, then clamps it. Nothing
    // without a viewport or with a delta that is not finite.
    void pan_viewport(double dx, double dy);
    // Zooms by `factor` keeping the window point (px, py) where it is, then
    // clamps. A factor that is not a finite number above 0, or an anchor that
    // is not finite, does nothing at all.
    void zoom_viewport_around(double factor, double px, double py);
    // The main window's surface in device pixels; 1 × 1 without a main window.
    platform::PixelSize surface_size() const;
    // The part of the main window the canvas may use (editor::viewport::stage).
    Rect stage() const;

    // --- Window presentation ---------------------------------------------------
    // The window title and its edited marker, brought up to date with the
    // editor. Only a changed title reaches the window; it is remembered also
    // without one.
    void sync_title();
    // Input-method composition allowed in the main window while a text field
    // is open. Only a change reaches the window; it is remembered also without one.
    void sync_ime();

    // --- Document flows ----------------------------------------------------------
    // Every flow runs within the handler call that starts it, its dialogs
    // included. Paths keep the bytes the dialog or the desktop gave; only names
    // shown to the user are decoded.

    // Opens the document at `path` in place of the current one, with the
    // templates its slides name that it does not carry; a file that cannot be
    // opened is reported in an error box and the current document stays.
    void load_document(std::filesystem::path path);
    // Loads each document the desktop queued (file_open::take_pending), in
    // arrival order, asking first about unsaved changes each time (a refusal
    // drops that path). Nothing while there is no main window, and nothing
    // while opens_held: they stay queued, and post_held_opens lets them go.
    void drain_os_opens();
    // True when the current document may be replaced or dropped: it is
    // unmodified (History::is_modified, the title's marker), or the user chose
    // to discard the changes or saved them.
    bool confirm_discard();
    // Saves the document, asking for a path when `ask_path` or when it has
    // none (".deck" added when missing); true when it was written. A failure is
    // reported in an error box and changes nothing; false during a canvas gesture.
    bool save(bool ask_path);
    // True when nothing is at `path` or the user chose to replace it. For a
    // path the file dialog did not confirm (an extension added after it).
    bool confirm_replace(const std::filesystem::path& path);
    // Closes the open template gallery, or opens it on the built-in templates
    // (not during a canvas gesture).
    void toggle_gallery();
    // Opens the chart data panel on the single selected element when it is a
    // chart of the current slide with at least one series.
    void open_chart_data();
    // The name exported files take after the document: its file name without
    // the last extension, or the deck's title when it has none.
    std::string document_stem() const;

    // --- Reading the state --------------------------------------------------------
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

    // --- State ---------------------------------------------------------------------
    editor::EditorState editor;
    panels::chrome::Chrome chrome;
    std::optional<editor::gallery::GalleryState> gallery;
    // Phase origin of the text caret's blink; reset after each text edit or caret move.
    platform::Instant blink_epoch;
    std::optional<panels::present::Session> presentation;
    // Where the canvas shows the current slide; none until the first refit.
    std::optional<editor::viewport::Viewport> viewport;
    render::RenderAssets assets;
    render::TextContext text_cx;
    // The audience window of a presentation on a second display; only while
    // `presentation` runs.
    std::optional<Active> audience;
    // The editor window; none until the first resume.
    std::optional<Active> main_window;
    // The main window's size noted when a presentation started: the first
    // resize after it, when it comes back to exactly this size, keeps the view
    // instead of refitting it.
    std::optional<platform::PixelSize> refit_memo;

private:
    // --- Keys ------------------------------------------------------------------------
    // A key of a running presentation: Space, Down, Right and Page Down go to
    // the next slide, Up, Left and Page Up to the previous one, Escape and
    // Command+Enter end it; any other key, and any other with Command, nothing.
    void on_present_key(const platform::KeyEvent& key);
    // A key for the slide text being edited: the field keys over several
    // lines, Enter a line break, Escape ends the edit keeping its text.
    void on_text_key(const platform::KeyEvent& key);
    // A key with Command held, no field open and no presentation: reordering,
    // zoom, refit and the presentation toggle. The menu's accelerators never
    // arrive here.
    void on_command_key(const platform::KeyEvent& key);
    // Keys for the chart data panel and the speaker-notes field (Escape
    // closes the notes field storing its text, as a press elsewhere does).
    void on_chart_data_key(const platform::KeyEvent& key);
    void on_notes_key(const platform::KeyEvent& key);
    // A default text box, open for typing (EditorState::insert_text), from the
    // menu, the toolbar or the canvas key; a slide text being edited ends first.
    void insert_text_box();
    // One zoom step in or out about the middle of the window's surface, then
    // the clamp; only the clamp without a viewport.
    void zoom_step(bool in);
    // Places the input method's candidates at the caret of the slide text
    // being edited, when that text is on the current slide.
    void update_ime_area(const editor::viewport::Viewport& view);

    // --- Document flows ------------------------------------------------------------
    // Replaces the document with an empty "Sans titre" once confirm_discard
    // agrees; nothing during a canvas gesture.
    void new_document();
    // Asks which document to open and loads it, once confirm_discard agrees;
    // nothing during a canvas gesture.
    void open_document();
    // The end of every document swap: the document's fonts reach both text
    // contexts, the view is refitted, both windows redraw.
    void after_document_swap();
    // A presentation runs or the chart data panel is open: the document may
    // not be swapped under them.
    bool opens_held() const;
    // The save dialog, then the chosen path with `extension` added when it
    // lacks it, asking before replacing a file the dialog did not confirm;
    // nothing when the user cancels either.
    std::optional<std::filesystem::path> ask_save_path(const platform::SaveFileRequest& request,
                                                       std::string_view extension);
    // A file dialog, opened in the folder of the document's file, else in the
    // last folder a dialog answered in this run, else in the home folder; the
    // folder of its answer is noted for the next one.
    platform::PathAnswer path_dialog(platform::OpenFileRequest request);
    platform::PathAnswer path_dialog(platform::SaveFileRequest request);
    platform::PathAnswer path_dialog(platform::FolderRequest request);
    // Asks for a PNG or JPEG file and inserts it on the current slide; a file
    // that cannot be read or decoded adds nothing and writes a diagnostic line.
    // Nothing during a canvas gesture.
    void import_image();

    // --- Presentation -----------------------------------------------------------------
    // Starts a presentation when none runs, else ends it. Starting is refused
    // during a canvas gesture; it commits the slide text, closes the gallery
    // and starts on the current slide. The main window goes full screen on its
    // display (the one it is on, else the primary, else the first listed);
    // with more than one display, an audience window opens full screen on the
    // first listed other one (and no other: a failure leaves the presentation
    // in the main window, with a diagnostic line). The callers redraw.
    void toggle_presentation();
    // Ends the running presentation, whichever way the user leaves it: the
    // audience window closes, the main window leaves full screen and both
    // windows that remain redraw.
    void end_presentation();
    // The slide the presentation shows. Stops the program when the session's
    // index is outside the deck (or no session runs): that cannot happen.
    const model::Slide& presented_slide() const;

    // --- Exports and PowerPoint ----------------------------------------------------
    // Asks where to write the deck as a PDF file ("{stem}.pdf" proposed), then
    // writes it, the progress in the window title, and tells how it ended.
    // Nothing during a canvas gesture; the slide text is committed first.
    void export_pdf();
    // Asks for a folder and writes each slide there as a PNG file, the same way.
    void export_pngs();
    // The progress of a long job in the main window's title: "{label} {step}
    // sur {count}…". The title cache is emptied, so that the next sync_title
    // restores the document's title; nothing follows without a main window.
    export_::Progress title_progress(std::string label);
    void import_pptx();
    void export_pptx();

    struct UserEventHandler;
    struct WindowEventHandler;
    struct AudienceEventHandler;
    struct ChromeEventHandler;
    struct InspectorEventHandler;

    void on_menu(std::string_view id);
    // Whether `action` may act now: while presenting only the presentation
    // toggle and quitting, while the chart data panel is open only quitting.
    bool enabled(panels::actions::Action action) const;
    // The action itself, once perform let it act.
    void carry_out(panels::actions::Action action);
    // A caret shows: the slide text, the chart data panel, a picker's field or
    // the speaker notes is being edited.
    bool text_field_open() const;
    void on_open_files();
    // Documents held back, once nothing holds them any more, are posted as one
    // OpenFiles event.
    void post_held_opens();
    // Where the next file dialog opens (see path_dialog).
    platform::StartFolder dialog_folder() const;
    // Notes the folder of a dialog's answer, which it passes on.
    platform::PathAnswer noted_folder(platform::PathAnswer answer);
    // Ends the loop when the document may be dropped; true then.
    bool quit();
    // Opens the editor window with its surface and renderer.
    void open_main_window();
    // Paints the main window's frame and shows it.
    void redraw_main_window();

    void start_presentation();
    // Opens the audience window full screen on `display`, with its pixels.
    void open_audience_window(platform::DisplayId display);
    // The audience window's events.
    void on_audience_event(const platform::WindowEvent& event);
    // Paints the presented slide into the audience window and shows it.
    void redraw_audience_window();

    // The main window's pointer and keys, at `pointer`.
    void on_pointer_moved(Point at);
    void on_left_press();
    // A press the chrome missed: a click of the canvas, maybe a double click.
    void on_canvas_press();
    void on_left_release();
    void on_right_press();
    void on_wheel(const platform::WindowEvent::MouseWheel& wheel);
    void on_pinch(double delta);
    void on_key(const platform::KeyEvent& key);
    // A key press to the first that takes it: the presentation, the gallery,
    // an open field, the Command keys, the canvas.
    void route_key(const platform::KeyEvent& key);
    void on_gallery_key(const platform::KeyEvent& key);
    void on_font_picker_key(const platform::KeyEvent& key);
    void on_color_picker_key(const platform::KeyEvent& key);
    void on_canvas_key(const platform::KeyEvent& key);
    // Input-method composition into the open text field.
    void on_ime(const platform::Ime& ime);
    // The composition for a picker's field and for the speaker notes.
    void on_picker_ime(const platform::Ime& ime);
    void on_notes_ime(const platform::Ime& ime);
    void on_resized(platform::PixelSize size);
    void on_close_requested();
    // The caret shows from now on, for a full blink period.
    void reset_blink();
    // What the chrome answered a press or a release, applied; true unless it
    // missed (the canvas then takes the pointer).
    bool take_chrome_response(const panels::chrome::Response& response);

    // --- Remembered state ---------------------------------------------------------
    platform::Backend& backend;
    menu::AppMenu menu;
    // Last pointer position in the main window, device pixels.
    Point pointer;
    // The last title given to the main window.
    std::string title_cache;
    // The folder of the last file or folder a dialog answered.
    std::optional<std::filesystem::path> last_dialog_folder;
    // The document named on the command line, opened at the first resume.
    std::optional<std::filesystem::path> launch_path;
    // The open-file probe's path: handed to the open-file hook at the first
    // resume, and compared with the document's path when the wake-up arrives.
    std::optional<std::filesystem::path> probe_path;
    platform::Modifiers modifiers;
    // Input-method composition was last allowed in the main window.
    bool ime_allowed = false;
    // The quit-guard and update probes, asked for and not acted on yet.
    bool quit_probe = false;
    bool update_probe = false;
    // drain_os_opens left queued documents for later; cleared when they are
    // posted again.
    bool opens_waiting = false;
    // Counts the canvas's clicks: two make a double click.
    ui::text_edit::ClickCounter clicks;

    // An event asked for a redraw of both windows.
    bool redraw_owed_ = false;
    // The edit revision and the view the windows were last asked to show.
    std::uint64_t shown_revision_ = 0;
    std::optional<editor::viewport::Viewport> shown_view_;
};

}  // namespace brivane::app
