// Writing the document, and the name its exports take.

#include <utility>

#include "brivane-app/src/main/flows/document_flows.hpp"
#include "brivane-app/src/main/flows/document_files.hpp"
#include "brivane-app/src/main/flows/message_boxes.hpp"
#include "brivane-app/src/main/windows/windows.hpp"
#include "brivane-core/src/bundle/bundle.hpp"
#include "brivane-editor/src/file/display_text.hpp"
#include "brivane-panels/src/chrome/offered.hpp"

namespace brivane::app {

bool DocumentFlows::save(bool ask_path) {
    // Not only the actions save: the question before dropping the document
    // may come during a canvas gesture (a close request), whose transaction
    // is open then.
    if (panels::chrome::moment(chrome, editor, false).canvas_gesture) return false;
    land_open_edits();

    std::filesystem::path path;
    if (ask_path || !editor.path) {
        std::optional<std::filesystem::path> chosen = ask_save_path(
            platform::SaveFileRequest{
                .title = ask_path ? "Enregistrer sous" : "Enregistrer",
                .filter = deck_filter(),
                .default_name = editor.path && editor.path->has_filename()
                                    ? editor::file::display_text(editor.path->filename())
                                    : editor.deck.title + "." + deck_extension,
            },
            deck_extension);
        if (!chosen) return false;
        path = std::move(*chosen);
    } else {
        path = *editor.path;
    }

    // Written to a temporary file renamed over the old one: a failure leaves
    // the old file whole.
    if (auto saved = bundle::save_deck(path, editor.deck, editor.assets); !saved) {
        show_error(backend, "Impossible d'enregistrer", saved.error().display());
        return false;
    }
    editor.path = std::move(path);
    editor.history.mark_saved();
    windows.sync_title();
    return true;
}

std::string DocumentFlows::document_stem() const {
    if (editor.path) {
        const std::filesystem::path stem = editor.path->stem();
        if (!stem.empty()) return editor::file::display_text(stem);
    }
    return editor.deck.title;
}

}  // namespace brivane::app
