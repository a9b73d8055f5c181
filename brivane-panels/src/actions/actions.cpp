#include "brivane-panels/src/actions/actions.hpp"

#include <algorithm>

namespace brivane::panels::actions {
namespace {

// row() indexes the table by the action.
constexpr bool rows_follow_the_actions() {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (std::size_t(rows[i].action) != i) return false;
    }
    return true;
}
static_assert(rows_follow_the_actions());

}  // namespace

std::optional<Action> action_of(std::string_view id) {
    if (id.empty()) return std::nullopt;
    const auto found = std::ranges::find(rows, id, &Row::id);
    if (found == rows.end()) return std::nullopt;
    return found->action;
}

}  // namespace brivane::panels::actions
