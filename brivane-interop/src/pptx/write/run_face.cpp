/*
 * Maps a weight to a typeface and bold flag by trying the family itself, then an installed named
 * face, then the nearest fallback. The warning reads the flag of the RunFace it is given.
 */
#include "brivane-interop/src/pptx/write/run_face.hpp"

#include <utility>

namespace brivane::interop::write {
namespace {

// As the inspector names the weights.
std::string_view weight_label(model::FontWeight weight) {
    switch (weight) {
        case model::FontWeight::Light: return "Light";
        case model::FontWeight::Regular: return "Regular";
        case model::FontWeight::Medium: return "Medium";
        case model::FontWeight::Semibold: return "Semibold";
        case model::FontWeight::Bold: return "Bold";
    }
    // Reached only by a value that is none of the enumerators.
    return "Regular";
}

}  // namespace

RunFace run_face(const model::TextElement& text, const TextFacts& facts) {
    using W = model::FontWeight;
    if (text.weight == W::Regular || text.weight == W::Bold) {
        return {.typeface = text.font_family, .bold = text.weight == W::Bold, .weight_kept = true};
    }
    // Only an exact match of family and weight counts. On a hit bold stays false, because the face
    // itself carries the weight: a Semibold face is not bold, while the Semibold fallback is.
    const auto named = facts.named_faces.find(std::pair(text.font_family, text.weight));
    if (named != facts.named_faces.end()) return {.typeface = named->second, .bold = false, .weight_kept = true};
    // 300 and 500 are nearer 400, 600 nearer 700.
    return {.typeface = text.font_family, .bold = text.weight == W::Semibold, .weight_kept = false};
}

std::string unkept_weight_message(const model::TextElement& text, const RunFace& face) {
    return "graisse " + std::string(weight_label(text.weight)) + " introuvable parmi les polices installées de \"" +
           text.font_family + "\", exportée en " + std::string(face.bold ? "Bold" : "Regular");
}

}  // namespace brivane::interop::write
