// The real program's interactive start without a display.

#include <gtest/gtest.h>

#include "brivane-app/tests/program_run.hpp"

namespace brivane::app {
namespace {

constexpr const char* no_display = "-u DISPLAY -u WAYLAND_DISPLAY";

TEST(InteractiveProcess, WithoutADisplayTheEventLoopCannotBeCreated) {
    test::ProgramRun run = test::run_program("", no_display);
    EXPECT_EQ(run.status, -1);  // stopped, not exited
    EXPECT_EQ(run.err, "failed to create the event loop\n");
}

// The command line is checked before the window system is touched.
TEST(InteractiveProcess, UsageErrorsNeedNoDisplay) {
    test::ProgramRun run = test::run_program("-x", no_display);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "argument inconnu : -x (usage : brivane-app [fichier.deck])\n");
    run = test::run_program("a.deck b.deck", no_display);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "un seul fichier .deck peut être ouvert au lancement\n");
}

}  // namespace
}  // namespace brivane::app
