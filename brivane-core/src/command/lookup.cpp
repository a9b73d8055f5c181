/*
 * Turns the ids in commands into list positions by a linear search, and a miss into an error that
 * carries the missing id. The deck-wide lookup chains the two single-list ones and stops at the
 * first miss.
 */
#include "brivane-core/src/command/lookup.hpp"

#include <algorithm>

#include "brivane-core/src/try.hpp"

namespace brivane::command {
namespace {

// The position of the first item whose id is `id`.
template <class Items, class Id>
std::optional<std::size_t> position_of(const Items& items, const Id& id) {
    auto found = std::ranges::find(items, id, [](const auto& item) { return item.id; });
    if (found == items.end()) return std::nullopt;
    return std::size_t(found - items.begin());
}

}  // namespace

std::expected<std::size_t, CommandError> find_slide(const model::Deck& deck, const model::SlideId& id) {
    auto index = position_of(deck.slides, id);
    if (!index) return std::unexpected(SlideNotFound{id});
    return *index;
}

std::expected<std::size_t, CommandError> find_element(const model::Slide& slide, const model::ElementId& id) {
    auto index = position_of(slide.elements, id);
    if (!index) return std::unexpected(ElementNotFound{id});
    return *index;
}

std::expected<ElementAt, CommandError> find_element(model::Deck& deck, const model::SlideId& slide,
                                                    const model::ElementId& element) {
    auto slide_index = BRIVANE_TRY(find_slide(deck, slide));
    model::Slide& found = deck.slides[slide_index];
    auto element_index = BRIVANE_TRY(find_element(found, element));
    // The result refers to the slide inside the deck and holds a bare index into its elements, so
    // inserting, removing or reordering in either list can leave it pointing at something else.
    return ElementAt{found, element_index};
}

}  // namespace brivane::command
