#pragma once
// Fixed identifiers, a small deck, printing helpers and whole-history replays
// shared by the command and history tests.

#include <cstdint>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "brivane-core/src/command/command.hpp"
#include "brivane-core/src/history.hpp"
#include "brivane-core/src/json/json_writer.hpp"
#include "brivane-core/src/model/deck.hpp"

namespace brivane::command {

// Failures show which command a check was about.
inline void PrintTo(const Command& command, std::ostream* out) {
    *out << "command with tag " << command.index();
}

}  // namespace brivane::command

namespace brivane::test {

// Identifiers whose low bits are a letter, so that a list of them reads as a word.
constexpr model::SlideId slide_id(char letter) {
    return {model::Ulid{0x0190000000000000ull, std::uint64_t(letter)}};
}
constexpr model::ElementId element_id(char letter) {
    return {model::Ulid{0x0191000000000000ull, std::uint64_t(letter)}};
}

inline std::string deck_json(const model::Deck& deck) { return json::to_indented(deck); }

// The deck's JSON with the ids of template-generated elements zeroed: regeneration
// gives a generated element that comes back (a list grown again, a deletion taken
// back) a fresh id.
inline std::string deck_json_masked(model::Deck deck) {
    for (model::Slide& slide : deck.slides) {
        for (model::Element& element : slide.elements) {
            if (element.template_key) element.id = {};
        }
    }
    return deck_json(deck);
}

// Undoes until nothing is left; every undo must succeed. The number of steps undone.
inline int undo_all(history::History& history, model::Deck& deck) {
    for (int undone = 0;; ++undone) {
        auto undo = history.undo(deck);
        EXPECT_TRUE(undo.has_value()) << "undo " << undone;
        if (!undo || !*undo) return undone;
    }
}

// Redoes `steps` steps; every redo must succeed.
inline void redo_steps(history::History& history, model::Deck& deck, int steps) {
    for (int i = 0; i < steps; ++i) {
        auto redo = history.redo(deck);
        ASSERT_TRUE(redo.has_value() && *redo) << "redo " << i;
    }
}

inline model::Element text_element(model::ElementId id, model::Transform frame) {
    model::Element element{
        .id = id, .transform = frame, .opacity = 1.0f, .locked = false, .template_key = {}, .kind = {}};
    element.kind = model::KnownElementKind{model::TextElement{.content = "Titre",
                                                              .font_family = "Inter",
                                                              .font_size = 48,
                                                              .weight = model::FontWeight::Bold,
                                                              .color = {24, 27, 41, 255},
                                                              .align = model::TextAlign::Left}};
    return element;
}

// Slide 'A' holds a text 'a' below a shape 'b'; slide 'B' holds an image 'c' and has
// notes. Every frame is in whole units so that moves come back exactly.
inline model::Deck fixture_deck() {
    model::Deck deck = model::Deck::make("Bilan");
    deck.id = model::Ulid{0x018F000000000000ull, 1};
    deck.slides[0].id = slide_id('A');
    model::Slide second = model::Slide::empty(1920, 1080);
    second.id = slide_id('B');
    second.background.color = {20, 30, 40, 255};
    second.notes = "Parler lentement";
    deck.slides.push_back(second);

    deck.slides[0].elements.push_back(text_element(element_id('a'), {100, 100, 400, 200, 0}));
    model::Element shape = text_element(element_id('b'), {600, 300, 200, 200, 45});
    shape.opacity = 0.5f;
    shape.locked = true;
    shape.template_key = "forme";
    shape.kind = model::KnownElementKind{model::ShapeElement{.shape = model::ShapeKind::from_tag("star"),
                                                             .fill = Color{15, 98, 254, 255},
                                                             .stroke = {},
                                                             .corner_radius = 0}};
    deck.slides[0].elements.push_back(shape);
    model::Element image = text_element(element_id('c'), {0, 0, 960, 540, 0});
    image.kind = model::KnownElementKind{model::ImageElement{.asset = "assets/photo.png"}};
    deck.slides[1].elements.push_back(image);
    return deck;
}

}  // namespace brivane::test
