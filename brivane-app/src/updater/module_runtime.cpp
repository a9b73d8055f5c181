#include <dlfcn.h>

#include <system_error>

#include "brivane-app/src/updater/update_runtime.hpp"
#include "brivane-app/src/updater/updater_imp.hpp"

namespace brivane::app::updater {

ModuleRuntime::ModuleRuntime(const std::filesystem::path& path) {
    // dlopen would take an empty name for the program itself.
    if (path.empty()) return;
    // RTLD_LOCAL: the module's symbols never stand in for the program's.
    library_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library_) return;
    start_ = reinterpret_cast<StartControllerFn>(dlsym(library_, start_controller_symbol));
    check_ = reinterpret_cast<CheckFn>(dlsym(library_, check_symbol));
}

ModuleRuntime::~ModuleRuntime() {
    if (library_) dlclose(library_);
}

bool ModuleRuntime::module_present() const { return start_ && check_; }

bool ModuleRuntime::info_key_present(std::string_view key) const {
    // Build settings, never read from the environment or a file: nothing
    // outside the build can point the program at another feed.
    if (key == imp::feed_key) return !std::string_view(BRIVANE_UPDATE_FEED_URL).empty();
    if (key == imp::public_key_key) return !std::string_view(BRIVANE_UPDATE_PUBLIC_KEY).empty();
    return false;
}

Controller ModuleRuntime::start_controller() { return Controller{start_()}; }

void ModuleRuntime::check(Controller controller) { check_(controller.handle); }

std::optional<std::filesystem::path> installed_module_path() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return std::nullopt;
    return program.parent_path().parent_path() / "lib" / "brivane" / module_file_name;
}

}  // namespace brivane::app::updater
