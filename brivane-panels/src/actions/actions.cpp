/*
 * Decides whether a command may run at a given moment and turns a menu id back into its command,
 * both by reading the one shared table, whose order is checked at compile time.
 */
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

bool enabled(Action action, const Moment& now) {
    const Enabled& rule = row(action).enabled;
    if (now.presenting && !rule.presenting) return false;
    if (now.chart_data_open && !rule.chart_data) return false;
    if (now.canvas_gesture && !rule.gesture) return false;
    return !(now.text_open && rule.open_text == OpenText::Refused);
}

std::optional<Action> action_of(std::string_view id) {
    // Rows outside the menu bar hold an empty id, so without this check "" would find the first of
    // them, ToggleShapeMenu.
    if (id.empty()) return std::nullopt;
    const auto found = std::ranges::find(rows, id, &Row::id);
    if (found == rows.end()) return std::nullopt;
    return found->action;
}

}  // namespace brivane::panels::actions
