// Installing the quit and open-file hooks, and the quit hook's answer.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-app/src/diagnostics.hpp"
#include "brivane-app/src/file_open/file_open.hpp"
#include "brivane-app/src/quit_hook/quit_hook.hpp"
#include "brivane-platform/src/headless/headless_backend.hpp"

namespace brivane::app {
namespace {

using platform::Hook;
using platform::HookInstall;

// Records the menu ids the loop receives.
struct MenuRecorder : platform::Handler {
    // In order of arrival, so that a test can check both which ids came and that none came twice.
    std::vector<std::string> ids;
    void on_resume() override {}
    void on_window_event(platform::WindowId, const platform::WindowEvent&) override {}
    void on_user_event(const platform::UserEvent& event) override {
        // Other kinds of user event are let through without a trace.
        if (const auto* menu = std::get_if<platform::UserEvent::Menu>(&event.value)) ids.push_back(menu->id);
    }
    void on_wake() override {}
    platform::ControlFlow before_wait() override { return {platform::ControlFlow::Wait{}}; }
};

// The proxies kept by the two hooks and the pending files live outside the tests, so one test's
// state would be seen by the next. Clearing them on both sides also covers what was left by a test
// without this fixture, and leaves no proxy to a backend that is gone.
class HookTest : public ::testing::Test {
protected:
    HookTest() { reset(); }
    ~HookTest() override { reset(); }
    static void reset() {
        quit_hook::PROXY.with([](auto& proxy) { proxy.reset(); });
        file_open::PROXY.with([](auto& proxy) { proxy.reset(); });
        // Called for its effect; the files it returns are dropped.
        file_open::take_pending();
    }
};

TEST_F(HookTest, InstallingWritesOneLinePerFailureAndAlwaysStoresTheProxy) {
    // One outcome is set on both hooks; each install then has its own line to write, empty when it
    // succeeds.
    struct Case {
        HookInstall outcome;
        std::string quit_line;
        std::string open_line;
    };
    const Case cases[] = {
        {HookInstall::Installed, "", ""},
        {HookInstall::NoApplication, "garde Dock : pas de délégué d'application, garde non installée\n",
         "ouverture Finder : pas de délégué d'application, handler non installé\n"},
        {HookInstall::AlreadyPresent, "garde Dock : applicationShouldTerminate: existe déjà, garde non installée\n",
         "ouverture Finder : application:openFile: existe déjà, handler non installé\n"},
        {HookInstall::AddFailed, "garde Dock : class_addMethod a échoué, garde non installée\n",
         "ouverture Finder : class_addMethod a échoué, handler non installé\n"},
    };
    for (const Case& c : cases) {
        // Without this the proxy stored by the previous case would satisfy the has_value checks
        // even if this install stored nothing.
        reset();
        // A new backend for each case, because a hook once installed stays and would change the
        // outcome of the next install.
        platform::HeadlessBackend backend;
        backend.set_hook_outcome(Hook::Terminate, c.outcome);
        backend.set_hook_outcome(Hook::Open, c.outcome);
        const int outcome = static_cast<int>(c.outcome);
        {
            // Each install has its own capture, so that a line written by the wrong one is
            // noticed.
            ScopedDiagnosticCapture capture;
            quit_hook::install_quit_guard(backend, backend.proxy());
            EXPECT_EQ(capture.text(), c.quit_line) << outcome;
        }
        {
            ScopedDiagnosticCapture capture;
            file_open::install_open_file_handler(backend, backend.proxy());
            EXPECT_EQ(capture.text(), c.open_line) << outcome;
        }
        // The proxy is stored whatever the outcome, even when no hook was installed to use it.
        EXPECT_TRUE(quit_hook::PROXY.with([](auto& proxy) { return proxy.has_value(); })) << outcome;
        EXPECT_TRUE(file_open::PROXY.with([](auto& proxy) { return proxy.has_value(); })) << outcome;
        // Only an installed hook answers the desktop.
        EXPECT_EQ(file_open::send_open_file_probe(backend, "talk.deck"), c.outcome == HookInstall::Installed)
            << outcome;
    }
}

TEST_F(HookTest, ASecondInstallKeepsTheFirstHook) {
    platform::HeadlessBackend backend;
    quit_hook::install_quit_guard(backend, backend.proxy());
    file_open::install_open_file_handler(backend, backend.proxy());
    // The capture starts after the first two installs, so that it holds only the lines of the
    // second ones.
    ScopedDiagnosticCapture capture;
    quit_hook::install_quit_guard(backend, backend.proxy());
    file_open::install_open_file_handler(backend, backend.proxy());
    EXPECT_EQ(capture.text(),
              "garde Dock : applicationShouldTerminate: existe déjà, garde non installée\n"
              "ouverture Finder : application:openFile: existe déjà, handler non installé\n");
    // The refused install must not have removed the hook already there: it still answers.
    EXPECT_TRUE(file_open::send_open_file_probe(backend, "talk.deck"));
}

TEST_F(HookTest, AQuitRequestBecomesAppQuitAndIsAlwaysCancelled) {
    platform::HeadlessBackend backend;
    MenuRecorder loop;
    {
        ScopedDiagnosticCapture capture;
        // The fixture has cleared the proxy and nothing is installed yet, so there is no loop to
        // send to. The answer is Cancel all the same, with a line saying that the request was
        // ignored.
        EXPECT_EQ(quit_hook::should_terminate(), quit_hook::TerminateReply::Cancel);
        EXPECT_EQ(capture.text(), "garde Dock : terminate: intercepté sans boucle, ignoré\n");
    }
    quit_hook::install_quit_guard(backend, backend.proxy());
    backend.start(loop);
    {
        ScopedDiagnosticCapture capture;
        // The system's request, as a signal brings it, through the loop.
        quit_hook::request_terminate(backend);
        // The request reaches the recorder only once the loop turns, hence the pump before the
        // checks.
        backend.pump();
        EXPECT_EQ(capture.text(), "garde Dock : terminate: intercepté, routé vers Quitter\n");
    }
    // The whole list is compared: a single request must give a single "app.quit".
    EXPECT_EQ(loop.ids, std::vector<std::string>{"app.quit"});
    // Zero means that the hook took the request and that none was left to the backend.
    EXPECT_EQ(backend.unhandled_terminations(), 0u);
}

TEST_F(HookTest, AQuitRequestAfterTheLoopEndedIsDropped) {
    // Held in an optional so that the test can destroy the backend while the proxy stored by the
    // hook remains.
    std::optional<platform::HeadlessBackend> backend(std::in_place);
    MenuRecorder loop;
    quit_hook::install_quit_guard(*backend, backend->proxy());
    // The exit is asked for before run, so that run returns instead of waiting for events that
    // never come.
    backend->exit();
    backend->run(loop);
    backend.reset();
    ScopedDiagnosticCapture capture;
    // The proxy is still stored, so the request takes the same way as with a live loop: same
    // answer, same line. That line therefore does not prove that the event arrived; the empty list
    // below shows that it was dropped.
    EXPECT_EQ(quit_hook::should_terminate(), quit_hook::TerminateReply::Cancel);
    EXPECT_EQ(capture.text(), "garde Dock : terminate: intercepté, routé vers Quitter\n");
    EXPECT_TRUE(loop.ids.empty());
}

}  // namespace
}  // namespace brivane::app
