/*
 * Checks how a family name ending in a weight word is split into the family before it and a
 * numeric weight, and how that split shapes the list of families to try. The first test runs the
 * split alone over a table of names; the second checks the order of the resulting list.
 */
#include "brivane-render/src/scene/family_stack.hpp"

#include <gtest/gtest.h>

namespace brivane::render {
namespace {

// A two-word weight has to be taken whole: "Inter Semi Bold" is "Inter" at 600, not "Inter Semi"
// at a bold weight. Case is ignored when matching, yet the family keeps the case it came in.
TEST(FamilyStack, ANameEndingInAWeightGivesItsFamilyAndThatWeight) {
    struct Case {
        const char* name;
        std::optional<WeightInName> expected;
    };
    const Case cases[] = {
        {"Calibri Light", WeightInName{"Calibri", 300}},
        {"Arial Black", WeightInName{"Arial", 900}},
        {"Source Sans Pro Black", WeightInName{"Source Sans Pro", 900}},
        {"Segoe UI Semibold", WeightInName{"Segoe UI", 600}},
        {"Inter Semi Bold", WeightInName{"Inter", 600}},
        {"Open Sans ExtraBold", WeightInName{"Open Sans", 800}},
        {"Roboto Extra Light", WeightInName{"Roboto", 200}},
        {"Lato-Hairline", WeightInName{"Lato", 100}},
        {"HELVETICA NEUE MEDIUM", WeightInName{"HELVETICA NEUE", 500}},
        // No weight, or nothing before it.
        {"Calibri", std::nullopt},
        {"Light", std::nullopt},
        {" Bold", std::nullopt},
        {"Bold", std::nullopt},
        {"Cambria Math", std::nullopt},
        // A weight word must stand apart: these are names of their own.
        {"Boldface", std::nullopt},
        {"Spotlight", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(weight_in_family_name(c.name), c.expected);
    }
}

TEST(FamilyStack, TheWeightsFamilyComesBetweenTheNameAndTheFallback) {
    EXPECT_EQ(family_stack("Calibri Light"), (std::vector<std::string>{"Calibri Light", "Calibri", "sans-serif"}));
    EXPECT_EQ(family_stack("Calibri"), (std::vector<std::string>{"Calibri", "sans-serif"}));
}

}  // namespace
}  // namespace brivane::render
