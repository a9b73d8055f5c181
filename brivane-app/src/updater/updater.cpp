/*
 * Starts the update module's controller and passes it the requests to look for updates, with every
 * call into the controller made from the main queue. Scheduling posts the start, the start fills
 * CONTROLLER, and a check needs it filled, so a check asked for before the posted start has run
 * only writes the diagnostic.
 */
#include "brivane-app/src/updater/updater.hpp"

#include <string>

#include "brivane-app/src/diagnostics.hpp"
#include "brivane-app/src/updater/updater_imp.hpp"

namespace brivane::app::updater {

namespace imp {

UpdateRuntime& runtime() {
    if (RUNTIME) return *RUNTIME;
    // An empty path loads nothing: the module is then absent.
    static ModuleRuntime installed(installed_module_path().value_or(std::filesystem::path()));
    return installed;
}

void start_updater() {
    UpdateRuntime& module = runtime();
    if (!module.module_present() || CONTROLLER) return;
    if (!info_key_present(feed_key) || !info_key_present(public_key_key)) return;
    CONTROLLER = module.start_controller();
}

bool info_key_present(std::string_view key) { return runtime().info_key_present(key); }

}  // namespace imp

bool controller_class_present() { return imp::runtime().module_present(); }

void schedule_start(platform::Backend& backend) {
    // SCHEDULED is set before the start is posted, so a second call posts nothing even while the
    // first waits. With the module absent it stays false.
    if (imp::SCHEDULED || !controller_class_present()) return;
    imp::SCHEDULED = true;
    // noexcept: a failing start stops the program rather than unwind into the loop.
    backend.post_main([]() noexcept { imp::start_updater(); });
}

void check_for_updates(platform::Backend& backend) {
    if (!imp::CONTROLLER) {
        write_diagnostic("mises à jour : " + std::string(display_name) +
                         " n'est pas initialisé, vérification indisponible");
        return;
    }
    backend.post_main([]() noexcept {
        if (imp::CONTROLLER) imp::runtime().check(*imp::CONTROLLER);
    });
}

}  // namespace brivane::app::updater
