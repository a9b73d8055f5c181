// Slides with more text or pictures than painting draws say so once, when loaded.

#include <string>

#include <gtest/gtest.h>

#include "brivane-app/src/diagnostics.hpp"
#include "brivane-app/src/document/paint_limits.hpp"
#include "brivane-render/src/scene/paint_text.hpp"
#include "brivane-render/src/scene/picture_budget.hpp"

namespace brivane::app::document {
namespace {

// Each 'a' is one byte in UTF-8, so the content's length is exactly the byte count asked for.
model::Element text_of_bytes(std::size_t bytes) {
    model::TextElement text;
    text.content = std::string(bytes, 'a');
    text.font_family = "Inter";
    text.font_size = 12;
    return model::Element::make({0, 0, 100, 100, 0}, std::move(text));
}

TEST(ReportPaintLimits, NamesEachSlideWhoseTextsTogetherPassWhatIsLaidOut) {
    constexpr std::size_t laid_out = render::TextBudget::max_slide_text_bytes;
    model::Deck deck = model::Deck::make("Textes");
    deck.slides[0].elements.push_back(text_of_bytes(laid_out));  // exactly what is laid out
    model::Slide two_halves = model::Slide::empty(1920, 1080);
    // Each text fits alone; only their sum passes the limit, so the count must run over the whole
    // slide. With an even limit of 1000, 500 + 501 gives 1001, the limit plus one that the message
    // names.
    two_halves.elements.push_back(text_of_bytes(laid_out / 2));
    two_halves.elements.push_back(text_of_bytes(laid_out / 2 + 1));
    deck.slides.push_back(std::move(two_halves));

    ScopedDiagnosticCapture capture;
    report_paint_limits(deck, render::RenderAssets{});
    // Messages number slides from 1, so slides[1] is "slide 2". The first slide, exactly at the
    // limit, gives no line.
    EXPECT_EQ(capture.text(), "slide 2 : " + std::to_string(laid_out + 1) + " octets de texte, seuls les " +
                                  std::to_string(laid_out) + " premiers sont mis en page\n");
}

TEST(ReportPaintLimits, NamesEachSlideWithPicturesPastItsBudgetThatCouldShow) {
    constexpr std::size_t affordable = render::PictureBudget::max_draws;
    const model::Element small = model::Element::make({10, 10, 4, 4, 0}, model::ImageElement{"assets/a.png"});
    // It spans x from -10 to -6, wholly left of the slide.
    const model::Element outside = model::Element::make({-10, 0, 4, 4, 0}, model::ImageElement{"assets/a.png"});
    model::Deck deck = model::Deck::make("Images");
    deck.slides[0].elements.assign(affordable, small);
    deck.slides[0].elements.push_back(outside);  // never shows: not counted as left out
    model::Slide crowded = model::Slide::empty(1920, 1080);
    // Two more than can be drawn: the message gives the slide's full count, then the 2 left out.
    crowded.elements.assign(affordable + 2, small);
    deck.slides.push_back(std::move(crowded));

    ScopedDiagnosticCapture capture;
    // The asset table is empty, yet the pictures count: the report goes by the slide's elements,
    // not by what was loaded.
    report_paint_limits(deck, render::RenderAssets{});
    EXPECT_EQ(capture.text(), "slide 2 : " + std::to_string(affordable + 2) + " images, 2 sous les " +
                                  std::to_string(affordable) + " du dessus ne sont pas peintes\n");
}

}  // namespace
}  // namespace brivane::app::document
