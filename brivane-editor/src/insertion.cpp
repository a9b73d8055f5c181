// New elements on the current slide: default texts, shapes and charts, images.

#include <utility>

#include "brivane-editor/src/editor_state.hpp"
#include "brivane-editor/src/insert/asset_path.hpp"
#include "brivane-editor/src/insert/defaults.hpp"

namespace brivane::editor {

void EditorState::insert_element(model::Element element) {
    const model::ElementId id = element.id;
    apply(command::InsertElement{current().id, std::move(element), std::nullopt});
    selection = {id};
}

void EditorState::insert_text(render::TextContext& cx) {
    if (!is_idle()) return;
    const model::Slide& slide = current();
    model::Element box = insert::default_text_element(deck.theme, slide.size.w, slide.size.h);
    const model::ElementId id = box.id;
    // The box is made to be typed into: the transaction holds its insertion
    // until the edit ends (commit_text_edit), so that undo takes the box and
    // its text back together, and the typed keys never reach the canvas.
    history.begin_transaction();
    insert_element(std::move(box));
    if (!begin_text_edit(cx, id)) history.commit();
}

void EditorState::insert_shape(model::ShapeKind kind) {
    if (!is_idle()) return;
    const model::Slide& slide = current();
    insert_element(insert::default_shape_element(std::move(kind), deck.theme, slide.size.w, slide.size.h));
}

void EditorState::insert_chart_element(chart::ChartElement chart) {
    if (!is_idle()) return;
    const model::Slide& slide = current();
    insert_element(insert::chart_element(std::move(chart), slide.size.w, slide.size.h));
}

std::optional<std::string> EditorState::insert_image(std::string_view file_name, bundle::SharedBytes bytes,
                                                     std::uint32_t px_w, std::uint32_t px_h) {
    if (!is_idle()) return std::nullopt;
    std::string name = insert::unique_asset_path(assets, file_name);
    // Outside the history: undoing the insertion removes the element, the
    // asset stays.
    assets.insert(name, std::move(bytes));
    const model::Slide& slide = current();
    insert_element(insert::image_element(name, px_w, px_h, slide.size.w, slide.size.h));
    return name;
}

}  // namespace brivane::editor
