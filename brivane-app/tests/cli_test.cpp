/*
 * Runs command lines through the argument scan and compares the options, or the usage error, that
 * each one gives. Both tests are tables: a row holds the arguments and the exact result expected,
 * and a row that fails prints its arguments or its message.
 */
#include "brivane-app/src/cli.hpp"

#include <gtest/gtest.h>

namespace brivane::app {
namespace {

// The defaults describe a plain launch, so a row of the table names only what differs from it.
LaunchOptions launch(std::optional<std::string> path, bool quit = false,
                     std::optional<std::string> open = std::nullopt, bool update = false) {
    return LaunchOptions{std::move(path), quit, std::move(open), update};
}

TEST(InteractiveArgs, AcceptedCommandLines) {
    struct Case {
        Args args;
        LaunchOptions expected;
    };
    // `--open-file-probe` takes the next argument whatever it looks like, so `--update-probe`
    // after it is a file name and the update flag stays false. With nothing after it, it has no
    // effect. Given twice, the first value stays, and the second is still consumed: z.deck does
    // not become the launch path.
    const Case cases[] = {
        {{}, launch(std::nullopt)},
        {{"talk.deck"}, launch("talk.deck")},
        {{"notes.txt"}, launch("notes.txt")},  // whatever its extension
        {{""}, launch("")},
        {{"-psn_0_12345"}, launch(std::nullopt)},
        {{"-psn_"}, launch(std::nullopt)},
        {{"--open-file-probe", "x.deck", "y.deck"}, launch("y.deck", false, "x.deck")},
        {{"--open-file-probe"}, launch(std::nullopt)},
        {{"a.deck", "--open-file-probe"}, launch("a.deck")},
        {{"--open-file-probe", "x.deck", "--open-file-probe", "z.deck"}, launch(std::nullopt, false, "x.deck")},
        {{"--quit-guard-probe", "a.deck", "--quit-guard-probe"}, launch("a.deck", true)},
        {{"--update-probe"}, launch(std::nullopt, false, std::nullopt, true)},
        {{"--open-file-probe", "--update-probe"}, launch(std::nullopt, false, "--update-probe")},
    };
    for (const auto& c : cases) {
        auto scanned = scan_interactive_args(c.args);
        ASSERT_TRUE(std::holds_alternative<LaunchOptions>(scanned)) << ::testing::PrintToString(c.args);
        EXPECT_EQ(std::get<LaunchOptions>(scanned), c.expected) << ::testing::PrintToString(c.args);
    }
}

TEST(InteractiveArgs, UsageErrors) {
    const std::string single = "un seul fichier .deck peut être ouvert au lancement";
    struct Case {
        Args args;
        std::string message;
    };
    // The first argument at fault from the left decides the message: in `a.deck b.deck -v` the
    // second file is met before `-v`. `-psn` without its underscore is not the accepted prefix.
    const Case cases[] = {
        {{"-psn"}, "argument inconnu : -psn (usage : brivane-app [fichier.deck])"},
        {{"-p"}, "argument inconnu : -p (usage : brivane-app [fichier.deck])"},
        {{"-"}, "argument inconnu : - (usage : brivane-app [fichier.deck])"},
        {{"a.deck", "b.deck"}, single},
        {{"a.deck", "-v"}, "argument inconnu : -v (usage : brivane-app [fichier.deck])"},
        {{"a.deck", "b.deck", "-v"}, single},
        {{"--stress-deck"}, "argument inconnu : --stress-deck (usage : brivane-app [fichier.deck])"},
    };
    for (const auto& c : cases) {
        auto scanned = scan_interactive_args(c.args);
        ASSERT_TRUE(std::holds_alternative<UsageError>(scanned)) << ::testing::PrintToString(c.args);
        EXPECT_EQ(std::get<UsageError>(scanned).message, c.message);
    }
}

}  // namespace
}  // namespace brivane::app
