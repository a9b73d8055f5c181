#pragma once
// Imported text boxes that their file grows to fit their text (spAutoFit) grown
// as the editor grows its own, those it sets in the middle or at the bottom of
// their box placed there, with the editor's own text layout, and the highlights
// of imported texts fitted round their lines.

#include <span>

#include "brivane-core/src/model/deck.hpp"
#include "brivane-interop/src/pptx.hpp"
#include "brivane-render/src/scene/text_context.hpp"

namespace brivane::app::pptx_flows {

// Each of `growing` that grows made as tall as its laid-out text, never
// shorter, its top edge kept (editor::frame_fitting_text), and the element drawn
// under it taller by as much; one set in the middle or at the bottom of its box
// made exactly as tall, that edge kept; then its highlight made the box of its
// laid-out lines, turned with its frame. Places that do not name a text element
// of `deck` are passed over.
void grow_texts(model::Deck& deck, std::span<const interop::GrowingText> growing, render::TextContext& cx);

}  // namespace brivane::app::pptx_flows
