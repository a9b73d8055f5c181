/*
 * Detects a substituted family by comparing what the text context draws for its name with what it
 * draws for "sans-serif". The deck is only read, and a set of the names already met keeps the
 * warnings to one per name.
 */
#include "brivane-app/src/pptx/substituted_families.hpp"

#include <set>
#include <string>
#include <variant>

#include "brivane-core/src/text/ascii_case.hpp"

namespace brivane::app::pptx_flows {

std::vector<interop::InteropWarning> substituted_families(const model::Deck& deck, const render::TextContext& cx) {
    // Family names match whatever their letter case.
    const auto same = [](std::string_view a, std::string_view b) { return text::ascii_lower(a) == text::ascii_lower(b); };
    const std::string fallback = cx.drawn_family("sans-serif");
    std::vector<interop::InteropWarning> out;
    std::set<std::string> asked;
    for (const model::Slide& slide : deck.slides) {
        for (const model::Element& element : slide.elements) {
            const auto* known = std::get_if<model::KnownElementKind>(&element.kind);
            const auto* typed = known ? std::get_if<model::TextElement>(known) : nullptr;
            // The insertion stands last so that only named families of texts enter the set. It
            // compares exact spellings, so "Georgia" and "georgia" are asked about separately.
            if (typed == nullptr || typed->font_family.empty() || !asked.insert(typed->font_family).second) continue;
            const std::string& family = typed->font_family;
            // With "Inter" as the fallback, "INTER" is passed over as the fallback itself, and a
            // name drawn in some third family is passed over too.
            if (same(family, fallback) || !same(cx.drawn_family(family), fallback)) continue;
            out.push_back({std::nullopt, "deck", "police \"" + family + "\" absente, texte dessiné en " + fallback});
        }
    }
    return out;
}

}  // namespace brivane::app::pptx_flows
