#pragma once
// Slides whose text painting does not lay out in full.

#include "brivane-core/src/model/deck.hpp"

namespace brivane::app::document {

// One diagnostic line for each slide whose text elements hold together more
// bytes than painting lays out on one slide (render::TextBudget), so that a
// text cut short on screen and in exports is explained: "slide 3 : 31457280
// octets de texte, seuls les 131072 premiers sont mis en page".
void report_long_texts(const model::Deck& deck);

}  // namespace brivane::app::document
