// Slides made from templates: counting, recording and reverting an element's
// overrides, detaching a slide, and inserting a slide from a template.

#include <algorithm>

#include "brivane-core/src/json/json_writer.hpp"
#include "brivane-core/src/template/format.hpp"
#include "brivane-core/src/template/template_file.hpp"
#include "brivane-core/src/template/validate.hpp"
#include "brivane-editor/src/editor_state.hpp"
#include "brivane-editor/src/gallery/placeholder.hpp"

namespace brivane::editor {

std::size_t EditorState::element_override_count(const model::ElementId& element) const {
    std::optional<std::string> key = linked_key(element);
    if (!key) return 0;
    const std::vector<tmpl::Override>& overrides = current().binding()->overrides;
    return std::size_t(std::ranges::count(overrides, *key, &tmpl::Override::key));
}

void EditorState::set_transform_override(std::string key, const model::Transform& transform) {
    apply(command::SetOverride{current().id, tmpl::Override::set(std::move(key), "transform",
                                                                 json::JsonBox(json::to_json_value(transform)))});
}

void EditorState::revert_selection_to_template() {
    if (!is_idle()) return;
    for (const model::ElementId& id : selection) {
        // Counted afresh for each element: every step regenerates the slide.
        if (element_override_count(id) > 0) apply(command::ClearOverrides{current().id, id});
    }
}

void EditorState::detach_template() {
    if (!is_idle() || !current().binding()) return;
    apply(command::DetachTemplate{current().id});
}

bool EditorState::insert_template_slide(std::string_view pack, const tmpl::Template& t) {
    if (!is_idle()) return false;
    // The store's names become entry names when the document is saved.
    if (!tmpl::is_safe_template_name(pack) || !tmpl::is_safe_template_name(t.id)) return false;
    if (!t.validate().empty()) return false;
    if (!deck.templates.get(pack, t.id)) deck.templates.insert(pack, t);

    model::Slide slide = model::Slide::empty(deck.size.w, deck.size.h);
    const model::SlideId slide_id = slide.id;
    const std::size_t at = current_slide + 1;
    apply(command::InsertSlide{std::move(slide), at});
    apply(command::ApplyTemplate{slide_id, std::string(pack), t.id, gallery::placeholder_slots(t), {}});
    current_slide = at;
    selection.clear();
    guides.clear();
    return true;
}

}  // namespace brivane::editor
