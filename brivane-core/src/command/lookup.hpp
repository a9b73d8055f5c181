#pragma once
// Finding what a command names: the first match in list order, the slide before
// the element within it.

#include <cstddef>
#include <expected>
#include <optional>

#include "brivane-core/src/command/command.hpp"

namespace brivane::command {

// The position of the first slide with that id, or SlideNotFound.
std::expected<std::size_t, CommandError> find_slide(const model::Deck& deck, const model::SlideId& id);

// The position of the first element of `slide` with that id, or ElementNotFound.
std::expected<std::size_t, CommandError> find_element(const model::Slide& slide, const model::ElementId& id);

// An element found within a slide found in a deck.
struct ElementAt {
    model::Slide& slide;
    std::size_t index;

    model::Element& element() const { return slide.elements[index]; }
};

// The slide, then the element on it: SlideNotFound wins when both are missing.
std::expected<ElementAt, CommandError> find_element(model::Deck& deck, const model::SlideId& slide,
                                                    const model::ElementId& element);

}  // namespace brivane::command
