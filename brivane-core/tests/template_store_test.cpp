/*
 * Checks the store that files templates by pack and id. A lookup hands out a shared handle to one
 * template, or null when nothing is filed under that pair; inserting under a pair already taken
 * replaces the entry without touching handles given out before. The deck tests then show the store
 * taking part in copying and comparing decks while staying out of their JSON.
 */
#include "brivane-core/src/template/store.hpp"

#include <gtest/gtest.h>

#include "brivane-core/src/json/json_writer.hpp"
#include "brivane-core/src/model/deck.hpp"
#include "brivane-core/src/template/format.hpp"
#include "brivane-core/tests/json_test_support.hpp"

namespace brivane::tmpl {
namespace {

Template named(std::string id, std::string name) {
    Template t;
    t.format_version = "0.2.0";
    t.id = std::move(id);
    t.name = std::move(name);
    return t;
}

TEST(TemplateStore, FilesATemplateUnderItsPackAndOwnId) {
    TemplateStore store;
    EXPECT_EQ(store.get("standard", "titre"), nullptr);
    store.insert("standard", named("titre", "Titre"));
    ASSERT_NE(store.get("standard", "titre"), nullptr);
    EXPECT_EQ(store.get("standard", "titre")->name, "Titre");
    // The display name is no key, and pack names are case-sensitive.
    EXPECT_EQ(store.get("standard", "Titre"), nullptr);
    EXPECT_EQ(store.get("Standard", "titre"), nullptr);
    EXPECT_EQ(store.get("perso", "titre"), nullptr);
}

TEST(TemplateStore, TwoPacksWithOneIdBothStay) {
    TemplateStore store;
    store.insert("standard", named("titre", "Standard"));
    store.insert(std::string("perso"), named("titre", "Perso"));
    EXPECT_EQ(store.get("standard", "titre")->name, "Standard");
    EXPECT_EQ(store.get("perso", "titre")->name, "Perso");
}

TEST(TemplateStore, AReplacedTemplateStaysReadableWhereItWasTaken) {
    TemplateStore store;
    store.insert("standard", named("titre", "Ancien"));
    // Held across the replacement, so the handle itself has to keep the first template alive.
    const auto old = store.get("standard", "titre");
    store.insert("standard", named("titre", "Nouveau"));
    EXPECT_EQ(old->name, "Ancien");
    EXPECT_EQ(store.get("standard", "titre")->name, "Nouveau");
}

TEST(TemplateStore, ComparesTemplatesByValue) {
    TemplateStore a;
    TemplateStore b;
    EXPECT_EQ(a, b);
    a.insert("standard", named("titre", "Titre"));
    EXPECT_NE(a, b);
    b.insert("standard", named("titre", "Titre"));
    EXPECT_EQ(a, b);
    b.insert("standard", named("titre", "Autre"));
    EXPECT_NE(a, b);
    // Makes both stores equal again, so that only the extra pack can cause the difference below.
    b.insert("standard", named("titre", "Titre"));
    b.insert("perso", named("titre", "Titre"));
    EXPECT_NE(a, b);
}

TEST(TemplateStore, ACopiedDeckSharesItsTemplatesAndKeepsItsOwnStore) {
    model::Deck deck = model::Deck::make("Essai");
    EXPECT_EQ(deck.templates, TemplateStore{});
    deck.templates.insert("standard", named("titre", "Titre"));
    model::Deck copy = deck;
    EXPECT_EQ(copy, deck);
    // Compares the handles, not the contents: both decks point to one and the same template.
    EXPECT_EQ(copy.templates.get("standard", "titre"), deck.templates.get("standard", "titre"));
    copy.templates.insert("standard", named("titre", "Autre"));
    EXPECT_EQ(deck.templates.get("standard", "titre")->name, "Titre");
    EXPECT_NE(copy, deck);
}

TEST(TemplateStore, IsNoPartOfTheDecksJson) {
    model::Deck deck = model::Deck::make("Essai");
    deck.templates.insert("standard", named("titre", "Titre"));
    auto read = model::Deck::deserialize(test::parsed(json::to_indented(deck)));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->templates, TemplateStore{});
    // The store counts in deck equality, so it must be emptied before the rest of the deck can be
    // compared with what was read.
    deck.templates = {};
    EXPECT_EQ(*read, deck);
}

}  // namespace
}  // namespace brivane::tmpl
