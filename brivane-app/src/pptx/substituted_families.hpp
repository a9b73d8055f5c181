#pragma once
// The families of an imported deck that the editor draws in its fallback.

#include <vector>

#include "brivane-core/src/model/deck.hpp"
#include "brivane-interop/src/report.hpp"
#include "brivane-render/src/scene/text_context.hpp"

namespace brivane::app::pptx_flows {

// One warning for each family the deck's texts name, in the order they first
// appear, that `cx` draws in its fallback family: neither installed, nor
// carried by the document, nor replaced by a face of the same metrics (context
// "deck", no slide): "police \"Georgia\" absente, texte dessiné en Inter".
std::vector<interop::InteropWarning> substituted_families(const model::Deck& deck, const render::TextContext& cx);

}  // namespace brivane::app::pptx_flows
