/*
 * Makes one pass over each slide's elements and gathers two separate facts about the texts:
 * installed faces keyed by family and weight, and line widths keyed by element id. One borrow of
 * the text context is held for the whole pass and serves both.
 */
#include "brivane-app/src/pptx/text_facts.hpp"

#include <set>
#include <string>
#include <utility>

#include "brivane-editor/src/kind_field.hpp"
#include "brivane-render/src/scene/paint_text.hpp"
#include "brivane-render/src/scene/text_context.hpp"
#include "brivane-render/src/scene/text_layout.hpp"

namespace brivane::app::pptx_flows {
namespace {

// The weights between regular and bold, which the format's bold flag cannot say.
bool needs_named_face(model::FontWeight weight) {
    return weight == model::FontWeight::Light || weight == model::FontWeight::Medium ||
           weight == model::FontWeight::Semibold;
}

}  // namespace

interop::TextFacts text_facts(const model::Deck& deck) {
    interop::TextFacts facts;
    const render::TextContextCell::Borrow cx = render::TEXT_CX.borrow();
    std::set<std::pair<std::string, model::FontWeight>> asked;
    for (const model::Slide& slide : deck.slides) {
        for (const model::Element& element : slide.elements) {
            const auto* text = editor::kind_data<model::TextElement>(element);
            if (text == nullptr) continue;
            std::pair face_key(text->font_family, text->weight);
            // The weight is tested first, so regular and bold pairs never enter the set. A family
            // without a face at that weight is also asked for only once.
            if (needs_named_face(text->weight) && asked.insert(face_key).second) {
                if (auto face = cx->named_face(text->font_family, render::font_weight_number(text->weight))) {
                    facts.named_faces.emplace(std::move(face_key), std::move(*face));
                }
            }
            // Written as a negation so that a NaN width also counts as unwrapped.
            if (!(element.transform.w > 0)) {
                const render::TextLayout layout = render::layout_text_element(*cx, *text, element.transform);
                facts.unwrapped_widths.emplace(element.id, layout.width);
            }
        }
    }
    return facts;
}

}  // namespace brivane::app::pptx_flows
