#include <algorithm>

#include "brivane-core/src/template/instantiate.hpp"
#include "brivane-editor/src/editor_state.hpp"

namespace brivane::editor {

std::optional<std::string> EditorState::linked_key(const model::ElementId& element) const {
    const model::Slide& slide = current();
    const tmpl::TemplateBinding* binding = slide.binding();
    if (!binding) return std::nullopt;
    auto t = deck.templates.get(binding->pack, binding->id);
    if (!t) return std::nullopt;
    auto index = index_on_current(element);
    if (!index) return std::nullopt;
    const std::optional<std::string>& key = slide.elements[*index].template_key;
    if (!key) return std::nullopt;
    // Only what the template makes now counts: a key left over from a longer list,
    // or written by hand, belongs to a free element.
    auto generated = tmpl::instantiate(*t, binding->slots, deck.theme, slide.size);
    if (!generated) return std::nullopt;
    if (std::ranges::find(*generated, key, &model::Element::template_key) == generated->end()) return std::nullopt;
    return key;
}

}  // namespace brivane::editor
