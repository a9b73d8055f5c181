#pragma once
// The menu module: the application's menu bar, built once before the loop runs
// and installed when it first resumes; its items post their ids
// (menu_ids.hpp) into the loop.

#include "brivane-app/src/platform/menu_bar.hpp"

namespace brivane::app::menu {

struct AppMenu {
    platform::MenuBar bar;

    // The whole bar: the application, File, Edit, Insert, Slide and
    // Presentation menus.
    static AppMenu build();
};

}  // namespace brivane::app::menu
