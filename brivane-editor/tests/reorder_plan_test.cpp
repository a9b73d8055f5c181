/*
 * Checks plan_reorder against a table of selections given as indices, with the number of elements
 * and a direction. Index 0 is the bottom and count - 1 the top. Results must match the expected
 * moves in order too, since the moves are meant to run one after another.
 */
#include "brivane-editor/src/reorder_plan.hpp"

#include <cstddef>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

namespace brivane::editor {

void PrintTo(const ReorderMove& move, std::ostream* out) { *out << move.from << "→" << move.to; }

namespace {

TEST(ReorderPlan, MovesEachSelectedElementOnePlaceUnlessBlocked) {
    struct Row {
        const char* name;
        std::vector<std::size_t> selected;
        std::size_t count;
        bool forward;
        std::vector<ReorderMove> moves;
    };
    // Forward moves run from the top down and backward ones from the bottom up. {1, 2} forward
    // starts with 2→3, which drops the unselected element to place 2, so 1→2 then passes it as
    // well. An end element stays and blocks the selected ones touching it.
    const Row rows[] = {
        {"a block in the middle, forward", {1, 2}, 5, true, {{2, 3}, {1, 2}}},
        {"a block at the top, forward", {3, 4}, 5, true, {}},
        {"a split selection, forward", {0, 2}, 5, true, {{2, 3}, {0, 1}}},
        {"the top element with one below, forward", {1, 4}, 5, true, {{1, 2}}},
        {"a block under the top one, forward", {2, 3}, 5, true, {{3, 4}, {2, 3}}},
        {"everything, forward", {0, 1, 2}, 3, true, {}},
        {"a block in the middle, backward", {2, 3}, 5, false, {{2, 1}, {3, 2}}},
        {"a block at the bottom, backward", {0, 1}, 5, false, {}},
        {"a split selection, backward", {1, 3}, 5, false, {{1, 0}, {3, 2}}},
        {"the bottom element with one above, backward", {0, 3}, 5, false, {{3, 2}}},
        {"a block above the bottom one, backward", {1, 2}, 5, false, {{1, 0}, {2, 1}}},
        {"everything, backward", {0, 1, 2}, 3, false, {}},
        {"a single element, forward", {0}, 1, true, {}},
        {"a single element, backward", {0}, 1, false, {}},
        {"nothing selected", {}, 4, true, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(plan_reorder(row.selected, row.count, row.forward), row.moves);
    }
}

}  // namespace
}  // namespace brivane::editor
