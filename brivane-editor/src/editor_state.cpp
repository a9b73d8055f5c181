#include "brivane-editor/src/editor_state.hpp"

#include <algorithm>
#include <utility>

#include "brivane-core/src/stop.hpp"

namespace brivane::editor {

const model::Slide& EditorState::current() const {
    if (current_slide >= deck.slides.size()) stop("the current slide index is beyond the deck's slides");
    return deck.slides[current_slide];
}

model::Slide& EditorState::current() { return const_cast<model::Slide&>(std::as_const(*this).current()); }

std::optional<std::size_t> EditorState::index_on_current(const model::ElementId& element) const {
    const std::vector<model::Element>& elements = current().elements;
    auto found = std::ranges::find(elements, element, &model::Element::id);
    if (found == elements.end()) return std::nullopt;
    return std::size_t(found - elements.begin());
}

void EditorState::replace_document(model::Deck new_deck, bundle::AssetStore new_assets,
                                   std::optional<std::filesystem::path> new_path) {
    // Every operation works on a current slide; readers never give a deck without
    // one, but whatever hands one over must not stop the program later.
    if (new_deck.slides.empty()) new_deck.slides.push_back(model::Slide::empty(new_deck.size.w, new_deck.size.h));
    deck = std::move(new_deck);
    history = {};
    text_edit.reset();
    drag = {};
    selection.clear();
    guides.clear();
    path = std::move(new_path);
    assets = std::move(new_assets);
    current_slide = 0;
    // Every cached thumbnail is checked again.
    ++revision;
    text_drag = false;
    slide_list_focus = false;
}

}  // namespace brivane::editor
