// Runs the real program in its --stress-deck mode.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "brivane-app/src/stress.hpp"
#include "brivane-app/tests/program_run.hpp"
#include "brivane-core/src/bundle/bundle.hpp"
#include "brivane-core/tests/temp_folder.hpp"

namespace brivane::app {
namespace {

using test::ProgramRun;
using test::run_program;

class StressProcess : public ::testing::Test {
protected:
    test::TempFolder dir_;
};

TEST_F(StressProcess, WritesADeckThatOpensAgain) {
    const auto out = dir_ / "out.deck";
    // Ten slides are enough to reach the tenth, whose ellipse is turned, and to use each of the
    // nine photos.
    ProgramRun run = run_program("--stress-deck '" + out.string() + "' --slides 10");
    EXPECT_EQ(run.status, 0);
    // The summary goes to standard error even when the run succeeds.
    EXPECT_EQ(run.err, "stress-deck : 10 slides, 9 photos, écrit dans " + out.string() + "\n");

    auto opened = bundle::open_deck(out.string());
    // Stops the test here on a failure, since the lines below dereference `opened`.
    ASSERT_TRUE(opened.has_value()) << opened.error().display();
    const auto& deck = opened->deck;
    const auto& assets = opened->assets;
    EXPECT_EQ(deck.title, "Stress 10 slides");
    ASSERT_EQ(deck.slides.size(), 10u);
    for (std::size_t i = 0; i < 10; ++i) {
        // Notes are expected at indices 0, 3, 6 and 9.
        EXPECT_EQ(deck.slides[i].notes.has_value(), i % 3 == 0) << i;
        EXPECT_EQ(deck.slides[i].elements.size(), 5u);
    }
    // Below ten, indices 3 and 7 are those with i % 4 == 3, which take the surface colour.
    EXPECT_EQ(deck.slides[3].background.color, deck.theme.colors.surface);
    EXPECT_EQ(deck.slides[7].background.color, deck.theme.colors.surface);
    EXPECT_EQ(deck.slides[9].elements[3].transform.rotation, 3.0);
    ASSERT_EQ(assets.entries().size(), 9u);
    // Entries are in byte-wise name order, so the zero-padded numbers put photo 01 first and photo
    // 09 last.
    EXPECT_EQ(assets.entries().begin()->first, "assets/photo-01.png");
    EXPECT_EQ(assets.entries().rbegin()->first, "assets/photo-09.png");
}

TEST_F(StressProcess, UsageErrorsExitTwo) {
    ProgramRun run = run_program("--stress-deck out.deck --slides 0");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "--slides attend un entier au moins égal à 1\n");
    // The cap comes from the code itself, so this case stays one above it when the cap changes.
    run = run_program("--stress-deck out.deck --slides " + std::to_string(stress::max_slides() + 1));
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "--slides attend au plus " + std::to_string(stress::max_slides()) + " slides\n");
    run = run_program("--stress-deck");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "--stress-deck attend un chemin de sortie .deck\n");
}

TEST_F(StressProcess, UnwritableOutputExitsOne) {
    // The folder "missing" is not created, so the arguments are good and the write fails: status 1
    // and not 2.
    ProgramRun run = run_program("--stress-deck '" + (dir_ / "missing/out.deck").string() + "' --slides 1");
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.starts_with("stress-deck: ")) << run.err;
}

}  // namespace
}  // namespace brivane::app
