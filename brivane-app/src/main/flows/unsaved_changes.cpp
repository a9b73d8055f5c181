// The questions asked before something the user made is lost: unsaved changes
// of the document, a file about to be replaced.

#include <optional>
#include <string>
#include <system_error>

#include "brivane-app/src/main/flows/document_flows.hpp"
#include "brivane-app/src/main/windows/windows.hpp"
#include "brivane-editor/src/file/display_text.hpp"
#include "brivane-editor/src/file/extension.hpp"

namespace brivane::app {

bool DocumentFlows::confirm_discard() {
    // The title's marker asks the same question: the two always agree.
    if (!unsaved_changes(editor, chrome)) return true;
    enum Button : std::size_t { Save, Discard, Cancel };
    const platform::MessageAnswer answer = backend.message_box(platform::MessageBox{
        .level = platform::MessageLevel::Warning,
        .title = "Modifications non enregistrées",
        .text = "Voulez-vous enregistrer les modifications de \u201C" + editor.document_name() + "\u201D ?",
        .buttons = {"Enregistrer", "Ignorer", "Annuler"},
    });
    // The box was over the windows: no state of the editor says so.
    windows.request_redraw();
    if (answer == Discard) return true;
    // A cancelled or failed save keeps the document.
    if (answer == Save) return save(false);
    // Annuler: the open fields stay as they are, typing goes on in them.
    return false;
}

void DocumentFlows::land_open_edits() {
    land_notes_edit(chrome, editor);
    if (chrome.chart_data_open()) {
        // What is not a number cannot be stored as one: that cell goes back
        // to what it held.
        if (!chrome.close_chart_data()) {
            chrome.chart_data->cancel_cell();
            chrome.close_chart_data();
        }
        apply_pending_chart(chrome, editor);
    }
    editor.land_text_edit(text_cx);
}

bool DocumentFlows::confirm_replace(const std::filesystem::path& path) {
    std::error_code error;
    // A link counts as a file, even one leading nowhere. When the place cannot
    // be looked at, the write itself says why it fails.
    if (std::filesystem::symlink_status(path, error).type() == std::filesystem::file_type::not_found || error) {
        return true;
    }
    const platform::MessageAnswer answer = backend.message_box(platform::MessageBox{
        .level = platform::MessageLevel::Warning,
        .title = "Le fichier existe déjà",
        .text =
            "\u201C" + editor::file::display_text(path.filename()) + "\u201D existe déjà. Voulez-vous le remplacer ?",
        .buttons = {"Remplacer", "Annuler"},
    });
    return answer == 0u;
}

std::optional<std::filesystem::path> DocumentFlows::ask_save_path(const platform::SaveFileRequest& request,
                                                        std::string_view extension) {
    const platform::PathAnswer chosen = path_dialog(request);
    if (!chosen) return std::nullopt;
    std::filesystem::path path = editor::file::ensure_extension(*chosen, extension);
    // The dialog confirmed replacing the name typed, not the one with the
    // extension added.
    if (path != *chosen && !confirm_replace(path)) return std::nullopt;
    return path;
}

}  // namespace brivane::app
