// The menu bar on GTK greys what would be refused now: while a slide text is
// edited, "Dupliquer" is greyed and "Nouvelle slide" (which ends the edit
// first) is not; once the edit ends, neither is.

#include <algorithm>
#include <string>
#include <vector>

#include "brivane-app/tests/main/display/window_probe.hpp"

namespace brivane::app::display_test {
namespace {

bool greyed(const Seen& seen, const std::string& label) {
    return std::ranges::find(seen.greyed_menu_items, label) != seen.greyed_menu_items.end();
}

std::vector<Step> steps() {
    return {
        {"t opens a text box for typing", fixed("key t"),
         [](const App& app, const Seen& seen) -> std::string {
             if (!app.editor().text_edit) return "the box is not open";
             if (!greyed(seen, "Dupliquer")) return "\"Dupliquer\" is not greyed";
             return greyed(seen, "Nouvelle slide") ? "\"Nouvelle slide\" is greyed" : "";
         }},
        {"Escape ends the edit", fixed("key Escape"),
         [](const App& app, const Seen& seen) -> std::string {
             if (app.editor().text_edit) return "the edit goes on";
             return greyed(seen, "Dupliquer") ? "\"Dupliquer\" is still greyed" : "";
         }},
    };
}

}  // namespace
}  // namespace brivane::app::display_test

int main() { return brivane::app::display_test::run_steps(brivane::app::display_test::steps()); }
