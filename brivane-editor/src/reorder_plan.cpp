#include "brivane-editor/src/reorder_plan.hpp"

#include <optional>
#include <ranges>

namespace brivane::editor {

std::vector<ReorderMove> plan_reorder(std::span<const std::size_t> selected, std::size_t count, bool forward) {
    std::vector<ReorderMove> moves;
    if (forward) {
        // From the top down: each element may rise up to just below the place the
        // one above it ended at.
        std::size_t bound = count;
        for (std::size_t i : selected | std::views::reverse) {
            std::size_t placed = i;
            if (i + 1 < bound) {
                placed = i + 1;
                moves.push_back({i, placed});
            }
            bound = placed;
        }
    } else {
        // From the bottom up: never onto the place of the one handled before.
        std::optional<std::size_t> previous;
        for (std::size_t i : selected) {
            std::size_t placed = i;
            if (i > 0 && previous != i - 1) {
                placed = i - 1;
                moves.push_back({i, placed});
            }
            previous = placed;
        }
    }
    return moves;
}

}  // namespace brivane::editor
