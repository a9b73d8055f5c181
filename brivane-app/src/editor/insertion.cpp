// New elements on the current slide.

#include <algorithm>
#include <utility>

#include "brivane-app/src/editor/editor_state.hpp"
#include "brivane-app/src/insert/asset_path.hpp"

namespace brivane::app::editor {

void EditorState::insert_element(model::Element element) {
    // The id is copied first because the element is moved into the command on the next line.
    const model::ElementId id = element.id;
    apply(command::InsertElement{current().id, std::move(element), std::nullopt});
    selection.assign({id});
}

std::optional<std::string> EditorState::insert_image(std::string_view file_name, bundle::AssetStore::Bytes bytes,
                                                     std::uint32_t pixel_width, std::uint32_t pixel_height) {
    // Tested before the asset store is touched, so a picture refused while a gesture or text edit
    // runs leaves no unused asset behind.
    if (!is_idle()) return std::nullopt;
    std::string name = insert::unique_asset_path(assets, file_name);
    assets.insert(name, std::move(bytes));

    const model::Slide& slide = current();
    // A side of zero pixels counts as one, so the divisions below stay finite.
    const double w0 = std::max(pixel_width, 1u);
    const double h0 = std::max(pixel_height, 1u);
    // Never enlarged: a small image keeps one slide unit per pixel.
    const double s = std::min({slide.size.w / w0, slide.size.h / h0, 1.0});
    // A 3840 × 1080 picture on a 1920 × 1080 slide gets s = 0.5, hence a 1920 × 540 frame at x =
    // 0, y = 270.
    const model::Transform frame{.x = (slide.size.w - w0 * s) / 2,
                                 .y = (slide.size.h - h0 * s) / 2,
                                 .w = w0 * s,
                                 .h = h0 * s,
                                 .rotation = 0};
    insert_element(model::Element::make(frame, model::KnownElementKind{model::ImageElement{name}}));
    return name;
}

}  // namespace brivane::app::editor
