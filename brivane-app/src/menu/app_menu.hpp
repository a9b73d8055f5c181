#pragma once
// The menu module: the application's menu bar, built once before the loop runs
// from the table of actions (panels/actions) and installed when it first
// resumes; its items post their actions' ids into the loop.

#include "brivane-platform/src/menu_bar.hpp"

namespace brivane::app::menu {

struct AppMenu {
    platform::MenuBar bar;

    // The whole bar, in French: the application menu "Brivane" (About, update
    // check, quit), then "Fichier", "Édition", "Insertion", "Slide" and
    // "Présentation". Its items, read in order past the About item, are the
    // actions' rows that have a menu place, in the table's order. Nothing
    // changes it afterwards.
    static AppMenu build();
};

}  // namespace brivane::app::menu
