/*
 * Checks how regenerate rebuilds a slide's template elements from its binding, and how detach
 * turns them into ordinary ones. Several tests start from made_slide, which fills a bound slide by
 * regenerating it once; they then change its slots, overrides or elements and regenerate again.
 * Results are compared by template keys, by element identifiers or as whole slides. The template
 * is the shared fixture or a copy of it, so the expected positions follow from the order of its
 * elements.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "brivane-core/src/model/deck.hpp"
#include "brivane-core/src/template/regenerate.hpp"
#include "brivane-core/tests/template_test_support.hpp"

namespace brivane::tmpl {
namespace {

using test::fixture;
using test::keys;
using test::kind_of;
using test::list_value;
using test::SlotValues;
using test::text_value;

SlotItem point(std::string title) { return {{"title", title}, {"body", title + " détail"}}; }

// Items are lettered from A, so values(2) yields the titles "A" and "B" with bodies "A détail" and
// "B détail". The data slot gets an empty list, yet the chart is still generated, as the key
// "graph" in two_points shows.
SlotValues values(std::size_t points) {
    std::vector<SlotItem> items;
    for (std::size_t i = 0; i < points; ++i) items.push_back(point(std::string(1, char('A' + i))));
    return {{"titre", text_value("Titre")}, {"points", list_value(items)}, {"donnees", list_value({})}};
}

// The slide has a binding but no elements until it is regenerated. With the notes set, comparing
// whole slides also shows whether a field outside the elements was lost.
model::Slide bound_slide(SlotValues slots, std::vector<Override> overrides = {}) {
    model::Slide slide = model::Slide::empty(1920, 1080);
    slide.notes = "Notes";
    slide.template_ = SlideTemplate{TemplateBinding{"test", "t", std::move(slots), std::move(overrides)}};
    return slide;
}

// Returns a reference into the slide, so assigning through it edits the binding in place. The
// slide must have a template value; std::get throws if that value is not a binding.
TemplateBinding& binding_of(model::Slide& slide) { return std::get<TemplateBinding>(slide.template_->value); }

// A refusal is recorded without stopping the test, and the slide comes back unchanged so that the
// caller still has something to compare.
model::Slide regenerated(const model::Slide& slide) {
    auto out = regenerate(slide, fixture(), model::Theme::default_theme());
    EXPECT_TRUE(out.has_value());
    return out ? *out : slide;
}

// A slide regenerated once, as the template commands leave it.
model::Slide made_slide(SlotValues slots, std::vector<Override> overrides = {}) {
    return regenerated(bound_slide(std::move(slots), std::move(overrides)));
}

model::Element user_element(std::string content) {
    return model::Element::make({}, model::KnownElementKind{model::TextElement{std::move(content), "Inter", 20, {}, {}, {}}});
}

const std::string& content(const model::Element& element) { return kind_of<model::TextElement>(element).content; }

Override set_content(std::string key, std::string text) {
    return Override::set(std::move(key), "content", json::JsonBox(json::JsonValue(std::move(text))));
}
Override deletion(std::string key) { return {DeleteOverride{std::move(key)}}; }

// Listed from the bottom of the stack up. Tests below rely on the positions, above all on index 3
// being points[1].title.
const std::vector<std::string> two_points = {"titre",           "points[0].title", "points[0].body",
                                             "points[1].title", "points[1].body",  "graph",
                                             "pied"};

TEST(TemplateRegenerate, RegeneratingAgainChangesNothing) {
    model::Slide bound = bound_slide(values(2));
    model::Slide first = regenerated(bound);
    EXPECT_EQ(keys(first.elements), two_points);
    EXPECT_EQ(regenerated(first), first);
    // Only the elements differ from the slide given.
    first.elements.clear();
    EXPECT_EQ(first, bound);

    // The template is scaled to the slide's own size.
    bound.size = {960, 540};
    // Half of the fixture's 1920 × 1080, so titre shrinks from 100 × 50 to 50 × 25.
    EXPECT_EQ(regenerated(bound).elements.at(0).transform, (model::Transform{0, 0, 50, 25, 0}));
}

TEST(TemplateRegenerate, ANewTextValueChangesOnlyItsElement) {
    model::Slide before = made_slide(values(2));
    model::Slide slide = before;
    binding_of(slide).slots["titre"] = text_value("Autre titre");
    model::Slide after = regenerated(slide);
    ASSERT_EQ(keys(after.elements), two_points);
    EXPECT_EQ(content(after.elements[0]), "Autre titre");
    // With the old title element put back and the old elements given to the edited slide, no
    // difference is expected: the other elements, the slots and the remaining fields must match
    // exactly.
    after.elements[0] = before.elements[0];
    slide.elements = before.elements;
    EXPECT_EQ(after, slide);
}

TEST(TemplateRegenerate, NewItemsGoAfterTheirPredecessorAndBeforeUserElements) {
    model::Slide slide = made_slide(values(2));
    // The later position goes in first, so that index 5 still counts in the generated list: "à
    // moi" lands just before graph, "entre deux" between the first title and its body.
    slide.elements.insert(slide.elements.begin() + 5, user_element("à moi"));
    slide.elements.insert(slide.elements.begin() + 2, user_element("entre deux"));
    const model::Slide two = slide;

    binding_of(slide).slots = values(3);
    model::Slide three = regenerated(slide);
    EXPECT_EQ(keys(three.elements),
              (std::vector<std::string>{"titre", "points[0].title", "-", "points[0].body", "points[1].title",
                                        "points[1].body", "points[2].title", "points[2].body", "-", "graph", "pied"}));
    EXPECT_EQ(content(three.elements[2]), "entre deux");
    EXPECT_EQ(content(three.elements[8]), "à moi");
    for (std::size_t i : {6, 7}) {
        for (const model::Element& old : two.elements) EXPECT_NE(three.elements[i].id, old.id);
    }
    std::vector<model::Element> kept = three.elements;
    // Without the third item's title and body at 6 and 7, the nine elements left must be the
    // former ones in their former order.
    kept.erase(kept.begin() + 6, kept.begin() + 8);
    for (std::size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(kept[i].id, two.elements[i].id) << i;

    // Shrinking back gives the slide with two items again, identifiers included.
    binding_of(three).slots = values(2);
    EXPECT_EQ(regenerated(three), two);
}

TEST(TemplateRegenerate, OverridesApplyInOrderToElementsGeneratedNow) {
    struct Case {
        std::string what;
        std::size_t points;
        std::vector<Override> overrides;
        std::vector<std::string> keys;
        std::string title;  // of points[1], when generated
    };
    const std::vector<std::string> one_point = {"titre", "points[0].title", "points[0].body", "graph", "pied"};
    std::vector<std::string> without_title = two_points;
    // Both delete cases share this list, because a deleted element stays gone whichever override
    // comes first.
    without_title.erase(without_title.begin() + 3);
    const Case cases[] = {
        {"content with two items", 2, {set_content("points[1].title", "Mien")}, two_points, "Mien"},
        {"content with one item", 1, {set_content("points[1].title", "Mien")}, one_point, ""},
        {"the later of two wins", 2,
         {set_content("points[1].title", "Premier"), set_content("points[1].title", "Second")}, two_points, "Second"},
        {"delete, then content", 2, {deletion("points[1].title"), set_content("points[1].title", "Mien")},
         without_title, ""},
        {"content, then delete", 2, {set_content("points[1].title", "Mien"), deletion("points[1].title")},
         without_title, ""},
        {"a key never generated", 2, {set_content("points[7].title", "Mien"), deletion("nothing")}, two_points, "B"},
    };
    for (const Case& c : cases) {
        model::Slide slide = made_slide(values(c.points), c.overrides);
        EXPECT_EQ(keys(slide.elements), c.keys) << c.what;
        // An empty title marks a case where points[1].title is not generated and index 3 holds
        // another element.
        if (!c.title.empty()) {
            EXPECT_EQ(content(slide.elements[3]), c.title) << c.what;
        }
        // Overrides whose key matched nothing stay in the binding too, which the comeback below
        // depends on.
        EXPECT_EQ(binding_of(slide).overrides, c.overrides) << c.what;
    }

    // An override kept while its element is gone applies again when it comes back.
    model::Slide slide = made_slide(values(1), {set_content("points[1].title", "Mien")});
    binding_of(slide).slots = values(2);
    EXPECT_EQ(content(regenerated(slide).elements[3]), "Mien");
}

TEST(TemplateRegenerate, TheFirstOfTwoElementsWithOneKeyStays) {
    model::Slide slide = made_slide(values(2));
    model::Element copy = slide.elements[0];
    // A fresh identifier tells the copy from the original, as both have the key titre.
    copy.id = model::ElementId::make();
    slide.elements.push_back(copy);
    slide.elements.insert(slide.elements.begin(), user_element("dessous"));
    model::Slide out = regenerated(slide);
    std::vector<std::string> expected = two_points;
    expected.insert(expected.begin(), "-");
    EXPECT_EQ(keys(out.elements), expected);
    EXPECT_EQ(out.elements[1].id, slide.elements[1].id);
}

TEST(TemplateRegenerate, AFirstBindingPutsTheTemplateBeneathUserElements) {
    model::Slide slide = bound_slide(values(1));
    // Neither element has a template key, so no generated neighbour exists to place the template
    // by: its five elements go first and these two follow unchanged at 5 and 6.
    slide.elements = {user_element("un"), user_element("deux")};
    model::Slide out = regenerated(slide);
    EXPECT_EQ(keys(out.elements), (std::vector<std::string>{"titre", "points[0].title", "points[0].body", "graph",
                                                            "pied", "-", "-"}));
    EXPECT_EQ(out.elements[5], slide.elements[0]);
    EXPECT_EQ(out.elements[6], slide.elements[1]);
}

TEST(TemplateRegenerate, RefusesSlidesWithoutBindingAndInvalidTemplates) {
    model::Slide unbound = model::Slide::empty(1920, 1080);
    model::Slide unknown = unbound;
    // A JSON value in place of a binding gives the same error as an absent template value.
    unknown.template_ = SlideTemplate{json::JsonBox(json::JsonValue("standard"))};
    for (const model::Slide& slide : {unbound, unknown}) {
        auto out = regenerate(slide, fixture(), model::Theme::default_theme());
        ASSERT_FALSE(out.has_value());
        EXPECT_EQ(out.error(), RegenerateError{RegenerateError::NoBinding{}});
    }

    // A copy, since fixture() hands out one shared constant. The slide's binding is fine here, so
    // the refusal comes from the zero width, and the error carries the template id and the
    // validator's findings.
    Template invalid = fixture();
    invalid.size.w = 0;
    auto out = regenerate(bound_slide(values(1)), invalid, model::Theme::default_theme());
    ASSERT_FALSE(out.has_value());
    EXPECT_EQ(out.error(), RegenerateError{(InstantiateError{"t", invalid.validate()})});
}

TEST(TemplateRegenerate, DetachKeepsTheElementsWithoutTheirKeys) {
    model::Slide bound = made_slide(values(2));
    bound.elements.push_back(user_element("à moi"));
    model::Slide unknown = bound;
    unknown.template_ = SlideTemplate{json::JsonBox(json::JsonValue(3))};
    model::Slide unbound = bound;
    unbound.template_.reset();

    // The same elements under a binding, a JSON value that is no binding, and no template value:
    // detach must clear the keys in all three.
    for (const model::Slide& before : {bound, unknown, unbound}) {
        model::Slide slide = before;
        detach(slide);
        EXPECT_FALSE(slide.template_.has_value());
        auto again = regenerate(slide, fixture(), model::Theme::default_theme());
        ASSERT_FALSE(again.has_value());
        EXPECT_EQ(again.error(), RegenerateError{RegenerateError::NoBinding{}});

        ASSERT_EQ(slide.elements.size(), before.elements.size());
        for (std::size_t i = 0; i < slide.elements.size(); ++i) {
            EXPECT_FALSE(slide.elements[i].template_key.has_value());
            // Restoring the keys here and the template value below undoes the expected changes;
            // equality then shows that detach touched nothing else.
            slide.elements[i].template_key = before.elements[i].template_key;
        }
        slide.template_ = before.template_;
        EXPECT_EQ(slide, before);
    }
}

}  // namespace
}  // namespace brivane::tmpl
