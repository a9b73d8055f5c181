// The open-file hook's queue and the application's open-file wake-up.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-app/src/diagnostics.hpp"
#include "brivane-app/src/file_open/file_open.hpp"
#include "brivane-app/tests/main/app_fixture.hpp"

namespace brivane::app {
namespace {

using std::filesystem::path;

class OpenFileHook : public ::testing::Test {
protected:
    OpenFileHook() {
        file_open::PROXY.with([](auto& proxy) { proxy.reset(); });
        file_open::take_pending();
    }
    ~OpenFileHook() override {
        file_open::PROXY.with([](auto& proxy) { proxy.reset(); });
        file_open::take_pending();
    }
};

TEST_F(OpenFileHook, QueuesDeckFilesInArrivalOrderAndRefusesTheRest) {
    struct Case {
        std::optional<path> file;
        bool taken;
    };
    const Case cases[] = {
        {path("/docs/Talk.DECK"), true},
        {path("/docs/talk.pptx"), false},
        {std::nullopt, false},
        {path("b.deck"), true},
        {path("/docs/deck"), false},
        {path("/docs/notes.deck.txt"), false},
        {path("/docs/\xff\xfe.deck"), true},  // a name in no encoding keeps its bytes
    };
    std::vector<path> expected;
    for (const Case& c : cases) {
        EXPECT_EQ(file_open::open_file(c.file), c.taken) << (c.file ? c.file->string() : "none");
        if (c.taken) expected.push_back(*c.file);
    }
    EXPECT_EQ(file_open::take_pending(), expected);
    EXPECT_TRUE(file_open::take_pending().empty());
}

TEST_F(OpenFileHook, WakesTheLoopOnceInstalled) {
    platform::HeadlessBackend backend;
    // Before the hook is installed the path waits, and nobody is woken.
    EXPECT_TRUE(file_open::open_file(path("early.deck")));
    file_open::install_open_file_handler(backend.proxy());
    EXPECT_TRUE(file_open::open_file(path("late.deck")));
    EXPECT_FALSE(file_open::open_file(path("late.key")));

    struct Count : platform::Handler {
        int opens = 0;
        void on_resume() override {}
        void on_window_event(platform::WindowId, const platform::WindowEvent&) override {}
        void on_user_event(const platform::UserEvent& event) override {
            opens += std::holds_alternative<platform::UserEvent::OpenFiles>(event.value);
        }
        void on_wake() override {}
        platform::ControlFlow before_wait() override { return {platform::ControlFlow::Wait{}}; }
    } handler;
    backend.start(handler);
    backend.pump();
    EXPECT_EQ(handler.opens, 1);
    EXPECT_EQ(file_open::take_pending(), (std::vector<path>{"early.deck", "late.deck"}));
}

TEST_F(AppTest, AnOpenFilesWakeUpWithoutAProbeLeavesTheLoopRunning) {
    start();
    const std::size_t redraws = window(app->main_window).redraw_requests;
    ScopedDiagnosticCapture capture;
    backend.proxy().post({platform::UserEvent::OpenFiles{}});
    backend.pump();
    EXPECT_EQ(capture.text(), "");
    EXPECT_FALSE(backend.exited());
    EXPECT_EQ(window(app->main_window).redraw_requests, redraws);
}

// The probe compares the document's path with its own, component by
// component, reports once and ends the loop.
TEST(OpenFileProbe, ReportsWhetherTheProbedDocumentIsOpen) {
    struct Case {
        std::optional<path> document;
        std::string line;
    };
    const Case cases[] = {
        {path("/tmp/talk.deck"), "open-file-probe : deck chargé\n"},
        {path("/tmp//talk.deck"), "open-file-probe : deck chargé\n"},
        {path("/tmp/other.deck"), "open-file-probe : ÉCHEC deck non chargé\n"},
        {path("/tmp/Talk.deck"), "open-file-probe : ÉCHEC deck non chargé\n"},
        {std::nullopt, "open-file-probe : ÉCHEC deck non chargé\n"},
    };
    for (const Case& c : cases) {
        AppHarness run;
        LaunchOptions options;
        options.open_file_probe = "/tmp/talk.deck";
        run.start(options);
        run.app->editor.path = c.document;
        const std::size_t redraws = run.window(run.app->main_window).redraw_requests;
        ScopedDiagnosticCapture capture;
        run.backend.proxy().post({platform::UserEvent::OpenFiles{}});
        run.backend.pump();
        const std::string context = c.document ? c.document->string() : "no path";
        EXPECT_EQ(capture.text(), c.line) << context;
        EXPECT_TRUE(run.backend.exited()) << context;
        EXPECT_FALSE(run.app->probe_path) << context;
        EXPECT_EQ(run.window(run.app->main_window).redraw_requests, redraws) << context;
    }
}

}  // namespace
}  // namespace brivane::app
