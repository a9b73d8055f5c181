// The program in its --ui-snapshot mode, without a display: exit statuses,
// what it writes on standard error, and hostile decks.

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-app/tests/export/export_fixture.hpp"
#include "brivane-app/tests/program_run.hpp"
#include "brivane-core/src/bundle/bundle.hpp"
#include "brivane-core/src/zip/archive_writer.hpp"
#include "brivane-core/tests/temp_folder.hpp"

namespace brivane::app {
namespace {

namespace fs = std::filesystem;

using test::shell_word;

// GoogleTest builds a new fixture for each test, so no test sees another's files: `home` becomes
// the child program's HOME, while `folder` takes the decks and pictures.
class SnapshotProcess : public ::testing::Test {
protected:
    // The program without a display, HOME in a folder of its own.
    test::ProgramRun run(const std::string& arguments) const {
        return test::run_without_display(arguments, home.path());
    }
    // The ASSERT returns from this helper alone: when the archive cannot be made, the failure is
    // recorded, no file is written and the calling test goes on.
    void write_zip(const fs::path& path, const std::vector<zip::ArchiveEntry>& entries) const {
        auto zip = zip::write_archive(entries, {});
        ASSERT_TRUE(zip.has_value());
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(zip->data()), std::streamsize(zip->size()));
    }

    test::TempFolder home;
    test::TempFolder folder;
};

TEST_F(SnapshotProcess, WritesTheFrameSilently) {
    // The accent takes a non-ASCII path through the shell and the program's arguments.
    const fs::path out = folder / "démo.png";
    const test::ProgramRun ran = run("--ui-snapshot " + shell_word(out));
    EXPECT_EQ(ran.status, 0);
    EXPECT_EQ(ran.err, "");
    EXPECT_EQ(test::png_size(test::file_bytes(out)), std::pair(2896u, 1812u));

    // The presenter view of an opened deck.
    const fs::path deck = folder / "bilan.deck";
    ASSERT_TRUE(bundle::save_deck(deck, test::small_deck(2, 1920, 1080), {}).has_value());
    const fs::path view = folder / "vue.png";
    // --ui-snapshot stands last here, so the mode has to be recognised behind other options too.
    const test::ProgramRun presented =
        run("--presenter --open " + shell_word(deck) + " --ui-snapshot " + shell_word(view));
    EXPECT_EQ(presented.status, 0);
    EXPECT_EQ(presented.err, "");
    EXPECT_EQ(test::png_size(test::file_bytes(view)), std::pair(2896u, 1812u));
}

TEST_F(SnapshotProcess, UsageErrorsAndFailures) {
    const fs::path out = folder / "out.png";
    struct Case {
        std::string arguments;
        int status;
        // Left empty when the exact text is not pinned down: the loop then checks only that the
        // message starts with "ui-snapshot: ".
        std::string err;
    };
    // Status 2 goes with a command line that is refused, status 1 with a well-formed one whose
    // deck or output fails. For a missing deck and for a folder given as a deck, the expected text
    // comes from calling open_deck here on the same path, so the program has to pass on that
    // error's own wording.
    const Case cases[] = {
        {"--ui-snapshot", 2, "--ui-snapshot attend un chemin de sortie .png\n"},
        {"--ui-snapshot " + shell_word(out) + " --zoom 0", 2, "--zoom attend un pourcentage positif\n"},
        {"--ui-snapshot " + shell_word(out) + " --presenter --zoom 100", 2,
         "--presenter ne se combine pas avec --select, --expand-inspector, --edit-notes, --set-family, "
         "--font-picker, --shape-menu, --chart-menu, --context-menu, --color-picker, --set-fill ou --chart-data\n"},
        {"--ui-snapshot " + shell_word(out) + " --export-pdf x.pdf", 2,
         "argument inconnu avec --ui-snapshot : --export-pdf\n"},
        {"--ui-snapshot " + shell_word(out) + " --open " + shell_word(folder / "absent.deck"), 1,
         "ui-snapshot: " + bundle::open_deck(folder / "absent.deck").error().display() + "\n"},
        {"--ui-snapshot " + shell_word(out) + " --open " + shell_word(folder.path()), 1,
         "ui-snapshot: " + bundle::open_deck(folder.path()).error().display() + "\n"},
        {"--ui-snapshot " + shell_word(folder / "absent" / "out.png"), 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const test::ProgramRun ran = run(c.arguments);
        EXPECT_EQ(ran.status, c.status);
        if (c.err.empty()) {
            EXPECT_TRUE(ran.err.starts_with("ui-snapshot: ")) << ran.err;
        } else {
            EXPECT_EQ(ran.err, c.err);
        }
        // Nothing removes `out` between cases, so a run that left a picture would fail its own
        // case and those after it.
        EXPECT_FALSE(fs::exists(out));
    }
}

// Each ends at once with status 1: never a crash, a hang or unbounded memory.
TEST_F(SnapshotProcess, HostileDecks) {
    std::string noise(4096, '\0');
    // The bytes are the same on each run: the product's bits 13 to 20 are kept, so i = 0 gives 0
    // and i = 1 gives 2654435761 >> 13 = 324027, whose low byte is 187.
    for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = char((i * 2654435761u) >> 13);
    std::ofstream(folder / "noise.deck", std::ios::binary) << noise;
    // Opening a pipe to read it normally waits for a writer, and none comes here: a program that
    // opened it like a plain file would hang.
    ASSERT_EQ(::mkfifo((folder / "tube.deck").c_str(), 0600), 0);
    // deck.json past the 64 MiB its text may take, deflated to a few kilobytes.
    const std::vector<std::uint8_t> spaces(std::size_t(65) << 20, ' ');
    write_zip(folder / "json.deck", {{"deck.json", spaces}});
    // One entry more than a bundle may hold.
    std::vector<std::string> names;
    // The `<=` makes 100,001 names, "assets/0" to "assets/100000", against a max_entries of
    // 100,000.
    for (std::size_t i = 0; i <= 100'000; ++i) names.push_back("assets/" + std::to_string(i));
    std::vector<zip::ArchiveEntry> many;
    for (const std::string& name : names) many.push_back({name, {}});
    write_zip(folder / "many.deck", many);

    for (const char* name : {"noise.deck", "tube.deck", "json.deck", "many.deck"}) {
        SCOPED_TRACE(name);
        const fs::path deck = folder / name;
        const test::ProgramRun ran =
            run("--ui-snapshot " + shell_word(folder / "out.png") + " --open " + shell_word(deck));
        EXPECT_EQ(ran.status, 1);
        // open_deck also runs on the hostile file inside the test process, so the library itself
        // has to refuse it without hanging.
        EXPECT_EQ(ran.err, "ui-snapshot: " + bundle::open_deck(deck).error().display() + "\n");
        EXPECT_FALSE(fs::exists(folder / "out.png"));
    }
}

}  // namespace
}  // namespace brivane::app
