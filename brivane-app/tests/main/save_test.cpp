// Saving the document: the dialog, the extension, replacing, failures.

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "brivane-app/tests/main/flow_fixture.hpp"

namespace brivane::app {
namespace {

// Part of each expected request below, so comparing a whole request also checks the filter
// offered.
const platform::FileFilter deck_files{"Présentation Brivane", {"deck"}};

// Each case saves once from a fresh harness and compares the dialog, the file and the document's
// state with its row. The folder is shared by the cases, so each must leave it empty for the next.
TEST_F(FlowTest, SaveAsksWhereWhenItMustAndAddsTheExtension) {
    struct Case {
        const char* name;
        std::optional<const char*> path;  // the document's, in the folder
        const char* title;  // the deck's
        const char* id;
        // None when the save must go straight to the document's path without a dialog.
        std::optional<platform::SaveFileRequest> request;
        std::optional<const char*> chosen;  // in the folder; none cancels
        // None when nothing may be written: the document then keeps its path and stays modified.
        std::optional<const char*> written;
    };
    // The extension is appended, not substituted: "notes.txt" becomes "notes.txt.deck".
    // "Talk.DECK" is left alone, as case does not count. The suggested name comes from the path
    // when there is one ("bilan.deck", though the title is "Sans titre"), otherwise from the
    // title.
    const Case cases[] = {
        {"first save", {}, "Sans titre", "file.save",
         platform::SaveFileRequest{"Enregistrer", deck_files, "Sans titre.deck"}, "notes.txt", "notes.txt.deck"},
        {"first save of a titled deck", {}, "Bilan", "file.save",
         platform::SaveFileRequest{"Enregistrer", deck_files, "Bilan.deck"}, "bilan", "bilan.deck"},
        {"save as", "bilan.deck", "Sans titre", "file.save_as",
         // In the document's folder.
         platform::SaveFileRequest{"Enregistrer sous", deck_files, "bilan.deck", folder.path()}, "Talk.DECK",
         "Talk.DECK"},
        {"save as, untitled", {}, "Sans titre", "file.save_as",
         platform::SaveFileRequest{"Enregistrer sous", deck_files, "Sans titre.deck"}, "a.deck", "a.deck"},
        {"save", "bilan.deck", "Sans titre", "file.save", {}, {}, "bilan.deck"},
        {"cancelled", {}, "Sans titre", "file.save",
         platform::SaveFileRequest{"Enregistrer", deck_files, "Sans titre.deck"}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppHarness run;
        run.start();
        App& app = *run.app;
        const std::optional<std::filesystem::path> before =
            c.path ? std::optional(file(*c.path)) : std::nullopt;
        run.document().path = before;
        run.document().deck.title = c.title;
        // Makes the document modified, so that a save has a flag to clear, and gives it the second
        // slide counted after reopening.
        run.act(panels::actions::Action::SlideNew);
        // The answer must be queued before the command runs, since the dialog opens within it.
        if (c.request) run.backend.script(c.chosen ? path(file(*c.chosen)) : cancel());

        run.choose(c.id);

        const auto requests = run.backend.dialogs();
        // Stops the test here on a wrong count, before the first request is read.
        ASSERT_EQ(requests.size(), c.request ? 1u : 0u);
        if (c.request) {
            EXPECT_EQ(std::get<platform::SaveFileRequest>(requests[0]), *c.request);
        }
        if (c.written) {
            const std::filesystem::path written = file(*c.written);
            EXPECT_EQ(app.editor().path, written);
            EXPECT_FALSE(app.editor().history.is_modified());
            // Read back from disk, so the slide count and title show what was really written.
            auto opened = bundle::open_deck(written);
            ASSERT_TRUE(opened.has_value()) << opened.error().display();
            EXPECT_EQ(opened->deck.slides.size(), 2u);
            EXPECT_EQ(opened->deck.title, c.title);
            // With the expected file gone, the check for an empty folder catches anything else the
            // save left, such as a "notes.txt" beside "notes.txt.deck".
            std::filesystem::remove(written);
        } else {
            EXPECT_EQ(app.editor().path, before);
            EXPECT_TRUE(app.editor().history.is_modified());
        }
        EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
    }
}

// The dialog confirmed the name typed, "talk"; the file written would be
// another one.
TEST_F(FlowTest, SavingOverAFileTheDialogDidNotNameAsksFirst) {
    // The temporary stream closes at the end of this statement, so the old content is on disk
    // before the save.
    std::ofstream(file("talk.deck")) << "ancien";
    modify();

    backend.script(path(file("talk")));
    // Answers the question about replacing: button 1 declines, button 0 further down accepts.
    backend.script(button(1));
    choose("file.save");
    EXPECT_EQ(read_bytes(file("talk.deck")), "ancien");
    EXPECT_EQ(app->editor().path, std::nullopt);
    EXPECT_TRUE(app->editor().history.is_modified());
    ASSERT_EQ(asked<platform::MessageBox>().size(), 1u);
    EXPECT_EQ(asked<platform::MessageBox>()[0].title, "Le fichier existe déjà");
    EXPECT_EQ(asked<platform::MessageBox>()[0].text, "\u201Ctalk.deck\u201D existe déjà. Voulez-vous le remplacer ?");

    // The same name again, now accepted. The old text is no deck, so being able to open the file
    // shows it was replaced.
    backend.script(path(file("talk")));
    backend.script(button(0));
    choose("file.save");
    EXPECT_EQ(app->editor().path, file("talk.deck"));
    EXPECT_FALSE(app->editor().history.is_modified());
    EXPECT_TRUE(bundle::open_deck(file("talk.deck")).has_value());
    EXPECT_FALSE(std::filesystem::exists(file("talk")));
    EXPECT_EQ(backend.unexpected_dialogs(), 0u);
}

TEST_F(FlowTest, AFailedSaveSaysWhyAndChangesNothing) {
    // The folder "absent" is never created, which is what makes the save fail.
    const std::filesystem::path target = file("absent/bilan.deck");
    document().path = target;
    modify();
    // The same save made directly, to get the error text the box must carry. It has to fail, as
    // the error is read without a check.
    const std::string why = bundle::save_deck(target, app->editor().deck, app->editor().assets).error().display();

    choose("file.save");

    // Comparing the whole list also requires that one box, and no more, was shown.
    EXPECT_EQ(asked<platform::MessageBox>(), std::vector{error_box("Impossible d'enregistrer", why)});
    EXPECT_EQ(app->editor().path, target);
    EXPECT_TRUE(app->editor().history.is_modified());
    EXPECT_FALSE(flows_part().save(false));
}

TEST_F(FlowTest, TheDocumentStemIsTheFileNameWithoutItsLastExtension) {
    struct Case {
        std::optional<const char*> path;
        const char* stem;
    };
    // Only the last extension goes, and ".deck" counts as a name without one. The byte E9 alone is
    // not valid UTF-8 and becomes U+FFFD. A path ending in a slash has no file name, so it gives
    // the title, as having no path does.
    const Case cases[] = {
        {{}, "Bilan annuel"},
        {"/docs/archive.tar.deck", "archive.tar"},
        {"/docs/bilan", "bilan"},
        {"/docs/.deck", ".deck"},
        {"/docs/caf\xE9.deck", "caf\uFFFD"},
        {"/docs/", "Bilan annuel"},
    };
    document().deck.title = "Bilan annuel";
    for (const Case& c : cases) {
        document().path = c.path ? std::optional<std::filesystem::path>(*c.path) : std::nullopt;
        EXPECT_EQ(flows_part().document_stem(), c.stem) << (c.path ? *c.path : "(none)");
    }
}

}  // namespace
}  // namespace brivane::app
