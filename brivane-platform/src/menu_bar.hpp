#pragma once
// The application's menu bar as plain data; a backend turns it into native menus.

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace brivane::platform {

// A keyboard shortcut of a menu item. The key is a lower-case ASCII letter (the
// key that carries that letter on the usual layout), or Backspace or Enter.
struct Accelerator {
    enum class Special { Backspace, Enter };
    using Key = std::variant<char, Special>;

    bool command = false;
    bool shift = false;
    bool option = false;
    Key key = 'a';

    bool operator==(const Accelerator&) const = default;
};

// Choosing the item calls the menu handler with its id.
struct MenuItem {
    std::string id;
    std::string label;
    std::optional<Accelerator> accelerator;

    bool operator==(const MenuItem&) const = default;
};

struct MenuSeparator {
    bool operator==(const MenuSeparator&) const = default;
};

// The item that shows the application's name and version; it carries no id and
// reaches no handler.
struct AboutItem {
    std::string label;
    std::string name;
    std::string version;

    bool operator==(const AboutItem&) const = default;
};

struct Submenu {
    using Entry = std::variant<MenuItem, MenuSeparator, AboutItem>;

    std::string title;
    std::vector<Entry> entries;

    bool operator==(const Submenu&) const = default;
};

struct MenuBar {
    std::vector<Submenu> submenus;

    bool operator==(const MenuBar&) const = default;
};

}  // namespace brivane::platform
