/*
 * Rewrites the texts of a deck in place, replacing a family name that stands for one face by that
 * face's family and weight. Each distinct name is resolved once through the text context, which
 * stays borrowed for the whole walk, and the answer serves every later text of that name.
 */
#include "brivane-app/src/pptx/face_weights.hpp"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "brivane-render/src/scene/text_context.hpp"
#include "brivane-render/src/scene/text_layout.hpp"

namespace brivane::app::pptx_flows {
namespace {

struct FaceWeight {
    std::string family;
    model::FontWeight weight;
};

// The document weight of a numeric one, when it is one of the five.
std::optional<model::FontWeight> document_weight(int number) {
    using W = model::FontWeight;
    // Only an exact match counts: nothing is rounded to the nearest weight, so a face of another
    // weight leaves its texts as they are.
    for (const W weight : std::array{W::Light, W::Regular, W::Medium, W::Semibold, W::Bold}) {
        if (render::font_weight_number(weight) == number) return weight;
    }
    return std::nullopt;
}

std::optional<FaceWeight> face_weight(const render::TextContext& cx, const std::string& name) {
    const std::optional<render::FamilyWeight> face = cx.family_of_named_face(name);
    if (!face) return std::nullopt;
    const std::optional<model::FontWeight> weight = document_weight(face->weight);
    if (!weight) return std::nullopt;
    return FaceWeight{face->family, *weight};
}

}  // namespace

void read_face_weights(model::Deck& deck) {
    const render::TextContextCell::Borrow cx = render::TEXT_CX.borrow();
    // A deck names few families, each asked about once.
    std::map<std::string, std::optional<FaceWeight>> faces;
    for (model::Slide& slide : deck.slides) {
        for (model::Element& element : slide.elements) {
            auto* known = std::get_if<model::KnownElementKind>(&element.kind);
            auto* text = known ? std::get_if<model::TextElement>(known) : nullptr;
            if (text == nullptr) continue;
            // The map keeps its own copy of the name, so overwriting `font_family` below does not
            // disturb it. A name without an answer is stored as empty and not looked up again.
            auto [found, added] = faces.try_emplace(text->font_family);
            if (added) found->second = face_weight(*cx, text->font_family);
            if (!found->second) continue;
            text->font_family = found->second->family;
            // The family changes even where the weight does not: a bold "Inter Semi Bold" becomes
            // "Inter", still bold.
            if (text->weight != model::FontWeight::Bold) text->weight = found->second->weight;
        }
    }
}

}  // namespace brivane::app::pptx_flows
