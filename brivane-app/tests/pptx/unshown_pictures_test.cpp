// The pictures of an imported deck that painting cannot draw are named, one
// warning for each element showing one, on its slide.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-app/src/pptx/unshown_pictures.hpp"

namespace brivane::app::pptx_flows {
namespace {

// The element only holds the path of its asset; whether it can be drawn depends on what the test
// puts in RenderAssets.
model::Element picture(std::string asset) {
    return model::Element::make({0, 0, 400, 300, 0}, model::ImageElement{std::move(asset)});
}

TEST(UnshownPictures, EachElementWhosePictureWasNotDecodedIsNamedOnItsSlide) {
    render::RenderAssets images;
    // One pixel of four RGBA bytes is enough to count as decoded. Nothing is inserted for
    // abimee.png, which makes it the missing picture.
    ASSERT_TRUE(images.insert_rgba("assets/media/lu.png", 1, 1, {10, 20, 30, 255}));
    model::Deck deck = model::Deck::make("Images");
    deck.slides[0].elements = {picture("assets/media/lu.png"), picture("assets/media/abimee.png")};
    deck.slides.push_back(model::Slide::empty(1920, 1080));
    // The second slide stays empty, so that index 2 has to be reported as slide 3 and not as the
    // second slide with elements.
    deck.slides.push_back(model::Slide::empty(1920, 1080));
    // A shape shows no picture and must give no warning.
    deck.slides[2].elements = {model::Element::make({0, 0, 10, 10, 0}, model::ShapeElement{}),
                               picture("assets/media/abimee.png"), picture("assets/media/lu.png")};

    // The same missing asset is named once for each element, not once for the deck, and by its
    // file name without the folders.
    const std::vector<interop::InteropWarning> expected = {
        {1, "abimee.png", "image illisible, non affichée"},
        {3, "abimee.png", "image illisible, non affichée"},
    };
    EXPECT_EQ(unshown_pictures(deck, images), expected);
    EXPECT_EQ(unshown_pictures(model::Deck::make("Vide"), images), std::vector<interop::InteropWarning>{});
}

}  // namespace
}  // namespace brivane::app::pptx_flows
