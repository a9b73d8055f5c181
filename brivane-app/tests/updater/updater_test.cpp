// The update hook over a fake runtime, and the module loader over the test module.

#include <dlfcn.h>

#include <stdexcept>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "brivane-app/src/diagnostics.hpp"
#include "brivane-app/src/updater/update_runtime.hpp"
#include "brivane-app/src/updater/updater.hpp"
#include "brivane-app/src/updater/updater_imp.hpp"
#include "brivane-platform/src/headless/headless_backend.hpp"

namespace brivane::app::updater {
namespace {

// Compared with the whole captured text, line end included, so a second message would fail the
// test.
constexpr std::string_view unavailable =
    "mises à jour : brivane-update n'est pas initialisé, vérification indisponible\n";

// The four switches set what the updater finds, and the counters record what it then did.
struct FakeRuntime final : UpdateRuntime {
    bool present = true;
    bool feed = true;
    bool public_key = true;
    bool throw_on_start = false;
    int started = 0;
    int checks = 0;
    // Only its address matters, as the handle given out and recognised again.
    int controller = 0;

    bool module_present() const override { return present; }
    bool info_key_present(std::string_view key) const override {
        // A key that is neither of the two counts as absent, whatever the switches say.
        return key == imp::feed_key ? feed : key == imp::public_key_key && public_key;
    }
    Controller start_controller() override {
        // Throws before counting, so a failed start leaves `started` as it was.
        if (throw_on_start) throw std::runtime_error("the module failed");
        ++started;
        return Controller{&controller};
    }
    // Adds one only for the handle that start_controller gave; a check with another handle leaves
    // the count unchanged and so shows up in the test.
    void check(Controller given) override { checks += given.handle == &controller; }
};

// A handler that does nothing: the tests only run the main queue.
struct Idle : platform::Handler {
    void on_resume() override {}
    void on_window_event(platform::WindowId, const platform::WindowEvent&) override {}
    void on_user_event(const platform::UserEvent&) override {}
    void on_wake() override {}
    platform::ControlFlow before_wait() override { return {platform::ControlFlow::Wait{}}; }
};

// The updater keeps its runtime, controller and scheduled flag in globals of `imp`, which outlive
// a test; the fixture sets them up and puts them back.
class UpdaterTest : public ::testing::Test {
protected:
    UpdaterTest() {
        imp::RUNTIME = &fake;
        backend.start(idle);
    }
    ~UpdaterTest() override {
        // `fake` is about to be destroyed, so the pointer to it must go. A SCHEDULED left true
        // would keep the next test's schedule_start from starting anything.
        imp::RUNTIME = nullptr;
        imp::CONTROLLER.reset();
        imp::SCHEDULED = false;
    }

