/*
 * Finds an id's action by a linear search of `menu_ids`, and lets the build pass only while row i
 * carries the action of value i, since `menu_id` indexes without searching.
 */
#include "brivane-app/src/menu/menu_ids.hpp"

#include <algorithm>

namespace brivane::app::menu {
namespace {

// menu_id indexes the table by the action.
constexpr bool rows_follow_the_actions() {
    for (std::size_t i = 0; i < menu_ids.size(); ++i) {
        if (std::size_t(menu_ids[i].action) != i) return false;
    }
    return true;
}
static_assert(rows_follow_the_actions());

}  // namespace

std::optional<MenuAction> menu_action(std::string_view id) {
    const auto row = std::ranges::find(menu_ids, id, &MenuId::id);
    if (row == menu_ids.end()) return std::nullopt;
    return row->action;
}

}  // namespace brivane::app::menu
