// The editor's menu bar installed on GTK: its shortcuts are GTK's.
// "FAIL: …" lines on standard error and status 1 when one is missing.

#include <cstdio>
#include <string>
#include <vector>

#include "brivane-app/src/menu/app_menu.hpp"
#include "brivane-platform/src/gtk/gtk_backend.hpp"

int main() {
    using brivane::platform::gtk::GtkBackend;
    // Yields either a backend or an error, and without a backend there is no menu to ask about, so
    // the check ends with status 1.
    auto backend = GtkBackend::create("brivane-app");
    if (!backend) {
        std::fprintf(stderr, "FAIL: %s\n", backend.error().message.c_str());
        return 1;
    }
    (*backend)->install_menu(brivane::app::menu::AppMenu::build().bar);

    // The action is the item's id behind "app.menu::".
    struct Case {
        const char* action;
        std::vector<std::string> accelerators;
    };
    // One Enter shortcut has to give two accelerators, Return and the keypad's Enter. An item
    // without a shortcut must list none.
    const Case cases[] = {
        {"app.menu::file.save", {"<Primary>s"}},
        {"app.menu::file.save_as", {"<Primary><Shift>s"}},
        {"app.menu::edit.cycle_color", {"<Primary><Alt>c"}},
        {"app.menu::slide.delete", {"<Primary><Shift>BackSpace"}},
        {"app.menu::presentation.toggle", {"<Primary>Return", "<Primary>KP_Enter"}},
        {"app.menu::edit.delete", {}},
    };
    int status = 0;
    for (const Case& c : cases) {
        const std::vector<std::string> found = (*backend)->accelerators(c.action);
        // The order of the names counts as well.
        if (found == c.accelerators) continue;
        std::string listed;
        for (const std::string& name : found) listed += " " + name;
        std::fprintf(stderr, "FAIL: %s has%s\n", c.action, listed.empty() ? " none" : listed.c_str());
        // The loop goes on, so one run lists all the mismatches.
        status = 1;
    }
    return status;
}
