/*
 * Checks what Command::apply does to a deck, which inverse it returns and which commands it
 * refuses. Each case works on its own copy of a deck, and whole decks are compared through their
 * JSON text. A successful apply returns the inverse command, which the tests apply in turn to get
 * the starting deck back. A refused one returns an error and must leave the deck as it was. The
 * last two tests cover a deck left without slides and two elements sharing an id.
 */
#include "brivane-core/src/command/command.hpp"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-core/tests/command_test_support.hpp"

namespace brivane::command {
namespace {

using model::Deck;
using test::deck_json;
using test::element_id;
using test::fixture_deck;
using test::slide_id;

// The largest position a command can carry; adding even 1 to it wraps to 0, so it also catches
// clamping that does arithmetic before comparing.
constexpr std::uint64_t far = std::numeric_limits<std::uint64_t>::max();

// Built once, on first use, and shared read-only: tests copy it before applying a command.
const Deck& fixture() {
    static const Deck deck = fixture_deck();
    return deck;
}

// Equal letters give equal elements, so a command and the expected deck can each build their own
// and still match.
model::Element new_element(char letter) {
    return test::text_element(element_id(letter), {10, 20, 30, 40, 0});
}

// Holds one element, 'z', so that a slide inserted or restored without its content is noticed. The
// fixed id makes two slides built from one letter compare equal.
model::Slide new_slide(char letter) {
    model::Slide slide = model::Slide::empty(1920, 1080);
    slide.id = slide_id(letter);
    slide.elements.push_back(new_element('z'));
    return slide;
}

// One command with the inverse it must return when applied to the fixture. The change avoids
// Command::apply, so the expected deck does not depend on the code under test.
struct Row {
    const char* name;
    Command command;
    Command inverse;
    void (*change)(Deck&);  // the expected change, made by hand
};

std::vector<Row> rows() {
    // Inverses that bring back lost content, such as those of RemoveElement, RemoveSlide and
    // SetElementKind, must carry it whole; it is read here from the untouched fixture.
    const model::Slide& a = fixture().slides[0];
    // MoveElement adds offsets: 'b' at 600, 300 moved by 3, -4 ends at 603, 296, and its inverse
    // negates both. 'b' is locked in the fixture, yet the commands naming it are expected to
    // succeed.
    return {
        {"InsertElement", InsertElement{slide_id('A'), new_element('n'), {}},
         RemoveElement{slide_id('A'), element_id('n')},
         [](Deck& d) { d.slides[0].elements.push_back(new_element('n')); }},
        {"RemoveElement", RemoveElement{slide_id('A'), element_id('b')},
         InsertElement{slide_id('A'), a.elements[1], 1},
         [](Deck& d) { d.slides[0].elements.pop_back(); }},
        {"MoveElement", MoveElement{slide_id('A'), element_id('b'), 3, -4},
         MoveElement{slide_id('A'), element_id('b'), -3, 4},
         [](Deck& d) { d.slides[0].elements[1].transform = {603, 296, 200, 200, 45}; }},
        {"SetTransform", SetTransform{slide_id('A'), element_id('a'), {10, 20, 30, 40, 90}},
         SetTransform{slide_id('A'), element_id('a'), {100, 100, 400, 200, 0}},
         [](Deck& d) { d.slides[0].elements[0].transform = {10, 20, 30, 40, 90}; }},
        {"SetElementKind keeps everything but the kind",
         SetElementKind{slide_id('A'), element_id('b'), a.elements[0].kind},
         SetElementKind{slide_id('A'), element_id('b'), a.elements[1].kind},
         [](Deck& d) { d.slides[0].elements[1].kind = d.slides[0].elements[0].kind; }},
        {"ReorderElement", ReorderElement{slide_id('A'), element_id('a'), 1},
         ReorderElement{slide_id('A'), element_id('a'), 0},
         [](Deck& d) { std::swap(d.slides[0].elements[0], d.slides[0].elements[1]); }},
        {"SetBackground", SetBackground{slide_id('B'), {1, 2, 3, 4}},
         SetBackground{slide_id('B'), {20, 30, 40, 255}},
         [](Deck& d) { d.slides[1].background.color = {1, 2, 3, 4}; }},
        {"InsertSlide", InsertSlide{new_slide('N'), 1}, RemoveSlide{slide_id('N')},
         [](Deck& d) { d.slides.insert(d.slides.begin() + 1, new_slide('N')); }},
        {"RemoveSlide", RemoveSlide{slide_id('A')}, InsertSlide{a, 0},
         [](Deck& d) { d.slides.erase(d.slides.begin()); }},
        {"MoveSlide", MoveSlide{slide_id('B'), 0}, MoveSlide{slide_id('B'), 1},
         [](Deck& d) { std::swap(d.slides[0], d.slides[1]); }},
        {"SetNotes removing notes", SetNotes{slide_id('B'), {}}, SetNotes{slide_id('B'), "Parler lentement"},
         [](Deck& d) { d.slides[1].notes.reset(); }},
        {"SetNotes where there were none", SetNotes{slide_id('A'), "Bonjour"}, SetNotes{slide_id('A'), {}},
         [](Deck& d) { d.slides[0].notes = "Bonjour"; }},
        {"SetTitle", SetTitle{"Nouveau"}, SetTitle{"Bilan"}, [](Deck& d) { d.title = "Nouveau"; }},
        {"SetOpacity changes the opacity alone", SetOpacity{slide_id('A'), element_id('b'), 0.8f},
         SetOpacity{slide_id('A'), element_id('b'), 0.5f}, [](Deck& d) { d.slides[0].elements[1].opacity = 0.8f; }},
    };
}

// One deck goes through each row's full cycle: apply, inverse, then the inverse of the inverse,
// which must repeat the first change.
TEST(Command, EachTagChangesTheDeckAndItsInverseRestoresIt) {
    const std::string original = deck_json(fixture());
    for (const Row& row : rows()) {
        SCOPED_TRACE(row.name);
        Deck expected = fixture();
        row.change(expected);
        const std::string changed = deck_json(expected);
        // A change that does not show in the JSON would let a command that does nothing pass.
        ASSERT_NE(changed, original);

        Deck deck = fixture();
        auto inverse = Command::apply(row.command, deck);
        // Fatal because the inverse is dereferenced below; a failure here also skips the remaining
        // rows.
        ASSERT_TRUE(inverse.has_value());
        EXPECT_EQ(deck_json(deck), changed);
        EXPECT_EQ(*inverse, row.inverse);

        auto again = Command::apply(*inverse, deck);
        ASSERT_TRUE(again.has_value());
        EXPECT_EQ(deck_json(deck), original);

        ASSERT_TRUE(Command::apply(*again, deck).has_value());
        EXPECT_EQ(deck_json(deck), changed);
    }
}

// Commands naming an element, built for any slide and element id.
using ElementCommand = Command (*)(model::SlideId, model::ElementId);
// The arguments after the two ids are arbitrary, since the refusal test pairs each maker with ids
// that cannot be resolved. InsertElement is absent because it looks up a slide only.
const ElementCommand element_commands[] = {
    [](model::SlideId s, model::ElementId e) -> Command { return RemoveElement{s, e}; },
    [](model::SlideId s, model::ElementId e) -> Command { return MoveElement{s, e, 1, 1}; },
    [](model::SlideId s, model::ElementId e) -> Command { return SetTransform{s, e, {}}; },
    [](model::SlideId s, model::ElementId e) -> Command { return SetElementKind{s, e, {}}; },
    [](model::SlideId s, model::ElementId e) -> Command { return ReorderElement{s, e, 0}; },
    [](model::SlideId s, model::ElementId e) -> Command { return SetOpacity{s, e, 0.25f}; },
};

TEST(Command, RefusedCommandsLeaveTheDeckUnchanged) {
    struct Refusal {
        Command command;
        CommandError error;
    };
    const model::SlideId missing_slide = slide_id('X');
    const model::ElementId missing_element = element_id('x');
    std::vector<Refusal> refusals = {
        {InsertElement{missing_slide, new_element('n'), 0}, SlideNotFound{missing_slide}},
        {SetBackground{missing_slide, {}}, SlideNotFound{missing_slide}},
        {RemoveSlide{missing_slide}, SlideNotFound{missing_slide}},
        {MoveSlide{missing_slide, 0}, SlideNotFound{missing_slide}},
        {SetNotes{missing_slide, "x"}, SlideNotFound{missing_slide}},
    };
    // Six makers with four id pairs each add 24 refusals to the five above.
    for (ElementCommand make : element_commands) {
        refusals.push_back({make(missing_slide, element_id('a')), SlideNotFound{missing_slide}});
        refusals.push_back({make(slide_id('A'), missing_element), ElementNotFound{missing_element}});
        // 'c' lives on slide 'B'.
        refusals.push_back({make(slide_id('A'), element_id('c')), ElementNotFound{element_id('c')}});
        // With both ids unknown the slide is the one reported, which fixes the lookup order: slide
        // first, then the element within it.
        refusals.push_back({make(missing_slide, missing_element), SlideNotFound{missing_slide}});
    }

    const std::string original = deck_json(fixture());
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(testing::PrintToString(refusal.command));
        Deck deck = fixture();
        auto result = Command::apply(refusal.command, deck);
        ASSERT_FALSE(result.has_value());
        EXPECT_EQ(result.error(), refusal.error);
        // Comparing the whole deck catches a command that writes something before it finds out
        // that it must refuse.
        EXPECT_EQ(deck_json(deck), original);
    }
}

// Slides 'P', 'Q' and 'R'; 'P' holds the elements 'a', 'b' and 'c'.
Deck ordering_deck() {
    // Only the deck's own fields are kept from the fixture; its slides are replaced below.
    Deck deck = fixture_deck();
    deck.slides.clear();
    for (char letter : {'P', 'Q', 'R'}) {
        model::Slide slide = model::Slide::empty(1920, 1080);
        slide.id = slide_id(letter);
        deck.slides.push_back(slide);
    }
    for (char letter : {'a', 'b', 'c'}) deck.slides[0].elements.push_back(new_element(letter));
    return deck;
}

// The letters of the elements of slide 'P', then those of the slides.
std::string order(const Deck& deck) {
    // The untouched ordering deck reads "abc|PQR".
    std::string text;
    for (const model::Slide& slide : deck.slides) {
        // 'P' is found by id because slide commands shift it: inserting 'N' at 0 moves it to index
        // 1.
        if (slide.id != slide_id('P')) continue;
        for (const model::Element& element : slide.elements) text += char(element.id.value.lo);
    }
    text += '|';
    for (const model::Slide& slide : deck.slides) text += char(slide.id.value.lo);
    return text;
}

TEST(Command, PositionsAreClampedAndInversesPutItemsBack) {
    struct Case {
        Command command;
        std::string order;
        Command inverse;
    };
    const model::SlideId p = slide_id('P');
    const Deck start = ordering_deck();
    // A position is the index the item ends up at: 'a' sent to 2 in "abc" gives "bca", and 3 is
    // clamped to the same place. An insertion can go one further, as 3 appends to three items, and
    // so does an empty position. The inverse of a move names the old index, so 'c' sent to 0 is
    // undone by sending it to 2. Moving an item to where it already is still succeeds and returns
    // an equal command.
    const Case cases[] = {
        {InsertElement{p, new_element('n'), {}}, "abcn|PQR", RemoveElement{p, element_id('n')}},
        {InsertElement{p, new_element('n'), 0}, "nabc|PQR", RemoveElement{p, element_id('n')}},
        {InsertElement{p, new_element('n'), 2}, "abnc|PQR", RemoveElement{p, element_id('n')}},
        {InsertElement{p, new_element('n'), 3}, "abcn|PQR", RemoveElement{p, element_id('n')}},
        {InsertElement{p, new_element('n'), far}, "abcn|PQR", RemoveElement{p, element_id('n')}},
        {RemoveElement{p, element_id('b')}, "ac|PQR", InsertElement{p, start.slides[0].elements[1], 1}},
        {ReorderElement{p, element_id('c'), 0}, "cab|PQR", ReorderElement{p, element_id('c'), 2}},
        {ReorderElement{p, element_id('a'), 2}, "bca|PQR", ReorderElement{p, element_id('a'), 0}},
        {ReorderElement{p, element_id('a'), 3}, "bca|PQR", ReorderElement{p, element_id('a'), 0}},
        {ReorderElement{p, element_id('b'), far}, "acb|PQR", ReorderElement{p, element_id('b'), 1}},
        {ReorderElement{p, element_id('b'), 1}, "abc|PQR", ReorderElement{p, element_id('b'), 1}},
        {InsertSlide{new_slide('N'), 0}, "abc|NPQR", RemoveSlide{slide_id('N')}},
        {InsertSlide{new_slide('N'), 1}, "abc|PNQR", RemoveSlide{slide_id('N')}},
        {InsertSlide{new_slide('N'), 3}, "abc|PQRN", RemoveSlide{slide_id('N')}},
        {InsertSlide{new_slide('N'), far}, "abc|PQRN", RemoveSlide{slide_id('N')}},
        {RemoveSlide{slide_id('Q')}, "abc|PR", InsertSlide{start.slides[1], 1}},
        {MoveSlide{slide_id('R'), 0}, "abc|RPQ", MoveSlide{slide_id('R'), 2}},
        {MoveSlide{slide_id('P'), 2}, "abc|QRP", MoveSlide{slide_id('P'), 0}},
        {MoveSlide{slide_id('Q'), far}, "abc|PRQ", MoveSlide{slide_id('Q'), 1}},
    };
    const std::string original = deck_json(start);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        Deck deck = start;
        auto inverse = Command::apply(c.command, deck);
        ASSERT_TRUE(inverse.has_value());
        EXPECT_EQ(order(deck), c.order);
        EXPECT_EQ(*inverse, c.inverse);
        ASSERT_TRUE(Command::apply(*inverse, deck).has_value());
        // The letters alone would miss lost content, so the restored deck is compared in full.
        EXPECT_EQ(deck_json(deck), original);
    }
}

