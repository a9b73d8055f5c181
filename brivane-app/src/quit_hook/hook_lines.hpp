#pragma once
// The line a failed hook installation writes, shared by the quit and
// open-file hooks.

#include <optional>
#include <string>
#include <string_view>

#include "brivane-platform/src/backend.hpp"

namespace brivane::app::quit_hook {

// The names that make up a hook's lines: its prefix ("garde Dock"), the
// method it stands for and what is left uninstalled ("garde non installée").
struct HookNames {
    std::string_view prefix;
    std::string_view method;
    std::string_view uninstalled;
};

// The line for `outcome`; none when the hook was installed.
std::optional<std::string> hook_install_line(platform::HookInstall outcome, const HookNames& names);

}  // namespace brivane::app::quit_hook
