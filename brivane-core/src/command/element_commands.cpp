// Commands on the elements of a slide. Each finds what it names first and changes
// nothing when that fails.

#include <utility>

#include "brivane-core/src/command/apply_each.hpp"
#include "brivane-core/src/command/lookup.hpp"
#include "brivane-core/src/command/positions.hpp"
#include "brivane-core/src/try.hpp"

namespace brivane::command {

// Applies each element command to the deck in place and returns the command that undoes it, built
// from what the change replaced. Insertion needs only the slide to exist, while the others look up
// the slide and then the element on it. A failed lookup returns its error before the first write.
// An insertion without an index appends, and its inverse removes by id.
Applied apply_one(const InsertElement& command, model::Deck& deck) {
    auto slide = BRIVANE_TRY(find_slide(deck, command.slide));
    auto& elements = deck.slides[slide].elements;
    insert_clamped(elements, command.element, command.index.value_or(elements.size()));
    return RemoveElement{command.slide, command.element.id};
}

Applied apply_one(const RemoveElement& command, model::Deck& deck) {
    auto found = BRIVANE_TRY(find_element(deck, command.slide, command.element));
    // The element is moved out whole together with its old position: taking B from [A, B, C]
    // yields an insertion of B at 1.
    return InsertElement{command.slide, take_at(found.slide.elements, found.index), found.index};
}

Applied apply_one(const MoveElement& command, model::Deck& deck) {
    auto found = BRIVANE_TRY(find_element(deck, command.slide, command.element));
    model::Transform& transform = found.element().transform;
    transform.x += command.dx;
    transform.y += command.dy;
    return MoveElement{command.slide, command.element, -command.dx, -command.dy};
}

Applied apply_one(const SetTransform& command, model::Deck& deck) {
    auto found = BRIVANE_TRY(find_element(deck, command.slide, command.element));
    model::Transform previous = std::exchange(found.element().transform, command.transform);
    return SetTransform{command.slide, command.element, previous};
}

Applied apply_one(const SetElementKind& command, model::Deck& deck) {
    auto found = BRIVANE_TRY(find_element(deck, command.slide, command.element));
    model::ElementKind previous = std::exchange(found.element().kind, command.kind);
    return SetElementKind{command.slide, command.element, std::move(previous)};
}

Applied apply_one(const ReorderElement& command, model::Deck& deck) {
    auto found = BRIVANE_TRY(find_element(deck, command.slide, command.element));
    // The target counts positions after the element is taken out: moving A in [A, B, C] to 1 gives
    // [B, A, C], and to 9 gives [B, C, A]. In both cases found.index still holds 0, which the
    // inverse uses.
    move_clamped(found.slide.elements, found.index, command.index);
    return ReorderElement{command.slide, command.element, found.index};
}

Applied apply_one(const SetOpacity& command, model::Deck& deck) {
    auto found = BRIVANE_TRY(find_element(deck, command.slide, command.element));
    float previous = std::exchange(found.element().opacity, command.opacity);
    return SetOpacity{command.slide, command.element, previous};
}

}  // namespace brivane::command
