// The --export-pdf mode's arguments, and the editors it starts from.

#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-app/src/export/debug_mode.hpp"
#include "brivane-app/src/snapshot/editors.hpp"
#include "brivane-core/src/bundle/bundle.hpp"
#include "brivane-core/src/stdlib.hpp"
#include "brivane-core/tests/env_setting.hpp"
#include "brivane-core/tests/temp_folder.hpp"
#include "brivane-editor/src/editor_state.hpp"

namespace brivane::app {
namespace {

// What the parser answered, as one line.
std::string described(const ModeParse<export_::DebugExportArgs>& parsed) {
    if (std::holds_alternative<NotThisMode>(parsed)) return "not this mode";
    if (const auto* usage = std::get_if<UsageError>(&parsed)) return "usage: " + usage->message;
    // The two failure answers have returned above, so std::get finds the arguments. If the variant
    // held anything else it would throw std::bad_variant_access and fail the test.
    const auto& args = std::get<export_::DebugExportArgs>(parsed);
    return "export " + args.output + (args.deck ? " from " + *args.deck : "");
}

TEST(ExportPdfMode, ParsesPairsFromTheFirstArgument) {
    struct Case {
        Args args;
        const char* answer;
    };
    // A flag takes the word after it as its value, even one that looks like a flag. So {"--open",
    // "--export-pdf"} names a deck called "--export-pdf", no export is asked for, and the answer
    // is "not this mode" rather than a usage error. When a flag is repeated the last value wins,
    // which is why the fourth row gives b.pdf and y.
    const Case cases[] = {
        {{"--export-pdf", "out.pdf"}, "export out.pdf"},
        {{"--export-pdf", "out.pdf", "--open", "a.deck"}, "export out.pdf from a.deck"},
        {{"--open", "a.deck", "--export-pdf", "out.pdf"}, "export out.pdf from a.deck"},
        {{"--export-pdf", "a.pdf", "--export-pdf", "b.pdf", "--open", "x", "--open", "y"}, "export b.pdf from y"},
        {{"--export-pdf", "-x", "--open", "--ui-snapshot"}, "export -x from --ui-snapshot"},
        {{"--export-pdf"}, "usage: --export-pdf attend un chemin de sortie .pdf"},
        {{"--open", "x", "--export-pdf"}, "usage: --export-pdf attend un chemin de sortie .pdf"},
        {{"--export-pdf", "out.pdf", "--open"}, "usage: --open attend un chemin de fichier .deck"},
        {{"--export-pdf", "out.pdf", "extra"}, "usage: argument inconnu avec --export-pdf : extra"},
        {{"talk.deck", "--export-pdf", "out.pdf"}, "usage: argument inconnu avec --export-pdf : talk.deck"},
        {{"--open", "--export-pdf"}, "not this mode"},
        {{"--export-pdf=out.pdf"}, "not this mode"},
        {{"--stress-deck", "s.deck"}, "not this mode"},
        {{}, "not this mode"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        EXPECT_EQ(described(export_::parse_debug(c.args)), c.answer);
    }
}

TEST(SnapshotEditors, TheDemonstrationDeck) {
    auto demo = snapshot::demo_editor();
    ASSERT_TRUE(demo.has_value()) << demo.error().message;
    const editor::EditorState& state = demo->state;
    EXPECT_EQ(state.deck.title, "Démo");
    // Fatal, because the loop below indexes three slides.
    ASSERT_EQ(state.deck.slides.size(), 3u);
    const char* ids[] = {"titre", "cartes", "kpi"};
    for (std::size_t i = 0; i < 3; ++i) {
        // binding() is a pointer that can be null and the next lines dereference it, so this check
        // has to stop the test rather than just record a failure.
        ASSERT_NE(state.deck.slides[i].binding(), nullptr) << i;
        EXPECT_EQ(state.deck.slides[i].binding()->id, ids[i]);
        EXPECT_EQ(state.deck.slides[i].binding()->pack, stdlib::standard_pack);
        EXPECT_FALSE(state.deck.slides[i].elements.empty());
    }
    // The index counts from 0, so 1 is the second slide, "cartes".
    EXPECT_EQ(state.current_slide, 1u);
    EXPECT_EQ(state.deck.slides[1].notes, "Insister sur le délai de mise en œuvre et le budget.");
    EXPECT_FALSE(state.deck.slides[0].notes.has_value());
    EXPECT_EQ(demo->assets.cache().held_bytes(), 0u);
}

TEST(SnapshotEditors, AnOpenedBundleGetsTheTemplatesItLacks) {
    const test::TempFolder home, folder;
    // Set before either editor is made, so that whatever they look up under HOME comes from an
    // empty folder and not from the account running the tests. It is declared after the folder it
    // names and is therefore destroyed before it.
    const test::HomeSetting home_setting(home.path().c_str());
    auto demo = snapshot::demo_editor();
    ASSERT_TRUE(demo.has_value());
    model::Deck deck = demo->state.deck;
    deck.templates = {};  // the bundle carries none
    const auto path = folder / "sans-templates.deck";
    ASSERT_TRUE(bundle::save_deck(path, deck, {}).has_value());

    auto opened = snapshot::open_editor(path);
    ASSERT_TRUE(opened.has_value()) << opened.error().message;
    const editor::EditorState& state = opened->state;
    // Templates are added to the deck beside the slides; the slides themselves must come back
    // equal to the saved ones.
    EXPECT_EQ(state.deck.slides, deck.slides);
    for (const char* id : {"titre", "cartes", "kpi"}) {
        EXPECT_NE(state.deck.templates.get(stdlib::standard_pack, id), nullptr) << id;
    }
    EXPECT_EQ(state.current_slide, 0u);
    // The editor holds the file's content but not its path, and filling in the missing templates
    // does not count as a modification.
    EXPECT_FALSE(state.path.has_value());
    EXPECT_TRUE(state.selection.empty());
    EXPECT_FALSE(state.history.is_modified());

    // The expected text comes from opening the same absent path directly, so this checks that the
    // bundle's message is passed on unchanged without fixing its wording here.
    EXPECT_EQ(snapshot::open_editor(folder / "absent.deck"),
              std::unexpected(snapshot::SnapshotError{bundle::open_deck(folder / "absent.deck").error().display()}));
}

}  // namespace
}  // namespace brivane::app
