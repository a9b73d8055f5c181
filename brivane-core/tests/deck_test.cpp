/*
 * Pins the in-memory behaviour of the deck model, without JSON: the defaults `Deck::make` fills
 * in, fresh identifiers, the mapping of shape tags and the value semantics of elements. The
 * defaults are spelled out as literals, so changing one in the model must be repeated here.
 */
#include "brivane-core/src/model/deck.hpp"

#include <gtest/gtest.h>

namespace brivane::model {
namespace {

TEST(DeckMake, FixesEveryDefault) {
    Deck deck = Deck::make("Sans titre");
    EXPECT_EQ(deck.format_version, "0.5.0");
    EXPECT_EQ(deck.title, "Sans titre");
    EXPECT_EQ(deck.language, "fr");
    EXPECT_EQ(deck.size, (Size{1920, 1080}));

    const Theme& theme = deck.theme;
    EXPECT_EQ(theme.id, "default");
    EXPECT_EQ(theme.name, "Default");
    EXPECT_EQ(theme.colors.background, (Color{245, 242, 234, 255}));
    EXPECT_EQ(theme.colors.surface, (Color{255, 255, 255, 255}));
    EXPECT_EQ(theme.colors.text, (Color{24, 27, 41, 255}));
    EXPECT_EQ(theme.colors.accent, (Color{15, 98, 254, 255}));
    EXPECT_EQ(theme.fonts.display, "Inter");
    EXPECT_EQ(theme.fonts.body, "Inter");
    EXPECT_EQ(theme.fonts.mono, "IBM Plex Mono");

    // Stops the test here when the count is wrong, since the next line indexes the vector.
    ASSERT_EQ(deck.slides.size(), 1u);
    const Slide& slide = deck.slides[0];
    EXPECT_EQ(slide.size, (Size{1920, 1080}));
    EXPECT_EQ(slide.background.color, (Color{245, 242, 234, 255}));
    EXPECT_TRUE(slide.elements.empty());
    EXPECT_FALSE(slide.notes.has_value());
}

TEST(DeckMake, EveryCallMakesNewIdentifiers) {
    Deck a = Deck::make("a");
    Deck b = Deck::make("b");
    EXPECT_NE(a.id, b.id);
    EXPECT_NE(a.slides[0].id, b.slides[0].id);
    EXPECT_NE(Slide::empty(1, 1).id, Slide::empty(1, 1).id);
}

TEST(ShapeKindFromTag, IsExactAndCaseSensitive) {
    EXPECT_EQ(ShapeKind::from_tag("star").tag, ShapeKind::Star);
    EXPECT_EQ(ShapeKind::from_tag("rectangle").tag, ShapeKind::Rectangle);
    // A tag without an exact match keeps its text in `other`, and `tag_text()` returns it, so it
    // survives a round trip. Difference in case is enough, and the empty tag counts as unknown
    // too.
    for (const char* tag : {"Star", "circle", ""}) {
        ShapeKind kind = ShapeKind::from_tag(tag);
        EXPECT_EQ(kind.tag, ShapeKind::Other) << tag;
        EXPECT_EQ(kind.other, tag);
        EXPECT_EQ(kind.tag_text(), tag);
    }
    EXPECT_EQ(ShapeKind::from_tag("arrow").tag_text(), "arrow");
}

TEST(ElementValues, CopiesAreEqualAndIndependent) {
    TextElement text;
    text.content = "a";
    Element e = Element::make({1, 2, 3, 4, 5}, KnownElementKind{text});
    Element copy = e;
    EXPECT_EQ(copy, e);
    // Editing through the copy's nested variants must not reach `e`, as it would if the two shared
    // their content.
    std::get<TextElement>(std::get<KnownElementKind>(copy.kind)).content = "b";
    EXPECT_NE(copy, e);
}

}  // namespace
}  // namespace brivane::model
