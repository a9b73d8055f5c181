// Where the file dialogs open: beside the document when it has a file, else
// where the user last went in a dialog during this run, else at home.

#include <system_error>
#include <utility>

#include "brivane-app/src/main/flows/document_flows.hpp"

namespace brivane::app {
namespace {

// The folder itself when it is one; a folder removed since, or a place that
// cannot be looked at, is passed over.
platform::StartFolder existing_folder(const std::filesystem::path& folder) {
    std::error_code error;
    if (folder.empty() || !std::filesystem::is_directory(folder, error)) return std::nullopt;
    return folder;
}

}  // namespace

platform::StartFolder DocumentFlows::dialog_folder() const {
    if (editor.path) {
        std::error_code error;
        // A path named relative to where the program started.
        const std::filesystem::path absolute = std::filesystem::absolute(*editor.path, error);
        if (!error) {
            if (auto folder = existing_folder(absolute.parent_path())) return folder;
        }
    }
    if (last_dialog_folder) return existing_folder(*last_dialog_folder);
    return std::nullopt;
}

platform::PathAnswer DocumentFlows::noted_folder(platform::PathAnswer answer) {
    if (answer) {
        std::error_code error;
        // A folder chooser answers the folder itself; the others a file in it,
        // which may not exist yet.
        last_dialog_folder = std::filesystem::is_directory(*answer, error) ? *answer : answer->parent_path();
    }
    return answer;
}

platform::PathAnswer DocumentFlows::path_dialog(platform::OpenFileRequest request) {
    request.folder = dialog_folder();
    return noted_folder(backend.open_file(request));
}

platform::PathAnswer DocumentFlows::path_dialog(platform::SaveFileRequest request) {
    request.folder = dialog_folder();
    return noted_folder(backend.save_file(request));
}

platform::PathAnswer DocumentFlows::path_dialog(platform::FolderRequest request) {
    request.folder = dialog_folder();
    return noted_folder(backend.choose_folder(request));
}

}  // namespace brivane::app
