// Commands on the slides of a deck and on the deck's title. Each finds the slide
// it names first and changes nothing when that fails.

#include <utility>

#include "brivane-core/src/command/apply_each.hpp"
#include "brivane-core/src/command/lookup.hpp"
#include "brivane-core/src/command/positions.hpp"
#include "brivane-core/src/try.hpp"

namespace brivane::command {

// Applies commands on whole slides, on a slide's background and notes, and on the deck's title,
// each returning an inverse that carries the replaced value, the old position or the new slide's
// id. Insertion and the title change look nothing up and have no failure path; the others return
// the lookup's error before writing.
Applied apply_one(const SetBackground& command, model::Deck& deck) {
    auto slide = BRIVANE_TRY(find_slide(deck, command.slide));
    Color previous = std::exchange(deck.slides[slide].background.color, command.color);
    return SetBackground{command.slide, previous};
}

Applied apply_one(const InsertSlide& command, model::Deck& deck) {
    insert_clamped(deck.slides, command.slide, command.index);
    return RemoveSlide{command.slide.id};
}

Applied apply_one(const RemoveSlide& command, model::Deck& deck) {
    auto slide = BRIVANE_TRY(find_slide(deck, command.slide));
    return InsertSlide{take_at(deck.slides, slide), slide};
}

Applied apply_one(const MoveSlide& command, model::Deck& deck) {
    auto slide = BRIVANE_TRY(find_slide(deck, command.slide));
    // The index counts positions after removal: moving the slide at 0 of three to 2 puts it last,
    // and the inverse moves it back to 0.
    move_clamped(deck.slides, slide, command.index);
    return MoveSlide{command.slide, slide};
}

Applied apply_one(const SetNotes& command, model::Deck& deck) {
    auto slide = BRIVANE_TRY(find_slide(deck, command.slide));
    // The optional keeps a slide without notes distinct from one with empty notes, so undoing
    // brings back the right one.
    std::optional<std::string> previous = std::exchange(deck.slides[slide].notes, command.notes);
    return SetNotes{command.slide, std::move(previous)};
}

Applied apply_one(const SetTitle& command, model::Deck& deck) {
    std::string previous = std::exchange(deck.title, command.title);
    return SetTitle{std::move(previous)};
}

}  // namespace brivane::command
