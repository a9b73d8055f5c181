#pragma once
// The small languages GTK parses: accelerators, mnemonic labels and file
// name patterns.

#include <string>
#include <string_view>
#include <vector>

#include "brivane-platform/src/menu_bar.hpp"

namespace brivane::platform::gtk {

// The accelerator strings that trigger the shortcut ("<Primary><Shift>s"):
// Command is <Primary>, Option <Alt>; Enter gives both Return and KP_Enter.
std::vector<std::string> accelerator_names(const Accelerator& accelerator);

// The label shown as it is: GTK reads "_" in menu and button labels as the mark
// of a mnemonic, so each one is doubled.
std::string literal_label(std::string_view label);

// A pattern matching file names with this extension in any letter case: GTK's
// patterns are case-sensitive ("deck" gives "*.[dD][eE][cC][kK]").
std::string extension_pattern(std::string_view extension);

}  // namespace brivane::platform::gtk
