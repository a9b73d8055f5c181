#include "brivane-app/src/file_open/file_open.hpp"

#include "brivane-core/src/bundle/file_check.hpp"
#include "brivane-editor/src/file/extension.hpp"

namespace brivane::app::file_open {

std::optional<std::string> hand_over_refusal(const std::filesystem::path& path) {
    const std::string refused = "Impossible d'ouvrir : ";
    // The first thing an opening reads, and the first it could fail on.
    if (const auto checked = bundle::check_bundle_file(path); !checked) return refused + checked.error().display();
    // The running editor's open hook takes nothing else.
    if (!editor::file::has_extension(path, "deck")) {
        return refused + "l'éditeur déjà ouvert ne prend que les fichiers .deck";
    }
    return std::nullopt;
}

}  // namespace brivane::app::file_open
