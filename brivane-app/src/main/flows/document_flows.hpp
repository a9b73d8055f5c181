#pragma once
// The flows that read, write or replace the document: new, open and load,
// save with the questions before something is lost, the exports and the
// PowerPoint files, image import, the documents the desktop asks to open, and
// the launch file with the probes. Every flow runs within the handler call
// that starts it, its dialogs included. Paths keep the bytes the dialog or the
// desktop gave; only names shown to the user are decoded.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "brivane-app/src/cli.hpp"
#include "brivane-app/src/document/early_read.hpp"
#include "brivane-app/src/main/workspace.hpp"
#include "brivane-platform/src/backend.hpp"

namespace brivane::app {

class Presenter;
class Windows;
struct AppHarness;

class DocumentFlows {
public:
    // `early` is the launch document's reading, if it was started already.
    DocumentFlows(platform::Backend& backend, Workspace& workspace, Windows& windows, const Presenter& presenter,
                  const LaunchOptions& options, document::EarlyRead early);
    DocumentFlows(const DocumentFlows&) = delete;
    DocumentFlows& operator=(const DocumentFlows&) = delete;

    // The first resume, once the main window is open: the command line's
    // document and the queued ones are opened, and the open-file probe is
    // handed to the open-file hook.
    void open_at_start();
    // Then the update and quit-guard probes, each once.
    void run_start_probes();

    // The flows of the table's actions (App::perform) act when their rule
    // lets them: not during a canvas gesture, and the slide text ended first
    // where the rule says so.

    // Replaces the document with an empty "Sans titre" once confirm_discard
    // agrees.
    void new_document();
    // Asks which document to open and loads it, once confirm_discard agrees.
    void open_document();
    // Opens the document at `path` in place of the current one, with the
    // templates its slides name that it does not carry; a file that cannot be
    // opened is reported in an error box and the current document stays.
    void load_document(std::filesystem::path path);
    // Loads each document the desktop queued (file_open::take_pending), in
    // arrival order, asking first about unsaved changes each time (a refusal
    // drops that path). Nothing while there is no main window, and nothing
    // while opens_held: they stay queued, and post_held_opens lets them go.
    void drain_os_opens();
    // Documents held back, once nothing holds them any more, are posted as one
    // OpenFiles event.
    void post_held_opens();
    // The open-file wake-up: the queued documents, then the probe's report.
    void on_open_files();

    // True when the current document may be replaced or dropped: it is
    // unmodified and no open field holds a change (unsaved_changes, the
    // title's marker), or the user chose to discard the changes or saved
    // them. The open fields are left as they are unless saved.
    bool confirm_discard();
    // Saves the document with what the open fields hold (land_open_edits),
    // asking for a path when `ask_path` or when it has none (".deck" added
    // when missing); true when it was written. A failure is reported in an
    // error box and changes nothing more; false during a canvas gesture.
    bool save(bool ask_path);
    // What the open fields hold goes into the document, for a file to be
    // written with it: the speaker notes and the slide text land and stay
    // open as they were, typing going on in them whatever the writing does;
    // the chart data panel applies its edits and closes (a cell that is not
    // a number keeps its old text).
    void land_open_edits();
    // True when nothing is at `path` or the user chose to replace it. For a
    // path the file dialog did not confirm (an extension added after it).
    bool confirm_replace(const std::filesystem::path& path);
    // Ends the loop when the document may be dropped; true then.
    bool quit();
    // The name exported files take after the document: its file name without
    // the last extension, or the deck's title when it has none.
    std::string document_stem() const;

    // Asks where to write the deck as a PDF file ("{stem}.pdf" proposed), then
    // writes it, the progress in the window title, and tells how it ended.
    // What the open fields hold lands first (land_open_edits).
    void export_pdf();
    // Asks for a folder and writes each slide there as a PNG file, the same way.
    void export_pngs();
    void import_pptx();
    void export_pptx();
    // Asks for a PNG or JPEG file and inserts it on the current slide; a file
    // that cannot be read or decoded adds nothing and writes a diagnostic line.
    void import_image();

    // The command line's document, until the first resume opens it; the
    // open-file probe's path; the quit-guard and update probes, asked for and
    // not acted on yet.
    const std::optional<std::filesystem::path>& launch_path() const { return launch_path_; }
    const std::optional<std::filesystem::path>& probe_path() const { return probe_path_; }
    bool quit_probe() const { return quit_probe_; }
    bool update_probe() const { return update_probe_; }

private:
    // The tests' harness puts documents in place through the same swap.
    friend struct AppHarness;

    // The end of every document swap: the pictures' background decodes wake
    // the windows, the document's fonts reach both text contexts, the view is
    // refitted.
    void after_document_swap();
    // A picture decoded in the background redraws the windows.
    void watch_pictures();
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
    // Where the next file dialog opens (see path_dialog).
    platform::StartFolder dialog_folder() const;
    // Notes the folder of a dialog's answer, which it passes on.
    platform::PathAnswer noted_folder(platform::PathAnswer answer);

    platform::Backend& backend;
    editor::EditorState& editor;
    panels::chrome::Chrome& chrome;
    render::RenderAssets& assets;
    render::TextContext& text_cx;
    Windows& windows;
    const Presenter& presenter;

    // The folder of the last file or folder a dialog answered.
    std::optional<std::filesystem::path> last_dialog_folder;
    // The document named on the command line, opened at the first resume.
    std::optional<std::filesystem::path> launch_path_;
    document::EarlyRead launch_read_;
    // The open-file probe's path: handed to the open-file hook at the first
    // resume, and compared with the document's path when the wake-up arrives.
    std::optional<std::filesystem::path> probe_path_;
    bool quit_probe_ = false;
    bool update_probe_ = false;
    // drain_os_opens left queued documents for later; cleared when they are
    // posted again.
    bool opens_waiting = false;
};

}  // namespace brivane::app