TEST(Command, RemovingTheLastSlideIsAllowed) {
    Deck deck = fixture_deck();
    // Drops 'B', which leaves 'A' as the only slide.
    deck.slides.pop_back();
    auto inverse = Command::apply(RemoveSlide{slide_id('A')}, deck);
    ASSERT_TRUE(inverse.has_value());
    EXPECT_TRUE(deck.slides.empty());
    // The inverse has to insert into a deck that has no slides at all.
    ASSERT_TRUE(Command::apply(*inverse, deck).has_value());
    EXPECT_EQ(deck.slides.size(), 1u);
}

TEST(Command, DuplicateIdsAreInsertedAndTheFirstInPaintOrderIsFound) {
    Deck deck = fixture_deck();
    model::Element copy = deck.slides[0].elements[0];
    // Both elements have the id 'a', so x tells them apart: 100 for the first, 700 for the copy.
    copy.transform.x = 700;
    ASSERT_TRUE(Command::apply(InsertElement{slide_id('A'), copy, {}}, deck).has_value());
    ASSERT_EQ(deck.slides[0].elements.size(), 3u);

    // The copy was appended after 'b', at index 2. The move must stop at the first match, taking
    // index 0 from 100 to 101 and leaving the copy at 700.
    ASSERT_TRUE(Command::apply(MoveElement{slide_id('A'), element_id('a'), 1, 0}, deck).has_value());
    EXPECT_EQ(deck.slides[0].elements[0].transform.x, 101);
    EXPECT_EQ(deck.slides[0].elements[2].transform.x, 700);
}

}  // namespace
}  // namespace brivane::command
