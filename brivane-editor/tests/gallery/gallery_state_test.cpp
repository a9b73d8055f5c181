// The gallery's entries: the built-in templates that validate, in their order.

#include "brivane-editor/src/gallery/gallery_state.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-core/src/stdlib.hpp"
#include "brivane-core/src/template/validate.hpp"

namespace brivane::editor::gallery {
namespace {

// Keeps the order of the entries, so comparing the result checks their order as well as which ones
// are present.
std::vector<std::string> ids(const GalleryState& state) {
    std::vector<std::string> out;
    for (const GalleryEntry& entry : state.entries) out.push_back(entry.template_.id);
    return out;
}

// With no template left out, entry i must be built-in template i, which is what lets the loop
// compare the two lists by index.
TEST(GalleryState, TheStandardGalleryListsTheNineBuiltInTemplatesInOrder) {
    const std::optional<GalleryState> state = GalleryState::standard();
    ASSERT_TRUE(state);
    EXPECT_EQ(ids(*state), (std::vector<std::string>{"titre", "statement", "contenu", "cartes", "process", "kpi",
                                                     "graphique", "citation", "cloture"}));
    EXPECT_EQ(state->highlight, 0u);
    const std::vector<tmpl::Template> built_in = stdlib::standard_templates();
    for (std::size_t i = 0; i < state->entries.size(); ++i) {
        const GalleryEntry& entry = state->entries[i];
        EXPECT_EQ(entry.pack, "standard");
        EXPECT_EQ(entry.template_, built_in[i]);
        EXPECT_TRUE(entry.template_.validate().empty()) << entry.template_.id;
    }
}

// A template with any finding is dropped while the others keep their relative order. If none
// remains, the result is no gallery at all, not an empty one.
TEST(GalleryState, LeavesOutTemplatesWithAFindingAndOpensNoneWhenNoneIsLeft) {
    // Two kinds of finding: a size of 0, a table slot without series.
    const auto break_size = [](tmpl::Template& t) { t.size = {0, 1080}; };
    const auto break_slot = [](tmpl::Template& t) {
        t.slots.emplace_back("zz_table", tmpl::SlotDef{tmpl::SlotDef::Data{
                                             .required = true, .category = "mois", .series = {}, .min = 1, .max = 12}});
    };
    // broken holds indexes into the standard list, and kept the ids expected to remain.
    struct Case {
        const char* name;
        std::vector<std::size_t> broken;
        std::vector<std::string> kept;
    };
    const Case cases[] = {
        {"the third", {2}, {"titre", "statement", "cartes", "process", "kpi", "graphique", "citation", "cloture"}},
        {"the first and last", {0, 8}, {"statement", "contenu", "cartes", "process", "kpi", "graphique", "citation"}},
        {"all", {0, 1, 2, 3, 4, 5, 6, 7, 8}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh list for each case, since the breaking functions alter the templates in place.
        std::vector<tmpl::Template> templates = stdlib::standard_templates();
        // Even indexes get the zero size and odd ones the slot without series. The first two cases
        // break only even indexes, so the slot finding is exercised by the last case alone.
        for (std::size_t i : c.broken) (i % 2 ? break_slot : break_size)(templates[i]);
        const std::optional<GalleryState> state = GalleryState::of_standard(templates);
        if (c.kept.empty()) {
            EXPECT_FALSE(state);
            continue;
        }
        ASSERT_TRUE(state);
        EXPECT_EQ(ids(*state), c.kept);
        // The highlight counts kept entries, not built-in templates: with the first template gone,
        // 0 means "statement".
        EXPECT_EQ(state->highlight, 0u);
    }
    // An empty list gives the same result as one whose templates all fail.
    EXPECT_FALSE(GalleryState::of_standard({}));
}

}  // namespace
}  // namespace brivane::editor::gallery
