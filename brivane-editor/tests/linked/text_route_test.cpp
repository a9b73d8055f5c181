// Where the edited text of a generated element goes: the classification of
// template items and the routing of element keys.

#include "brivane-editor/src/linked/text_route.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-core/src/stdlib.hpp"
#include "brivane-core/tests/template_test_support.hpp"

namespace brivane::editor::linked {
namespace {

using test::fixture;
using test::list_value;
using test::text_value;

tmpl::TemplateItem text_with(std::string content) {
    tmpl::TemplateText text;
    text.content = std::move(content);
    tmpl::TemplateItem item;
    item.kind.value = std::move(text);
    return item;
}

TEST(LinkedClassify, PrefixesAreByteExactAtTheStart) {
    const std::optional<ZoneContext> zone = ZoneContext{"points", 2};
    struct Case {
        std::string content;
        std::optional<ZoneContext> zone;
        TextSource expected;
    };
    const Case cases[] = {
        {"$slots.titre", std::nullopt, {TextSource::Slot{"titre"}}},
        {"$slots.", std::nullopt, {TextSource::Slot{""}}},
        {"$slots", std::nullopt, {TextSource::Other{}}},
        {"$Slots.titre", std::nullopt, {TextSource::Other{}}},
        {"Voir $slots.titre", std::nullopt, {TextSource::Other{}}},
        {"$item.body", zone, {TextSource::ItemField{"points", 2, "body"}}},
        {"$item.", zone, {TextSource::ItemField{"points", 2, ""}}},
        {"$item.body", std::nullopt, {TextSource::Other{}}},
        {"$item", zone, {TextSource::Other{}}},
        {"Bas de page", std::nullopt, {TextSource::Other{}}},
    };
    for (const Case& c : cases) EXPECT_EQ(classify(text_with(c.content), c.zone), c.expected) << c.content;

    tmpl::TemplateItem shape;
    shape.kind.value = tmpl::TemplateShape{};
    EXPECT_EQ(classify(shape, zone), TextSource{TextSource::Other{}});
}

TEST(LinkedRoute, KeysLeadToSlotsListItemsOrOverrides) {
    const test::SlotValues slots = {
        {"titre", text_value("Bilan")},
        {"points", list_value({{{"title", "Un"}, {"body", "A"}}, {{"title", "Deux"}}})},
    };
    const auto slot = [](std::string name, tmpl::SlotValue value) {
        return TextRoute{TextRoute::Slot{std::move(name), std::move(value)}};
    };
    const TextRoute unrouted{TextRoute::Unrouted{}};
    const TextRoute content{TextRoute::ContentOverride{}};
    struct Case {
        const char* key;
        TextRoute expected;
    };
    const Case cases[] = {
        {"titre", slot("titre", text_value("Neuf"))},
        {"pied", content},
        // Item 1 gains its missing body; item 0 is left as it was.
        {"points[1].body", slot("points", list_value({{{"title", "Un"}, {"body", "A"}},
                                                      {{"title", "Deux"}, {"body", "Neuf"}}}))},
        {"points[+0].title", slot("points", list_value({{{"title", "Neuf"}, {"body", "A"}}, {{"title", "Deux"}}}))},
        {"points[2].title", unrouted},   // beyond the list
        {"points[0].absent", unrouted},  // a zone key finding no item is not tried whole
        {"autre[0].title", unrouted},
        {"points[x].title", unrouted},   // not a number: the whole key, which names nothing
        {"points[].title", unrouted},
        {"[0].title", unrouted},
        {"inconnu", unrouted},
        {"graph", content},  // a chart item
    };
    for (const Case& c : cases) EXPECT_EQ(route_text_edit(fixture(), slots, c.key, "Neuf"), c.expected) << c.key;

    // A list slot without a value, or holding a text, leads nowhere.
    EXPECT_EQ(route_text_edit(fixture(), {}, "points[0].title", "Neuf"), unrouted);
    EXPECT_EQ(route_text_edit(fixture(), {{"points", text_value("x")}}, "points[0].title", "Neuf"), unrouted);
}

TEST(LinkedRoute, AKeyWithoutANumberIsLookedUpWhole) {
    // A plain item whose key merely looks like a zone key.
    const tmpl::Template t = test::make_template(
        R"({"titre": {"type": "text"}})", test::text_item("points[x].texte", "$slots.titre"));
    EXPECT_EQ(route_text_edit(t, {}, "points[x].texte", "Neuf"),
              (TextRoute{TextRoute::Slot{"titre", text_value("Neuf")}}));
}

TEST(LinkedRoute, TheStandardTemplatesRouteTheirTexts) {
    // Every text of the built-in templates finds its item: slot texts go to
    // their slot, literal ones become overrides.
    for (const tmpl::Template& t : stdlib::standard_templates()) {
        for (const tmpl::TemplateElement& element : t.elements) {
            const auto* item = std::get_if<tmpl::TemplateItem>(&element.value);
            if (!item) continue;
            const auto* text = std::get_if<tmpl::TemplateText>(&item->kind.value);
            if (!text) continue;
            const TextRoute route = route_text_edit(t, {}, item->key, "Neuf");
            if (text->content.starts_with("$slots.")) {
                EXPECT_EQ(route, (TextRoute{TextRoute::Slot{text->content.substr(7), text_value("Neuf")}}))
                    << t.id << " " << item->key;
            } else {
                EXPECT_EQ(route, TextRoute{TextRoute::ContentOverride{}}) << t.id << " " << item->key;
            }
        }
    }
}

}  // namespace
}  // namespace brivane::editor::linked
