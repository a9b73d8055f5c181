// What the editor's fonts and layout tell the PowerPoint export about a deck's texts.

#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "brivane-app/src/pptx/text_facts.hpp"
#include "brivane-render/src/scene/paint_text.hpp"
#include "brivane-render/src/scene/text_context.hpp"

namespace brivane::app::pptx_flows {
namespace {

// The content has two lines of different lengths, so that the width of the text is that of its
// widest line. The frame is left to the caller because its width, the third number, decides
// whether the text wraps.
model::Element facts_text(std::string family, model::FontWeight weight, model::Transform frame) {
    return model::Element::make(frame, model::TextElement{.content = "Deux lignes\nde largeurs inégales",
                                                          .font_family = std::move(family),
                                                          .font_size = 40,
                                                          .weight = weight,
                                                          .color = {24, 27, 41, 255},
                                                          .align = model::TextAlign::Center});
}

TEST(TextFacts, NamedFacesOfTheWeightsBetweenRegularAndBoldAndWidthsOfUnwrappedTexts) {
    using W = model::FontWeight;
    model::Deck deck = model::Deck::make("Faits");
    // The first three vary only the weight: Regular and Bold get no named face. The fourth has a
    // weight that would get one, but a family that is not there. The last two, with widths 0 and
    // -50, are the unwrapped ones; the rotation of 30 must not change the measured width.
    deck.slides[0].elements = {
        facts_text("Inter", W::Semibold, {0, 0, 600, 100, 0}),
        facts_text("Inter", W::Regular, {0, 100, 600, 100, 0}),
        facts_text("Inter", W::Bold, {0, 200, 600, 100, 0}),
        facts_text("Brivane No Such Family", W::Medium, {0, 300, 600, 100, 0}),
        facts_text("Inter", W::Medium, {0, 400, 0, 100, 0}),
        facts_text("Inter", W::Light, {0, 500, -50, 100, 30}),
    };
    deck.slides.push_back(model::Slide::empty(1920, 1080));
    // The same family and weight as on the first slide: the map still holds one entry for the
    // pair.
    deck.slides[1].elements = {facts_text("Inter", W::Semibold, {0, 0, 600, 100, 0})};
    // An image whose frame is also 0 wide: it must add no width, as the count of two below checks.
    deck.slides[1].elements.push_back(model::Element::make({0, 0, 0, 0, 0}, model::ImageElement{"assets/a.png"}));

    const interop::TextFacts facts = text_facts(deck);

    EXPECT_EQ(facts.named_faces, (std::map<std::pair<std::string, W>, std::string>{
                                     {{"Inter", W::Light}, "Inter Light"},
                                     {{"Inter", W::Medium}, "Inter Medium"},
                                     {{"Inter", W::Semibold}, "Inter Semi Bold"}}));
    ASSERT_EQ(facts.unwrapped_widths.size(), 2u);
    const render::TextContextCell::Borrow cx = render::TEXT_CX.borrow();
    // Indices of the two elements of the first slide whose frame width is not positive.
    for (const std::size_t i : {4, 5}) {
        const model::Element& element = deck.slides[0].elements[i];
        const auto& text = std::get<model::TextElement>(std::get<model::KnownElementKind>(element.kind));
        // The expected width is laid out here rather than written as a number, since it depends on
        // the fonts in use.
        const double widest = render::layout_text_element(*cx, text, element.transform).width;
        // Keeps the equality below from passing on an empty layout, where both sides could be 0.
        EXPECT_GT(widest, 100);
        // Exact equality of doubles: the reported width has to be the layout's own, without
        // rounding.
        EXPECT_EQ(facts.unwrapped_widths.at(element.id), widest);
    }
}

}  // namespace
}  // namespace brivane::app::pptx_flows
