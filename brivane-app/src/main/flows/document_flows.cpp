// Replacing the document: a new one, one the user opens, one the desktop asks
// to open, the one on the command line; and the end of the run.

#include <utility>

#include "brivane-app/src/diagnostics.hpp"

#include "brivane-app/src/document/load.hpp"
#include "brivane-app/src/file_open/file_open.hpp"
#include "brivane-app/src/quit_hook/quit_hook.hpp"
#include "brivane-app/src/updater/updater.hpp"
#include "brivane-app/src/main/flows/document_flows.hpp"
#include "brivane-app/src/main/present/presenter.hpp"
#include "brivane-app/src/main/windows/windows.hpp"
#include "brivane-app/src/main/flows/document_files.hpp"
#include "brivane-app/src/main/flows/message_boxes.hpp"

namespace brivane::app {

DocumentFlows::DocumentFlows(platform::Backend& backend, Workspace& workspace, Windows& windows,
                             const Presenter& presenter, const LaunchOptions& options, document::EarlyRead early)
    : backend(backend),
      editor(workspace.editor),
      chrome(workspace.chrome),
      assets(workspace.assets),
      text_cx(workspace.text_cx),
      windows(windows),
      presenter(presenter),
      launch_path_(options.launch_path),
      launch_read_(std::move(early)),
      probe_path_(options.open_file_probe),
      quit_probe_(options.quit_guard_probe),
      update_probe_(options.update_probe) {
    watch_pictures();
}

void DocumentFlows::watch_pictures() {
    assets.cache().set_on_decoded([proxy = backend.proxy()] {
        proxy.post(platform::UserEvent{platform::UserEvent::PicturesDecoded{}});
    });
}

void DocumentFlows::open_at_start() {
    if (auto path = std::exchange(launch_path_, std::nullopt)) {
        editor.commit_text_edit(text_cx);
        if (confirm_discard()) load_document(std::move(*path));
    }
    drain_os_opens();
    // The path stays: the open-file wake-up reports against it. A refused path
    // posts no wake-up, so the report is made here.
    if (probe_path_ && !file_open::send_open_file_probe(backend, *probe_path_)) {
        probe_path_.reset();
        write_diagnostic("open-file-probe : ÉCHEC deck non chargé");
        backend.exit();
    }
}

void DocumentFlows::run_start_probes() {
    if (std::exchange(update_probe_, false)) {
        const bool present = updater::controller_class_present();
        write_diagnostic("update-probe : " + std::string(updater::display_name) +
                         (present ? " disponible" : " indisponible"));
        backend.exit();
    }
    // The quit hook turns the request into "app.quit": the run ends the way a
    // user's quit does.
    if (std::exchange(quit_probe_, false)) quit_hook::request_terminate(backend);
}

void DocumentFlows::new_document() {
    if (!confirm_discard()) return;
    assets = render::RenderAssets{};
    editor.replace_document(model::Deck::make(editor::untitled), bundle::AssetStore{}, std::nullopt);
    after_document_swap();
}

void DocumentFlows::open_document() {
    if (!confirm_discard()) return;
    platform::PathAnswer path =
        path_dialog(platform::OpenFileRequest{.title = "Ouvrir une présentation", .filter = deck_filter()});
    if (path) load_document(std::move(*path));
}

void DocumentFlows::load_document(std::filesystem::path path) {
    // The first frame does not wait for the pictures.
    std::optional<document::OpenedBundle> read = launch_read_.take(path);
    std::expected<document::LoadedDocument, bundle::BundleError> loaded =
        read ? document::load_opened(std::move(*read), render::PictureDecode::in_background)
             : document::load(path, render::PictureDecode::in_background);
    if (!loaded) {
        show_error(backend, "Impossible d'ouvrir", loaded.error().display());
        return;
    }
    assets = std::move(loaded->images);
    editor.replace_document(std::move(loaded->deck), std::move(loaded->assets), std::move(path));
    after_document_swap();
}

void DocumentFlows::after_document_swap() {
    watch_pictures();
    // The notes typed were the old document's, and were saved or let go with it.
    chrome.inspector.notes_editor.reset();
    text_cx.register_bundle_fonts(editor.assets);
    // Off-screen painting (exports) runs on this thread with its own context.
    render::register_thread_bundle_fonts(editor.assets);
    windows.refit_viewport();
    // Dialogs may follow within the same event (the import's summary, the
    // question about the next queued document): they show over the new title.
    windows.sync_ime(text_field_open(editor, chrome));
    windows.sync_title();
}

bool DocumentFlows::opens_held() const { return presenter.session() || chrome.chart_data_open(); }

void DocumentFlows::drain_os_opens() {
    if (!windows.main()) return;
    // A new document would leave the presentation's slide count and index, or
    // the chart data panel's element, pointing into the old one.
    if (opens_held()) {
        opens_waiting = true;
        return;
    }
    std::vector<std::filesystem::path> paths = file_open::take_pending();
    if (paths.empty()) return;
    for (std::filesystem::path& path : paths) {
        // What the open fields hold belongs to the document it was typed in:
        // the question counts it, and saving stores it there.
        if (confirm_discard()) load_document(std::move(path));
    }
}

void DocumentFlows::post_held_opens() {
    if (!opens_waiting || !windows.main() || opens_held()) return;
    opens_waiting = false;
    // As its own event: the loads run after the call that let them go.
    backend.proxy().post(platform::UserEvent{platform::UserEvent::OpenFiles{}});
}

void DocumentFlows::on_open_files() {
    drain_os_opens();
    // The probe's report waits with the paths a presentation or the chart data
    // panel holds back.
    if (!probe_path_ || opens_held()) return;
    const std::filesystem::path probe = *std::exchange(probe_path_, std::nullopt);
    // Path equality compares component by component.
    const bool loaded = editor.path && *editor.path == probe;
    write_diagnostic(loaded ? "open-file-probe : deck chargé" : "open-file-probe : ÉCHEC deck non chargé");
    backend.exit();
    // Loading asked for its own redraw: nothing more here.
}

bool DocumentFlows::quit() {
    if (!confirm_discard()) return false;
    backend.exit();
    return true;
}

}  // namespace brivane::app
