// The File menu's PDF and PNG exports on the headless backend: the dialogs
// asked, the names proposed, the progress in the title, what is written and
// what the user is told.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-app/tests/export/export_fixture.hpp"
#include "brivane-app/tests/export/pdf_reader.hpp"
#include "brivane-app/tests/main/flow_fixture.hpp"
#include "brivane-editor/tests/editor_test_support.hpp"

namespace brivane::app {
namespace {

namespace fs = std::filesystem;

const platform::FileFilter pdf_files{"PDF", {"pdf"}};

// The box that ends a successful export; only the text differs between PDF and PNG.
platform::MessageBox info_box(std::string text) {
    return {platform::MessageLevel::Info, "Export terminé", std::move(text), {"OK"}};
}

class ExportFlowTest : public FlowTest {
protected:
    // The document: `count` small slides titled `title`, saved at `path` when given.
    void use_deck(std::size_t count, std::string title = "Sans titre", std::optional<fs::path> path = {}) {
        open_deck(test::small_deck(count, 96, 54, std::move(title)), std::move(path));
    }
    const std::vector<std::string>& titles() const { return window(app->main_window()).titles; }
    // The titles set by the last menu choice.
    std::vector<std::string> titles_since(std::size_t before) const {
        // Takes the number of titles recorded before the choice. The list only grows, so that
        // count is a valid start for the range; the cast is there because iterator offsets are
        // signed.
        return {titles().begin() + std::ptrdiff_t(before), titles().end()};
    }
};

TEST_F(ExportFlowTest, PdfExportAsksWhereThenWritesTheFileWithItsProgress) {
    use_deck(2);
    const std::size_t before = titles().size();
    // The name is chosen without an extension, and the flow is expected to write "bilan.pdf".
    backend.script(path(file("bilan")));

    choose("file.export_pdf");

    const fs::path written = file("bilan.pdf");
    const platform::SaveFileRequest request{"Exporter en PDF", pdf_files, "Sans titre.pdf"};
    EXPECT_EQ(asked<platform::SaveFileRequest>(), std::vector{request});
    // One title per slide as the export advances, then the document's own title again: two slides
    // give three titles.
    EXPECT_EQ(titles_since(before), (std::vector<std::string>{"Export PDF : slide 1 sur 2\u2026",
                                                              "Export PDF : slide 2 sur 2\u2026",
                                                              "Sans titre - Slide 1/2"}));
    EXPECT_EQ(asked<platform::MessageBox>(), std::vector{info_box("PDF exporté :\n" + written.string())});
    // The objects are looked up by number, so these checks rely on the order in which the writer
    // numbers them: the page count in 2, the title in 3, the first page in 4. The 96 by 54 slide
    // gives a page of the same figures.
    const test::PdfFile pdf = test::read_pdf(read_bytes(written));
    EXPECT_EQ(pdf.object(2)->value("Count"), "2");
    EXPECT_EQ(pdf.object(3)->value("Title"), "(Sans titre)");
    EXPECT_EQ(pdf.object(4)->value("MediaBox"), "[0 0 96 54]");
    EXPECT_EQ(fs::directory_iterator(folder.path())->path(), written);  // nothing else written
}

TEST_F(ExportFlowTest, ThePdfNameProposedFollowsTheDocument) {
    struct Case {
        const char* title;
        std::optional<const char*> path;
        const char* proposed;
    };
    // A saved document proposes its file name and ignores the title, losing only the last
    // extension: "archive.v2.deck" gives "archive.v2.pdf". Without a path the title is used, with
    // each slash turned into a dash, so that "../x/y" stays a plain file name and cannot point to
    // another folder.
    const Case cases[] = {
        {"Bilan 2024", {}, "Bilan 2024.pdf"},
        {"Titre", "archive.v2.deck", "archive.v2.pdf"},
        {"../x/y", {}, "..-x-y.pdf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proposed);
        AppHarness run;
        run.start();
        // The path is only attached to the document and no file is made there; the check that the
        // folder is empty at the end depends on this.
        run.open_deck(test::small_deck(1, 96, 54, c.title), c.path ? std::optional(file(*c.path)) : std::nullopt);
        run.backend.script(cancel());
        run.choose("file.export_pdf");
        ASSERT_EQ(run.backend.dialogs().size(), 1u);
        EXPECT_EQ(std::get<platform::SaveFileRequest>(run.backend.dialogs()[0]).default_name, c.proposed);
    }
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

TEST_F(ExportFlowTest, AnAddedExtensionAsksBeforeReplacing) {
    use_deck(1);
    std::ofstream(file("talk.pdf")) << "ancien";
    // The dialog was answered with "talk", so it had no occasion to ask about "talk.pdf". The flow
    // adds the extension itself and therefore has to ask itself.
    const platform::MessageBox replace{platform::MessageLevel::Warning, "Le fichier existe déjà",
                                       "\u201Ctalk.pdf\u201D existe déjà. Voulez-vous le remplacer ?",
                                       {"Remplacer", "Annuler"}};

    backend.script(path(file("talk")));
    // Buttons are answered by their index in the box's list: 1 is "Annuler", 0 is "Remplacer".
    backend.script(button(1));
    choose("file.export_pdf");
    EXPECT_EQ(asked<platform::MessageBox>(), std::vector{replace});
    EXPECT_EQ(read_bytes(file("talk.pdf")), "ancien");

    backend.script(path(file("talk")));
    backend.script(button(0));
    choose("file.export_pdf");
    // The list covers the whole test: the question from the refused export, then the question and
    // the closing box from the accepted one.
    EXPECT_EQ(asked<platform::MessageBox>(),
              (std::vector{replace, replace, info_box("PDF exporté :\n" + file("talk.pdf").string())}));
    EXPECT_TRUE(read_bytes(file("talk.pdf")).starts_with("%PDF-1.7\n"));
}

TEST_F(ExportFlowTest, PdfFailuresAreShownAndChangeNothing) {
    struct Case {
        const char* name;
        double width;
        const char* chosen;
        const char* message;
    };
    // The message shows two pixels per point: 54 pt give 108 px, while 0.2 pt give 0.4 px, which
    // comes out as 0 and cannot be exported. The second case fails on the file system instead, and
    // the box shows the system's own text.
    const Case cases[] = {
        {"a slide too thin", 0.2, "out.pdf", "slide 1 : taille non exportable : 0x108 px (slide de 0.2x54 pt)"},
        {"a missing folder", 96, "absent/out.pdf", "No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppHarness run;
        run.start();
        run.open_deck(test::small_deck(1, c.width, 54));
        const model::Deck before = run.app->editor().deck;
        run.backend.script(path(file(c.chosen)));
        run.choose("file.export_pdf");
        // Exactly the save dialog and the error box: a failure must not also announce a finished
        // export.
        ASSERT_EQ(run.backend.dialogs().size(), 2u);
        EXPECT_EQ(std::get<platform::MessageBox>(run.backend.dialogs()[1]),
                  error_box("Impossible d'exporter en PDF", c.message));
        EXPECT_EQ(run.app->editor().deck, before);
        // The title has to be the document's again after a failure too, with no progress text left
        // behind.
        EXPECT_EQ(run.window(run.app->main_window()).title, run.app->editor().window_title());
    }
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

TEST_F(ExportFlowTest, PngExportWritesOneFilePerSlideInTheFolderChosen) {
    // Twelve slides take the numbering past 9, which shows the zero padding. The path differs from
    // the title so that the names reveal which one was used.
    use_deck(12, "Titre", file("Bilan.deck"));
    const fs::path slides = file("slides");
    fs::create_directory(slides);
    const std::size_t before = titles().size();
    backend.script(path(slides));

    choose("file.export_png");

    // As the document has a path, the folder dialog starts in the folder that holds it.
    const platform::FolderRequest request{"Exporter les slides en PNG", folder.path()};  // the document's
    EXPECT_EQ(asked<platform::FolderRequest>(), std::vector{request});
    EXPECT_EQ(asked<platform::MessageBox>(),
              std::vector{info_box("12 slide(s) exportée(s) en PNG dans :\n" + slides.string())});
    for (std::size_t k = 1; k <= 12; ++k) {
        // Numbers below 10 get a leading zero, "01" to "09", so that the files sort by name in
        // slide order.
        const std::string name = std::string("Bilan-slide-") + (k < 10 ? "0" : "") + std::to_string(k) + ".png";
        EXPECT_TRUE(fs::exists(slides / name)) << name;
    }
    const std::vector<std::string> set = titles_since(before);
    // Twelve progress titles and the document's own one after them, so index 11 is the last
    // slide's.
    ASSERT_EQ(set.size(), 13u);
    EXPECT_EQ(set.front(), "Export PNG : slide 1 sur 12\u2026");
    EXPECT_EQ(set[11], "Export PNG : slide 12 sur 12\u2026");
    // The window title keeps the extension, "Bilan.deck", while the image names above use "Bilan"
    // alone.
    EXPECT_EQ(set.back(), "Bilan.deck - Slide 1/12");
}

TEST_F(ExportFlowTest, PngNamesFollowTheDocument) {
    struct Case {
        const char* title;
        std::optional<const char*> path;
        const char* first_file;
    };
    // The base name follows the same rules as for the PDF. A single slide is still numbered "01",
    // so two digits are the minimum and do not depend on the slide count.
    const Case cases[] = {
        {"Sans titre", {}, "Sans titre-slide-01.png"},
        {"Titre", "archive.v2.deck", "archive.v2-slide-01.png"},
        {"../x/y", {}, "..-x-y-slide-01.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first_file);
        // Each case exports to a folder of its own, so the count of one file below concerns that
        // case only.
        const test::TempFolder out;
        AppHarness run;
        run.start();
        run.open_deck(test::small_deck(1, 96, 54, c.title), c.path ? std::optional(file(*c.path)) : std::nullopt);
        run.backend.script(path(out.path()));
        run.choose("file.export_png");
        EXPECT_TRUE(fs::exists(out / c.first_file));
        EXPECT_EQ(std::distance(fs::directory_iterator(out.path()), fs::directory_iterator()), 1);
    }
}

TEST_F(ExportFlowTest, APngFailureIsShownAndTheEarlierFilesStay) {
    model::Deck deck = test::small_deck(3, 96, 54, "Sans titre");
    // Only the second slide is too thin. The first is written before the failure and stays, and
    // the third is never reached, hence one file at the end.
    deck.slides[1].size = {0.2, 54};
    open_deck(std::move(deck));
    backend.script(path(folder.path()));
    choose("file.export_png");
    EXPECT_EQ(asked<platform::MessageBox>(),
              std::vector{error_box("Impossible d'exporter les PNG",
                                    "slide 2 : taille non exportable : 0x108 px (slide de 0.2x54 pt)")});
    EXPECT_TRUE(fs::exists(file("Sans titre-slide-01.png")));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

TEST_F(ExportFlowTest, TheDocumentsTitleIsBackBeforeTheBoxThatEndsAnExport) {
    struct Case {
        const char* name;
        const char* menu_id;
        double width;  // a slide this thin cannot be exported
        const char* chosen;
    };
    const Case cases[] = {
        {"a PDF file", "file.export_pdf", 96, "out.pdf"},
        {"a failed PDF file", "file.export_pdf", 0.2, "thin.pdf"},
        {"PNG files", "file.export_png", 96, "."},
        {"failed PNG files", "file.export_png", 0.2, "."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        use_deck(2, "Bilan");
        // The second slide is the one that may fail, so that even the failing cases have a slide
        // to show progress for first.
        document().deck.slides[1].size = {c.width, 54};
        // The cases share one application and its titles add up, so the count is taken after the
        // document is set up and just before the export.
        const std::size_t before = titles().size();
        // "." stands for the test folder itself, as the PNG export asks for a folder and not for a
        // file.
        backend.script(path(file(c.chosen)));
        // Arranged before the choice because the box opens while the choice runs. title_at_box
        // then holds what the window showed at that moment; the title read afterwards would not
        // tell whether it was restored before or after the box.
        note_window_at_box();
        choose(c.menu_id);
        ASSERT_GT(titles().size(), before + 1);  // the progress was shown
        EXPECT_EQ(title_at_box, "Bilan - Slide 1/2");
    }
}

TEST_F(ExportFlowTest, ExportsLandTheSlideTextAndWaitForADrag) {
    for (const char* id : {"file.export_pdf", "file.export_png"}) {
        SCOPED_TRACE(id);
        AppHarness run;
        run.start();
        run.open_deck(test::small_deck(1, 96, 54));
        editor::EditorState& editor = run.document();
        const model::ElementId text = editor.current().elements[1].id;

        run.select({text});
        test::start_test_drag(editor, text);
        run.choose(id);
        // During a drag the export does not even ask where to write.
        EXPECT_TRUE(run.backend.dialogs().empty());
        // Ends the drag, so that the second half tests the open text field alone.
        editor.pointer_up();

        test::open_test_text_edit(editor, text);
        editor.text_edit->editor.insert("Nouveau");
        // The dialog is cancelled, yet the typed text must have reached the document: landing it
        // does not depend on the export being carried out.
        run.backend.script(cancel());
        run.choose(id);
        EXPECT_EQ(run.backend.dialogs().size(), 1u);
        // An assertion that stops the test, since the next line reads through the optional.
        ASSERT_TRUE(editor.text_edit.has_value()) << "typing goes on";
        EXPECT_EQ(editor.text_edit->text(), "Nouveau");
        // Reads the slide element itself and not the editing session, which proves that the text
        // was landed while the field stayed open.
        EXPECT_EQ(std::get<model::TextElement>(std::get<model::KnownElementKind>(editor.current().elements[1].kind))
                      .content,
                  "Nouveau");
    }
}

}  // namespace
}  // namespace brivane::app
