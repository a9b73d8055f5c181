#include "brivane-app/src/menu/app_menu.hpp"

#include <string>

#include "brivane-panels/src/actions/actions.hpp"

namespace brivane::app::menu {

AppMenu AppMenu::build() {
    platform::MenuBar bar;
    // The rows in the menu bar, in their order; each opens its submenu when it
    // names another than the last row's.
    for (const panels::actions::Row& row : panels::actions::rows) {
        if (!row.menu) continue;
        const panels::actions::MenuPlace& place = *row.menu;
        if (bar.submenus.empty() || bar.submenus.back().title != place.menu) {
            bar.submenus.push_back({std::string(place.menu), {}});
            if (place.menu == panels::actions::app_menu) {
                bar.submenus.back().entries.emplace_back(platform::AboutItem{"À propos de Brivane", "Brivane", "0.5.0"});
            }
        }
        std::vector<platform::Submenu::Entry>& entries = bar.submenus.back().entries;
        if (place.separated) entries.emplace_back(platform::MenuSeparator{});
        entries.emplace_back(platform::MenuItem{std::string(row.id), std::string(place.label), place.accelerator});
    }
    return AppMenu{std::move(bar)};
}

}  // namespace brivane::app::menu
