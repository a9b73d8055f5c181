// What the user does with the selected elements: copy, delete, reorder.

#include <algorithm>
#include <utility>

#include "brivane-core/src/template/binding.hpp"
#include "brivane-editor/src/editor_state.hpp"
#include "brivane-editor/src/insert/duplicate.hpp"
#include "brivane-editor/src/reorder_plan.hpp"

namespace brivane::editor {

void EditorState::duplicate_selection() {
    if (!is_idle()) return;
    const model::Slide& slide = current();
    std::vector<model::Element> copies;
    for (const model::ElementId& id : selection) {
        if (auto index = index_on_current(id)) copies.push_back(insert::duplicate_of(slide.elements[*index]));
    }
    if (copies.empty()) return;
    selection.clear();
    for (const model::Element& copy : copies) selection.push_back(copy.id);
    const model::SlideId slide_id = slide.id;
    for (model::Element& copy : copies) apply(command::InsertElement{slide_id, std::move(copy), std::nullopt});
}

void EditorState::delete_selection() {
    if (!is_idle()) return;
    std::vector<model::ElementId> taken = std::exchange(selection, {});
    for (const model::ElementId& id : taken) {
        if (index_on_current(id)) delete_element(id);
    }
}

void EditorState::delete_element(const model::ElementId& element) {
    const model::Slide& slide = current();
    std::optional<std::string> key = linked_key(element);
    if (!key) {
        apply(command::RemoveElement{slide.id, element});
        return;
    }
    // A generated element is deleted by an override, so that regenerating the
    // slide does not bring it back. Taking the override back would regenerate
    // the element under a new id after its template neighbour, wherever it stood;
    // putting the slide's elements and binding back as they were keeps both.
    command::Command restore = command::RestoreTemplate{slide.id, slide.elements, slide.template_};
    auto deleted = command::Command::apply(
        command::SetOverride{slide.id, tmpl::Override{tmpl::Override::Delete{std::move(*key)}}}, deck);
    if (deleted) *deleted = std::move(restore);
    record(std::move(deleted));
}

void EditorState::reorder_selection(bool forward) {
    if (!is_idle()) return;
    const model::Slide& slide = current();
    std::vector<std::size_t> selected;
    for (std::size_t i = 0; i < slide.elements.size(); ++i) {
        if (std::ranges::find(selection, slide.elements[i].id) != selection.end()) selected.push_back(i);
    }
    // Each step names the element at its "from" index when it is taken, since
    // earlier steps have already moved the others.
    for (ReorderMove move : plan_reorder(selected, slide.elements.size(), forward)) {
        const model::Slide& now = current();
        apply(command::ReorderElement{now.id, now.elements[move.from].id, move.to});
    }
}

}  // namespace brivane::editor
