#pragma once
// What one document may hold, whoever makes it. The PowerPoint import and the
// test deck make nothing past these limits, and a bundle opens whatever a save
// writes within them (bundle.hpp): what the program takes in, it can save and
// read again.
//
// deck.json's own bounds decide: its text, and the value its reading builds
// (json::parse counts it before building it), so that opening a document takes
// at most about 1 GiB beside its assets. What a slide or an element adds to
// them is its JsonCost; the counts below bound the work of building a document
// before its cost is known.

#include <cstdint>

#include "brivane-core/src/model/deck.hpp"

namespace brivane::model {

struct DocumentLimits {
    std::uint64_t max_slides = 100'000;
    std::uint64_t max_elements = 1'000'000;
    // The cells of every chart: a number counts one, each series more (what its
    // fields take in deck.json's value, in numbers).
    std::uint64_t max_chart_cells = 5'000'000;
    // Texts, notes and the names in charts.
    std::uint64_t max_text_bytes = std::uint64_t(256) << 20;
    // deck.json's text and the value it takes once read: a stress deck of
    // about 50 000 slides, or 200 000 shapes.
    std::uint64_t max_json_bytes = std::uint64_t(320) << 20;
    std::uint64_t max_json_value_bytes = std::uint64_t(704) << 20;
};

// What a part of a document adds to deck.json: its text as the save indents it
// in place (at most), and what its value takes once read (json::item_memory).
struct JsonCost {
    std::uint64_t text_bytes = 0;
    std::uint64_t value_bytes = 0;

    JsonCost& operator+=(const JsonCost& other);
    JsonCost operator*(std::uint64_t count) const;
    // Whether a deck.json of this cost is within `limits`.
    bool fits(const DocumentLimits& limits) const;
};

// One of a slide's elements.
JsonCost json_cost(const Element& element);
// One of a deck's slides, without its elements.
JsonCost json_cost_without_elements(const Slide& slide);
// deck.json without its slides: the deck's title, theme and other fields.
JsonCost json_cost_without_slides(const Deck& deck);

}  // namespace brivane::model
