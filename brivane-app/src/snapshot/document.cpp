// The document side of a snapshot: what is selected, and the setters asked for.

#include <algorithm>
#include <vector>

#include "brivane-app/src/snapshot/demo_chart.hpp"
#include "brivane-app/src/snapshot/demo_image.hpp"
#include "brivane-app/src/snapshot/window.hpp"
#include "brivane-core/src/try.hpp"
#include "brivane-editor/src/insert/asset_path.hpp"
#include "brivane-editor/src/kind_field.hpp"
#include "brivane-panels/src/color_picker/hsv.hpp"
#include "brivane-render/src/scene/text_context.hpp"

namespace brivane::app::snapshot {
namespace {

// Selects the first element of this kind in the current slide's own order. The old selection is
// dropped either way, so a slide without such an element ends with nothing selected, which is not
// reported as an error.
template <class Kind>
void select_first(editor::EditorState& editor) {
    const auto& elements = editor.current().elements;
    const auto found = std::ranges::find_if(
        elements, [](const model::Element& e) { return editor::kind_data<Kind>(e) != nullptr; });
    editor.selection.clear();
    if (found != elements.end()) editor.selection.push_back(found->id);
}

std::expected<void, SnapshotError> insert_demo_image(LoadedEditor& loaded) {
    // Decoded under the name the editor gives the asset next: an opened deck
    // may already hold "assets/photo-demo.png".
    const std::string key = editor::insert::unique_asset_path(loaded.state.assets, demo_image_name);
    const bundle::SharedBytes bytes(bundle::AssetStore::Bytes(demo_image_png.begin(), demo_image_png.end()));
    // Decoding runs before the insertion, so a picture that fails to decode leaves the editor's
    // state untouched. Nothing may add an asset between the choice of the key and insert_image, or
    // the two names could differ.
    BRIVANE_TRY_MAP(loaded.assets.insert_encoded(key, bytes),
                    [](const render::AssetError& error) { return SnapshotError{error.message()}; });
    loaded.state.insert_image(demo_image_name, bytes, demo_image_width, demo_image_height);
    return {};
}

}  // namespace

// The selection is settled before the setters run, because they are not told which element to
// change.
std::expected<void, SnapshotError> prepare_document(const SnapshotArgs& args, LoadedEditor& loaded) {
    editor::EditorState& editor = loaded.state;
    switch (args.select) {
        case Select::None:
            editor.selection.clear();
            break;
        case Select::Text:
            select_first<model::TextElement>(editor);
            break;
        case Select::Shape:
            select_first<model::ShapeElement>(editor);
            break;
        case Select::Image:
            BRIVANE_TRY(insert_demo_image(loaded));
            break;
        case Select::Chart:
            // Four rows when no count was given. parse already refuses 0, so the lower bound of 1
            // matters only for arguments built another way.
            editor.insert_chart_element(
                demo_chart(args.chart_kind, std::max<std::uint64_t>(args.chart_data_rows.value_or(4), 1)));
            break;
    }
    if (args.set_family) editor.set_font_family(*render::TEXT_CX.borrow(), *args.set_family);
    if (args.set_fill) {
        // parse has put this text through the same reader, so the error is reached only by
        // arguments that did not come from it.
        const std::optional<Color> fill = panels::color_picker::parse_hex(*args.set_fill);
        if (!fill) return std::unexpected(SnapshotError{"--set-fill invalide"});
        editor.set_shape_fill(*fill);
    }
    return {};
}

}  // namespace brivane::app::snapshot
