#pragma once
// Weights that come back from a PowerPoint file as family names.

#include "brivane-core/src/model/deck.hpp"

namespace brivane::app::pptx_flows {

// Gives every text whose family is the legacy name of one weight of an
// installed family ("Inter Semi Bold", "IBM Plex Mono Medm": what the export
// writes for light, medium and semibold, and what other programs write for
// them) that family and weight ("Inter", semibold); a bold text keeps its
// weight. A name that is a family of its own, or unknown, stays as it is. Asks
// the calling thread's text context (render::TEXT_CX).
void read_face_weights(model::Deck& deck);

}  // namespace brivane::app::pptx_flows
