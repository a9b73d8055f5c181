// The families an imported deck names that the editor draws in its fallback
// are named, once each; installed ones and those with a face of the same
// metrics in their place are not.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-app/src/pptx/substituted_families.hpp"
#include "brivane-render/tests/support/installed_family.hpp"

namespace brivane::app::pptx_flows {
namespace {

model::Element text_in(std::string family) {
    return model::Element::make({0, 0, 400, 100, 0}, model::TextElement{.content = "Texte",
                                                                         .font_family = std::move(family),
                                                                         .font_size = 40,
                                                                         .weight = model::FontWeight::Regular,
                                                                         .color = {24, 27, 41, 255},
                                                                         .align = model::TextAlign::Left});
}

TEST(SubstitutedFamilies, FamiliesDrawnInTheFallbackAreNamedOnceEach) {
    const render::TextContext cx = render::TextContext::make();
    model::Deck deck = model::Deck::make("Polices");
    deck.slides[0].elements = {text_in("Brivane Famille Absente"), text_in("Inter"), text_in("inter"),
                               text_in("Calibri"), text_in("")};
    deck.slides.push_back(model::Slide::empty(1920, 1080));
    deck.slides[1].elements = {text_in("Brivane Famille Absente"), text_in("Brivane Autre Absente")};

    std::vector<interop::InteropWarning> expected = {
        {std::nullopt, "deck", "police \"Brivane Famille Absente\" absente, texte dessiné en Inter"},
        {std::nullopt, "deck", "police \"Brivane Autre Absente\" absente, texte dessiné en Inter"},
    };
    // Calibri is drawn in Carlito, of the same metrics, where tools/setup installed it.
    using render::test_support::installed;
    if (!installed("Calibri") && !installed("Carlito")) {
        expected.insert(expected.begin() + 1, {std::nullopt, "deck", "police \"Calibri\" absente, texte dessiné en Inter"});
    }
    EXPECT_EQ(substituted_families(deck, cx), expected);
}

}  // namespace
}  // namespace brivane::app::pptx_flows
