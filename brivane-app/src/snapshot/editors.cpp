/*
 * Makes the two starting editors, one assembled from the built-in templates and one loaded from a
 * bundle. Each function fills a fresh LoadedEditor and returns it whole, or returns a
 * SnapshotError and no editor.
 */
#include "brivane-app/src/snapshot/editors.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "brivane-app/src/document/load.hpp"
#include "brivane-app/src/error_text.hpp"
#include "brivane-core/src/stdlib.hpp"
#include "brivane-core/src/try.hpp"
#include "brivane-render/src/scene/text_context.hpp"

namespace brivane::app::snapshot {

std::expected<LoadedEditor, SnapshotError> demo_editor() {
    LoadedEditor loaded;
    editor::EditorState& state = loaded.state;
    state.deck = model::Deck::make("Démo");
    const std::vector<tmpl::Template> standard = stdlib::standard_templates();
    for (const char* id : {"titre", "cartes", "kpi"}) {
        const auto found = std::ranges::find(standard, id, &tmpl::Template::id);
        if (found == standard.end()) {
            return std::unexpected(SnapshotError{std::string("template standard absent: ") + id});
        }
        // Each after the current slide, which it then becomes.
        state.insert_template_slide(stdlib::standard_pack, *found);
    }
    // The templates went in behind the initial slide, so it still stands at index 0. Once it is
    // gone, next_slide steps from "titre" to "cartes", which receives the notes.
    state.current_slide = 0;
    state.delete_current_slide();  // the initial empty slide
    state.next_slide();
    state.set_notes("Insister sur le délai de mise en œuvre et le budget.");
    return loaded;
}

std::expected<LoadedEditor, SnapshotError> open_editor(const std::filesystem::path& path) {
    document::LoadedDocument opened =
        BRIVANE_TRY_MAP(document::load(path, render::PictureDecode::now), as_error<SnapshotError>);
    // The fonts are registered while `opened` still holds the assets, since replace_document below
    // moves them away.
    render::register_thread_bundle_fonts(opened.assets);
    LoadedEditor loaded;
    loaded.assets = std::move(opened.images);
    loaded.state.replace_document(std::move(opened.deck), std::move(opened.assets), std::nullopt);
    return loaded;
}

}  // namespace brivane::app::snapshot