    FakeRuntime fake;
    Idle idle;
    // Declared last and so destroyed first, while the handler it was started with still exists.
    platform::HeadlessBackend backend;
};

TEST_F(UpdaterTest, StartsAControllerOnlyWithTheModuleAndBothKeys) {
    struct Case {
        bool present, feed, public_key, started;
    };
    // `started` is true only in the row where the module and both keys are present.
    const Case cases[] = {
        {true, true, true, true},    {false, true, true, false}, {true, false, true, false},
        {true, true, false, false},  {true, false, false, false},
    };
    for (const Case& c : cases) {
        // Each row has to look like a new run, since schedule_start acts only once while SCHEDULED
        // stays set.
        imp::CONTROLLER.reset();
        imp::SCHEDULED = false;
        fake.present = c.present;
        fake.feed = c.feed;
        fake.public_key = c.public_key;
        fake.started = 0;
        schedule_start(backend);
        // The start runs from the main queue, after the current call.
        EXPECT_FALSE(imp::CONTROLLER);
        backend.pump();
        // Names the failing row by its switches: a module with no feed but a public key reads
        // "101".
        const std::string context = std::to_string(c.present) + std::to_string(c.feed) + std::to_string(c.public_key);
        EXPECT_EQ(imp::CONTROLLER.has_value(), c.started) << context;
        EXPECT_EQ(fake.started, c.started ? 1 : 0) << context;
        // The probe's question ignores the keys.
        EXPECT_EQ(controller_class_present(), c.present) << context;
    }
}

TEST_F(UpdaterTest, ChecksOnlyThroughAStartedController) {
    {
        // The inner scope ends this capture before the second one begins, so the message is not
        // counted there.
        ScopedDiagnosticCapture capture;
        check_for_updates(backend);
        backend.pump();
        EXPECT_EQ(capture.text(), unavailable);
    }
    schedule_start(backend);
    backend.pump();
    ASSERT_TRUE(imp::CONTROLLER);
    ScopedDiagnosticCapture capture;
    check_for_updates(backend);
    EXPECT_EQ(fake.checks, 0);  // posted, not run yet
    backend.pump();
    EXPECT_EQ(fake.checks, 1);
    EXPECT_EQ(capture.text(), "");
}

TEST_F(UpdaterTest, TheStartIsScheduledOncePerRun) {
    schedule_start(backend);
    backend.pump();
    schedule_start(backend);
    backend.pump();
    EXPECT_EQ(fake.started, 1);
    // Even when the first start created nothing, a later resume does not retry.
    imp::CONTROLLER.reset();
    // CONTROLLER is empty again but SCHEDULED is untouched, so this call must start nothing.
    schedule_start(backend);
    backend.pump();
    EXPECT_FALSE(imp::CONTROLLER);
}

TEST_F(UpdaterTest, AFailingStartStopsTheProgram) {
    fake.throw_on_start = true;
    // The statement runs in a child process, so the exception from the main queue ends that child
    // and the test program goes on.
    EXPECT_DEATH(
        {
            schedule_start(backend);
            backend.pump();
        },
        "");
}

TEST(UpdateModuleLoader, FindsTheModuleOnlyWithBothEntryPoints) {
    ModuleRuntime complete(BRIVANE_TEST_UPDATE_MODULE);
    ASSERT_TRUE(complete.module_present());
    const Controller controller = complete.start_controller();
    complete.check(controller);
    complete.check(controller);
    // RTLD_NOLOAD gives a handle only if the library is already loaded, so this reaches the very
    // instance `complete` loaded, with its static controller and count, and not a fresh copy.
    void* library = dlopen(BRIVANE_TEST_UPDATE_MODULE, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(library, nullptr);
    const auto checks = reinterpret_cast<int (*)(void*)>(dlsym(library, "brivane_update_test_checks"));
    ASSERT_NE(checks, nullptr);
    EXPECT_EQ(checks(controller.handle), 2);
    // Gives back only the reference taken by the dlopen above.
    dlclose(library);

    EXPECT_FALSE(ModuleRuntime(BRIVANE_TEST_UPDATE_MODULE_WITHOUT_CHECK).module_present());
    EXPECT_FALSE(ModuleRuntime("/nonexistent/libbrivane-update.so.0").module_present());
}

TEST(UpdateModuleLoader, NothingIsInstalledBesideTheTestProgram) {
    // The test program is not installed: nothing is at its default place, and
    // a plain build has neither key.
    ASSERT_TRUE(installed_module_path());
    EXPECT_EQ(installed_module_path()->filename(), "libbrivane-update.so.0");
    EXPECT_EQ(installed_module_path()->parent_path().filename(), "brivane");
    // No fake is in place: this test has no fixture, and UpdaterTest's destructor sets RUNTIME
    // back to null.
    EXPECT_FALSE(imp::runtime().module_present());
    EXPECT_FALSE(controller_class_present());
    EXPECT_FALSE(imp::info_key_present(imp::feed_key));
    EXPECT_FALSE(imp::info_key_present(imp::public_key_key));
}

}  // namespace
}  // namespace brivane::app::updater
