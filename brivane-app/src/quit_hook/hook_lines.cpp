#include "brivane-app/src/quit_hook/hook_lines.hpp"

namespace brivane::app::quit_hook {

std::optional<std::string> hook_install_line(platform::HookInstall outcome, const HookNames& names) {
    // The wording is the program's established one, although it names the
    // methods another system uses for these requests.
    std::string reason;
    switch (outcome) {
    case platform::HookInstall::Installed: return std::nullopt;
    case platform::HookInstall::NoApplication: reason = "pas de délégué d'application"; break;
    case platform::HookInstall::AlreadyPresent: reason = std::string(names.method) + " existe déjà"; break;
    case platform::HookInstall::AddFailed: reason = "class_addMethod a échoué"; break;
    }
    return std::string(names.prefix) + " : " + reason + ", " + std::string(names.uninstalled);
}

}  // namespace brivane::app::quit_hook
