// The template commands as the editor uses them on the standard pack: applied and
// recorded in the history, undone and redone, saved, opened and resolved again.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-core/src/bundle/bundle.hpp"
#include "brivane-core/src/command/command.hpp"
#include "brivane-core/src/history.hpp"
#include "brivane-core/src/library.hpp"
#include "brivane-core/src/overloaded.hpp"
#include "brivane-core/src/stdlib.hpp"
#include "brivane-core/tests/command_test_support.hpp"
#include "brivane-core/tests/temp_folder.hpp"
#include "brivane-core/tests/template_test_support.hpp"

namespace brivane::command {
namespace {

using model::Deck;
using test::deck_json;
using test::deck_json_masked;
using test::keys;
using test::list_value;
using test::text_value;
using tmpl::Override;
using SlotValues = std::map<std::string, tmpl::SlotValue>;

// Stored as a string_view, so it goes straight into the store lookups, while the commands below
// wrap it in std::string because ApplyTemplate is given a string for the pack.
constexpr std::string_view standard = stdlib::standard_pack;

// A miss records a failure and falls back to the first element, so the caller's expression still
// has something to refer to; the slide must therefore not be empty. The result points into the
// slide's element list, so use it before the next command changes that list.
const model::Element& keyed(const model::Slide& slide, std::string_view key) {
    auto found = std::ranges::find_if(slide.elements, [&](const model::Element& e) { return e.template_key == key; });
    if (found == slide.elements.end()) {
        ADD_FAILURE() << "no element " << key;
        return slide.elements.front();
    }
    return *found;
}

using test::content;

// The ids keep the order of the elements, so comparing two of these lists checks stacking order as
// well as identity.
std::vector<model::ElementId> ids(const std::vector<model::Element>& elements) {
    std::vector<model::ElementId> out;
    for (const model::Element& element : elements) out.push_back(element.id);
    return out;
}

// Each text becomes one item with the single field "texte". The result is a whole slot map, so
// callers either add further slots to it or take the list out with at("points").
SlotValues points(std::vector<std::string> texts) {
    std::vector<tmpl::SlotItem> items;
    for (std::string& text : texts) items.push_back({{"texte", std::move(text)}});
    return {{"points", list_value(std::move(items))}};
}

// The editor's apply step: a refused command is a test failure here.
void apply(Deck& deck, history::History& history, const Command& command) {
    auto inverse = Command::apply(command, deck);
    // A fatal assertion leaves this helper but not the calling test. A refused command is then
    // absent from the history, and the later count of undone steps is wrong too.
    ASSERT_TRUE(inverse.has_value()) << "tag " << command.index();
    history.push_applied(std::move(*inverse));
}

TEST(TemplateCommandFlow, EditsOnTheStandardPackUndoRedoSaveAndResolve) {
    Deck deck = Deck::make("Démo");
    // Both templates enter the store before the start snapshot and outside the history, so undoing
    // everything leaves them in place.
    deck.templates.insert(standard, test::builtin_template("contenu"));
    deck.templates.insert(standard, test::builtin_template("kpi"));
    history::History history;
    const std::string start = deck_json(deck);

    model::Slide empty = model::Slide::empty(1920, 1080);
    // Later commands find the slide by this id, while the checks read it at index 1, where
    // InsertSlide puts it.
    const model::SlideId s = empty.id;
    apply(deck, history, InsertSlide{empty, 1});
    SlotValues slots = points({"Un", "Deux"});
    slots.emplace("titre", text_value("Titre"));
    slots.emplace("corps", text_value("Corps"));
    apply(deck, history, ApplyTemplate{s, std::string(standard), "contenu", slots, {}});
    // This reference follows the slide through the edits below, none of which adds or removes a
    // slide. Undoing everything takes back InsertSlide, so it must not be used from there on.
    const model::Slide& slide = deck.slides[1];
    // Elements come in the template's order, not the slot map's, which would put "corps" before
    // "titre". "eyebrow" has no value and makes no element.
    EXPECT_EQ(keys(slide.elements), (std::vector<std::string>{"titre", "corps", "points[0].tiret", "points[0].texte",
                                                              "points[1].tiret", "points[1].texte"}));
    EXPECT_EQ(keyed(slide, "points[0].texte").transform, (model::Transform{1016, 412, 728, 256, 0}));
    // The second point starts 284 lower than the first (696 - 412): its height of 256 plus a gap
    // of 28.
    EXPECT_EQ(keyed(slide, "points[1].texte").transform.y, 696);
    EXPECT_EQ(keyed(slide, "points[1].texte").transform.h, 256);

    // A free element on top; a third point goes beneath it, every id kept.
    const model::Element free = test::text_element(test::element_id('f'), {100, 900, 300, 100, 0});
    apply(deck, history, InsertElement{s, free, {}});
    const std::vector<model::ElementId> before_growth = ids(slide.elements);
    apply(deck, history, SetSlotValue{s, "points", points({"Un", "Deux", "Trois"}).at("points")});
    EXPECT_EQ(keys(slide.elements),
              (std::vector<std::string>{"titre", "corps", "points[0].tiret", "points[0].texte", "points[1].tiret",
                                        "points[1].texte", "points[2].tiret", "points[2].texte", "-"}));
    std::vector<model::ElementId> kept = ids(slide.elements);
    // The two elements of the third point are at indexes 6 and 7, after the six generated earlier
    // and beneath the free one. Taking them out must leave the seven earlier ids in their old
    // order.
    kept.erase(kept.begin() + 6, kept.begin() + 8);
    EXPECT_EQ(kept, before_growth);
    EXPECT_EQ(slide.elements.back(), free);

    apply(deck, history, SetOverride{s, Override::set("titre", "content", json::JsonBox(json::JsonValue("Neuf")))});
    apply(deck, history, SetOverride{s, {tmpl::DeleteOverride{"points[0].tiret"}}});
    EXPECT_EQ(content(keyed(slide, "titre")), "Neuf");
    EXPECT_EQ(std::ranges::count(keys(slide.elements), "points[0].tiret"), 0);

    // ClearOverrides names an element, not a key: the overrides of that element's key go and the
    // slot's own text shows again. The deletion belongs to another key and stays.
    apply(deck, history, ClearOverrides{s, keyed(slide, "titre").id});
    EXPECT_EQ(content(keyed(slide, "titre")), "Titre");
    EXPECT_EQ(slide.binding()->overrides, (std::vector<Override>{{tmpl::DeleteOverride{"points[0].tiret"}}}));

    // Applying another template and detaching are undone exactly.
    const std::string bound_to_contenu = deck_json(deck);
    apply(deck, history, ApplyTemplate{s, std::string(standard), "kpi", {{"titre", text_value("Chiffres")}}, {}});
    EXPECT_EQ(slide.binding()->id, "kpi");
    // With only "titre" given a value, "kpi" makes one element. Those generated from "contenu" are
    // gone, while the free element, shown as "-", stays on top.
    EXPECT_EQ(keys(slide.elements), (std::vector<std::string>{"titre", "-"}));
    ASSERT_EQ(history.undo(deck), true);
    // Compared unmasked, so the undo must bring back the former elements with their ids, not
    // regenerate similar ones.
    EXPECT_EQ(deck_json(deck), bound_to_contenu);
    apply(deck, history, DetachTemplate{s});
    EXPECT_FALSE(slide.template_.has_value());
    EXPECT_EQ(keys(slide.elements), std::vector<std::string>(slide.elements.size(), "-"));
    ASSERT_EQ(history.undo(deck), true);
    EXPECT_EQ(deck_json(deck), bound_to_contenu);

    // Redoing the commands generates the elements anew with other ids, so this end state is
    // compared masked. The start state has no generated elements and can be compared exactly.
    const std::string end = deck_json_masked(deck);
    const int undone = test::undo_all(history, deck);
    // InsertSlide, ApplyTemplate, InsertElement, SetSlotValue, two SetOverride and ClearOverrides
    // make seven. The "kpi" template and the detachment were already undone and do not count.
    EXPECT_EQ(undone, 7);
    EXPECT_EQ(deck_json(deck), start);
    test::redo_steps(history, deck, undone);
    EXPECT_EQ(deck_json_masked(deck), end);

    // Saved and opened, the deck carries only the template a slide still names.
    test::TempFolder folder;
    ASSERT_TRUE(bundle::save_deck(folder / "demo.deck", deck, {}).has_value());
    auto opened = bundle::open_deck(folder / "demo.deck");
    ASSERT_TRUE(opened.has_value()) << opened.error().display();
    Deck& reopened = opened->deck;
    // This comparison holds although "kpi" is dropped on saving, so it says nothing about the
    // template store; the two lookups below check that.
    EXPECT_EQ(deck_json(reopened), deck_json(deck));
    EXPECT_NE(reopened.templates.get(standard, "contenu"), nullptr);
    EXPECT_EQ(reopened.templates.get(standard, "kpi"), nullptr);
    const Command edit = SetSlotValue{s, "corps", text_value("Repris")};
    // The edit is made on a copy first. The copy gives the expected result for the same edit after
    // the templates have been resolved again.
    Deck edited = reopened;
    ASSERT_TRUE(Command::apply(edit, edited).has_value());
    EXPECT_EQ(content(keyed(edited.slides[1], "corps")), "Repris");

    // Without its store, the built-in pack gives the template back.
    reopened.templates = {};
    auto refused = Command::apply(edit, reopened);
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error(), (CommandError{TemplateNotFound{"standard", "contenu"}}));
    // The library folder is created empty, so "contenu" can come only from the built-in pack.
    std::filesystem::create_directory(folder / "templates");
    library::TemplateLibrary{folder / "templates"}.resolve_deck(reopened);
    EXPECT_EQ(*reopened.templates.get(standard, "contenu"), test::builtin_template("contenu"));
    ASSERT_TRUE(Command::apply(edit, reopened).has_value());
    EXPECT_EQ(deck_json(reopened), deck_json(edited));
}

// A value for every slot: a text, max(min, 1) items with every field, one data row.
SlotValues every_slot(const tmpl::Template& t) {
    SlotValues values;
    for (const auto& [name, def] : t.slots) {
        values.emplace(name, std::visit(Overloaded{
                                            [&](const tmpl::SlotDef::Text&) { return text_value(name); },
                                            [](const tmpl::SlotDef::List& list) {
                                                tmpl::SlotItem item;
                                                for (const auto& field : list.item) item.emplace(field.first, "x");
                                                // One filled item is repeated: a minimum of 0 or 1
                                                // gives one item, a minimum of 3 gives three.
                                                return list_value(std::vector<tmpl::SlotItem>(
                                                    std::max<std::uint64_t>(list.min, 1), item));
                                            },
                                            [](const tmpl::SlotDef::Data& data) {
                                                // The row has one field for the category and one per
                                                // series, all of them strings, numbers included.
                                                tmpl::SlotItem row{{data.category, "Q1"}};
                                                for (const std::string& serie : data.series) row.emplace(serie, "4");
                                                return list_value({row});
                                            },
                                        },
                                        def.value));
    }
    return values;
}

TEST(TemplateCommandFlow, EachBuiltInTemplateMakesItsElements) {
    Deck deck = Deck::make("Pack");
    for (tmpl::Template& t : stdlib::standard_templates()) deck.templates.insert(standard, std::move(t));
    const model::SlideId s = deck.slides[0].id;
    // For each template, the first count is with every slot filled and the second with none.
    // "contenu" gives 5: "eyebrow", "titre", "corps" and the two elements of a single point.
    // Without values it gives 0.
    const std::vector<std::pair<std::string, std::pair<std::size_t, std::size_t>>> counts = {
        {"titre", {4, 1}},    {"statement", {3, 1}}, {"contenu", {5, 0}},  {"cartes", {10, 0}}, {"process", {10, 0}},
        {"kpi", {10, 0}},     {"graphique", {3, 0}}, {"citation", {5, 2}}, {"cloture", {7, 2}},
    };
    for (const auto& [id, expected] : counts) {
        SCOPED_TRACE(id);
        const SlotValues full = every_slot(*deck.templates.get(standard, id));
        const std::pair<SlotValues, std::size_t> runs[] = {{full, expected.first}, {{}, expected.second}};
        for (const auto& [values, count] : runs) {
            // Each run starts from a fresh copy whose first slide is empty, so the size counts the
            // elements of this template alone.
            Deck applied = deck;
            auto inverse = Command::apply(ApplyTemplate{s, std::string(standard), id, values, {}}, applied);
            ASSERT_TRUE(inverse.has_value());
            EXPECT_EQ(applied.slides[0].elements.size(), count);
        }
    }
}

}  // namespace
}  // namespace brivane::command
