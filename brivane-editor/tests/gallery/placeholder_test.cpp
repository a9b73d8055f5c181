// The placeholder texts and slot values of a slide inserted from the gallery.

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-core/src/template/instantiate.hpp"
#include "brivane-core/tests/template_test_support.hpp"
#include "brivane-editor/src/gallery/placeholder.hpp"
#include "brivane-ui/src/text/case.hpp"

namespace brivane::editor::gallery {
namespace {

using tmpl::SlotDef;
using tmpl::SlotItem;
using tmpl::SlotValue;

// The change applies to the first character, not the first byte, and its upper-case form may be
// longer than the original, as when ß becomes SS. The rest of the name is kept as it is, and an
// empty name still yields the ellipsis.
TEST(Placeholder, UpperCasesTheFirstCharacterAndEndsWithAnEllipsis) {
    const std::pair<std::string, std::string> cases[] = {
        {"titre", "Titre\u2026"},
        {"\u00e9tape", "\u00c9tape\u2026"},          // é → É
        {"\u00dfe", "SSe\u2026"},                     // ß → SS
        {"\u00df", "SS\u2026"},                       // a name of one character
        {"sous-titre", "Sous-titre\u2026"},
        {"D\u00e9j\u00e0", "D\u00e9j\u00e0\u2026"},  // only the first character changes
        {"1er", "1er\u2026"},
        {"", "\u2026"},
        {"\xFFx", "\uFFFDx\u2026"},                   // an ill-formed first byte
    };
    for (const auto& [name, expected] : cases) {
        EXPECT_EQ(placeholder(name), expected) << name;
    }
}

// The placeholders' upper-casing is the interface's one case mapping.
TEST(UpperCase, FollowsTheFullUnicodeMappings) {
    using ui::text::upper_case;
    // Here every character is mapped, whereas placeholder changes just the first one.
    EXPECT_EQ(upper_case("Opacit\u00e9"), "OPACIT\u00c9");
    EXPECT_EQ(upper_case("stra\u00dfe"), "STRASSE");
    // A lead byte with nothing after it is not valid UTF-8. It becomes one replacement character,
    // and the text before it is still mapped.
    EXPECT_EQ(upper_case("a\xC3"), "A\uFFFD");
}

// Sets nothing but the slots, so the values checked below come from the slot definitions alone.
tmpl::Template with_slots(tmpl::SlotMap slots) {
    tmpl::Template t;
    t.slots = std::move(slots);
    return t;
}

// Every field of an item is a text slot. The maximum of 6 appears in none of the expected values:
// the number of items follows the minimum.
SlotDef list(std::uint64_t min, std::vector<std::string> fields) {
    SlotDef::List list{.min = min, .max = 6, .item = {}};
    for (std::string& field : fields) list.item.emplace_back(std::move(field), SlotDef{SlotDef::Text{}});
    return {list};
}

// Takes the series as a vector because their order matters: a series gets its number from its
// position.
SlotDef data(std::string category, std::vector<std::string> series, std::uint64_t min) {
    return {SlotDef::Data{.required = true, .category = std::move(category), .series = std::move(series), .min = min, .max = 12}};
}

TEST(PlaceholderSlots, FillEachSlotByItsKind) {
    struct Row {
        const char* name;
        SlotDef def;
        SlotValue value;
    };
    // Each field's value is the placeholder of the field's own name, while a plain text slot uses
    // the name of the slot.
    const SlotItem item = {{"texte", "Texte\u2026"}, {"titre", "Titre\u2026"}};
    // A list gets as many equal items as its minimum, but at least one, so a minimum of 0 still
    // gives one. In a table, the series at position i, counted from 0, gets 10 * (i + 1), and a
    // later write to the same name wins. For a, b, a that means 10, 20, 30, which leaves a at 30
    // and b at 20. A series named like the category replaces the category's text in the same way.
    const Row rows[] = {
        {"a text slot", SlotDef{SlotDef::Text{}}, SlotValue{"Nom\u2026"}},
        {"a list of at least three", list(3, {"titre", "texte"}), SlotValue{SlotValue::List(3, item)}},
        {"a list of at least none", list(0, {"titre", "texte"}), SlotValue{SlotValue::List(1, item)}},
        {"a table", data("categorie", {"valeur"}, 1),
         SlotValue{SlotValue::List{{{"categorie", "Categorie\u2026"}, {"valeur", "10"}}}}},
        {"a table of series in order, one named twice", data("mois", {"a", "b", "a"}, 2),
         SlotValue{SlotValue::List(2, {{"mois", "Mois\u2026"}, {"a", "30"}, {"b", "20"}})}},
        {"a series named as the category", data("x", {"x", "y"}, 1),
         SlotValue{SlotValue::List{{{"x", "10"}, {"y", "20"}}}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::map<std::string, SlotValue> expected = {{"nom", row.value}};
        EXPECT_EQ(placeholder_slots(with_slots({{"nom", row.def}})), expected);
    }
}

TEST(PlaceholderSlots, GiveEveryStandardTemplateAValueForEachSlot) {
    for (const tmpl::Template& t : stdlib::standard_templates()) {
        SCOPED_TRACE(t.id);
        const std::map<std::string, SlotValue> slots = placeholder_slots(t);
        // Equal sizes, together with the lookup of every name below, mean that both maps have
        // exactly the same keys.
        ASSERT_EQ(slots.size(), t.slots.size());
        for (const auto& [name, def] : t.slots) EXPECT_TRUE(slots.contains(name)) << name;
        // Runs the values through the real instantiation, which shows that they satisfy each
        // template's own slot definitions and not just the expectations of this test.
        auto made = tmpl::instantiate(t, slots, model::Theme::default_theme(), t.size);
        ASSERT_TRUE(made.has_value());
        EXPECT_FALSE(made->empty());
    }
}

}  // namespace
}  // namespace brivane::editor::gallery
