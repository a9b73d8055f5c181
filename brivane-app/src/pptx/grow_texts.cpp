#include "brivane-app/src/pptx/grow_texts.hpp"

#include <optional>
#include <vector>

#include "brivane-editor/src/text_reach.hpp"

namespace brivane::app::pptx_flows {

void grow_texts(model::Deck& deck, std::span<const interop::GrowingText> growing, render::TextContext& cx) {
    for (const interop::GrowingText& text : growing) {
        if (text.slide >= deck.slides.size()) continue;
        std::vector<model::Element>& elements = deck.slides[text.slide].elements;
        if (text.text >= elements.size()) continue;
        model::Element& element = elements[text.text];
        const std::optional<model::Transform> fitted = editor::frame_fitting_text(cx, element);
        if (!fitted) continue;
        const double grown = fitted->h - element.transform.h;
        element.transform = *fitted;
        if (text.shape && *text.shape < elements.size()) {
            model::Transform& shape = elements[*text.shape].transform;
            shape = editor::taller_to(shape, shape.h + grown);
        }
    }
}

}  // namespace brivane::app::pptx_flows
