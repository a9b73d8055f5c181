#pragma once
// What the editor's fonts and text layout know of a deck's texts, for its
// PowerPoint export.

#include "brivane-core/src/model/deck.hpp"
#include "brivane-interop/src/pptx.hpp"

namespace brivane::app::pptx_flows {

// For the text elements of every slide: the named face of each family at each
// light, medium or semibold weight it is used with, when one is installed
// (render::TextContext::named_face); and for each text the editor lays out
// without wrapping (its width not above 0), the width of its widest line as the
// slide lays it out. Asks the calling thread's text context (render::TEXT_CX),
// where the document's fonts are registered.
interop::TextFacts text_facts(const model::Deck& deck);

}  // namespace brivane::app::pptx_flows
