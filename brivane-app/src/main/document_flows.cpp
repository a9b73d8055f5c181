// Replacing the document: a new one, one the user opens, one the desktop asks
// to open.

#include <utility>

#include "brivane-app/src/document/load.hpp"
#include "brivane-app/src/file_open/file_open.hpp"
#include "brivane-app/src/main/app.hpp"
#include "brivane-app/src/main/document_files.hpp"
#include "brivane-app/src/main/message_boxes.hpp"

namespace brivane::app {

void App::new_document() {
    if (!editor.drag.is_none()) return;
    editor.commit_text_edit(text_cx);
    if (!confirm_discard()) return;
    assets = render::RenderAssets{};
    editor.replace_document(model::Deck::make(editor::untitled), bundle::AssetStore{}, std::nullopt);
    after_document_swap();
}

void App::open_document() {
    if (!editor.drag.is_none()) return;
    editor.commit_text_edit(text_cx);
    if (!confirm_discard()) return;
    platform::PathAnswer path =
        path_dialog(platform::OpenFileRequest{.title = "Ouvrir une présentation", .filter = deck_filter()});
    if (path) load_document(std::move(*path));
}

void App::load_document(std::filesystem::path path) {
    std::expected<document::LoadedDocument, bundle::BundleError> loaded = document::load(path);
    if (!loaded) {
        show_error(backend, "Impossible d'ouvrir", loaded.error().display());
        return;
    }
    assets = std::move(loaded->images);
    editor.replace_document(std::move(loaded->deck), std::move(loaded->assets), std::move(path));
    after_document_swap();
}

void App::after_document_swap() {
    text_cx.register_bundle_fonts(editor.assets);
    // Off-screen painting (exports) runs on this thread with its own context.
    render::register_thread_bundle_fonts(editor.assets);
    refit_viewport();
    // Dialogs may follow within the same event (the import's summary, the
    // question about the next queued document): they show over the new title.
    sync_ime();
    sync_title();
    request_redraw();
}

bool App::opens_held() const { return presentation || chrome.chart_data_open(); }

void App::drain_os_opens() {
    if (!main_window) return;
    // A new document would leave the presentation's slide count and index, or
    // the chart data panel's element, pointing into the old one.
    if (opens_held()) {
        opens_waiting = true;
        return;
    }
    std::vector<std::filesystem::path> paths = file_open::take_pending();
    if (paths.empty()) return;
    for (std::filesystem::path& path : paths) {
        // Typed notes belong to the document they were typed in, and the
        // question must see them.
        commit_notes_edit();
        editor.commit_text_edit(text_cx);
        if (confirm_discard()) load_document(std::move(path));
    }
    // The notes field may have closed.
    request_redraw();
}

void App::post_held_opens() {
    if (!opens_waiting || !main_window || opens_held()) return;
    opens_waiting = false;
    // As its own event: the loads run after the call that let them go.
    backend.proxy().post(platform::UserEvent{platform::UserEvent::OpenFiles{}});
}

}  // namespace brivane::app
