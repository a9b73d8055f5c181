#pragma once
// What the updater asks of the update module and of the build's settings: a
// seam, so that tests give a fake in place of the loaded module.

#include <filesystem>
#include <optional>
#include <string_view>

#include "brivane-app/src/updater/module_abi.hpp"

namespace brivane::app::updater {

// An updater controller the module created; opaque to the program.
struct Controller {
    void* handle = nullptr;
};

class UpdateRuntime {
public:
    virtual ~UpdateRuntime() = default;
    // The module is loaded and exports both entry points.
    virtual bool module_present() const = 0;
    // The build gave the setting `key` a value (non-empty).
    virtual bool info_key_present(std::string_view key) const = 0;
    // Only when module_present: a controller that starts the updater at once.
    virtual Controller start_controller() = 0;
    // Only when module_present: asks `controller` to look for updates.
    virtual void check(Controller controller) = 0;
};

// The real module, loaded with dlopen, and the settings compiled into this
// program. It stays loaded while it lives: controllers it made must not
// outlive it.
class ModuleRuntime final : public UpdateRuntime {
public:
    // Loads the module at `path`; absent when it does not load or lacks an
    // entry point (nothing is written: absence is not an error).
    explicit ModuleRuntime(const std::filesystem::path& path);
    ~ModuleRuntime() override;
    ModuleRuntime(const ModuleRuntime&) = delete;
    ModuleRuntime& operator=(const ModuleRuntime&) = delete;

    bool module_present() const override;
    bool info_key_present(std::string_view key) const override;
    Controller start_controller() override;
    void check(Controller controller) override;

private:
    void* library_ = nullptr;
    StartControllerFn start_ = nullptr;
    CheckFn check_ = nullptr;
};

// Where the installed module is looked for: `../lib/brivane/libbrivane-update.so.0`
// from the running program's folder (through /proc/self/exe); none when the
// program's own path cannot be read.
std::optional<std::filesystem::path> installed_module_path();

}  // namespace brivane::app::updater
