#pragma once
// The editors the window-less modes start from: the demonstration deck, or a
// deck bundle opened from a file.

#include <expected>
#include <filesystem>

#include "brivane-app/src/snapshot/snapshot_error.hpp"
#include "brivane-editor/src/editor_state.hpp"
#include "brivane-render/src/painter/render_assets.hpp"

namespace brivane::app::snapshot {

// An editor with the document's images decoded for painting.
struct LoadedEditor {
    editor::EditorState state;
    render::RenderAssets assets;
};

// The deck "Démo": the built-in templates "titre", "cartes" and "kpi" inserted
// as slides with their placeholder values, the initial empty slide deleted,
// the second slide ("cartes") current with the notes "Insister sur le délai de
// mise en œuvre et le budget.". No images. A template missing from the
// built-in pack fails with "template standard absent: {id}".
std::expected<LoadedEditor, SnapshotError> demo_editor();

// The bundle at `path` as the editor loads it (document::load; its error's text
// is the failure), its fonts registered with the calling thread's text context,
// in a fresh editor: empty history, nothing selected, the
// first slide current, no document path.
std::expected<LoadedEditor, SnapshotError> open_editor(const std::filesystem::path& path);

}  // namespace brivane::app::snapshot
