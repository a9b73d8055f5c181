// Importing a PowerPoint file in place of the document and exporting the
// document as one, through the dialogs on the headless backend.

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-app/src/diagnostics.hpp"
#include "brivane-app/src/pptx/summaries.hpp"
#include "brivane-app/tests/main/flow_fixture.hpp"
#include "brivane-editor/src/insert/defaults.hpp"
#include "brivane-interop/src/pptx.hpp"
#include "brivane-interop/tests/import_test_support.hpp"
#include "brivane-render/src/codec/png_encoder.hpp"
#include "brivane-render/src/scene/paint_text.hpp"
#include "brivane-render/src/scene/text_context.hpp"
#include "brivane-render/tests/support/image_fixtures.hpp"

namespace brivane::app {
namespace {

using interop::test::Parts;
using interop::test::rels_xml;

// Runs the PowerPoint import and export through the menu commands, with scripted answers standing
// for the user at the dialogs. Import tests build small packages from XML parts and look at the
// resulting document and its summary box; export tests read the written file back or import it
// again. Answers are used up in the order the dialogs appear, so each test queues them in that
// order before the command, and an unexpected dialog is counted by the backend. The last tests
// compare imported frames with the editor's own text layout.
const platform::FileFilter pptx_files{"Présentation PowerPoint", {"pptx"}};
const platform::OpenFileRequest import_request{"Importer un fichier PowerPoint", pptx_files};

// The save dialog expected for a proposed name, compared whole with what the backend was asked.
platform::SaveFileRequest export_request(std::string default_name) {
    return {"Exporter en PowerPoint", pptx_files, std::move(default_name)};
}

// The stream is a temporary, closed at the end of the statement, so the file is complete when this
// returns.
void write_bytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Copies the text char by char; a byte above 0x7F keeps its bits when it becomes unsigned.
std::vector<std::uint8_t> bytes_of(const std::filesystem::path& path) {
    const std::string text = read_bytes(path);
    return {text.begin(), text.end()};
}

// The files in `folder`, by name.
std::vector<std::string> names_in(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    // A directory is listed in no particular order, so the names are sorted to be compared with a
    // fixed list.
    std::ranges::sort(names);
    return names;
}

// Keeps the preset's data and replaces only its frame, since the size of the frame decides the
// size of the picture an export makes of it.
model::Element chart(model::Transform frame) {
    model::Element element =
        editor::insert::default_chart_element_preset(editor::insert::ChartPreset::Bars, 1920, 1080);
    element.transform = frame;
    return element;
}

// A presentation of `slides` empty slides whose core title is `title`; slide 2,
// when there is one, holds a table, which the import leaves out with a warning.
Parts presentation(std::size_t slides, std::string_view title) {
    using namespace interop::test;
    Parts parts = basic_parts();
    parts["docProps/core.xml"] =
        R"(<?xml version="1.0" encoding="UTF-8"?><cp:coreProperties xmlns:cp="urn:cp" xmlns:dc="urn:dc"><dc:title>)" +
        std::string(title) + "</dc:title></cp:coreProperties>";
    std::vector<std::string> ids;
    // rId1 goes to the slide master, so slide k takes rId(k + 1): slide 1 is rId2 and slide 3 is
    // rId4.
    std::vector<Rel> rels = {{"rId1", "slideMaster", "slideMasters/slideMaster1.xml"}};
    for (std::size_t k = 1; k <= slides; ++k) {
        const std::string n = std::to_string(k), id = "rId" + std::to_string(k + 1);
        ids.push_back(id);
        rels.push_back({id, "slide", "slides/slide" + n + ".xml"});
        // Every slide starts as a copy of the first one and of its relations; slide 2 may be
        // overwritten below.
        parts["ppt/slides/slide" + n + ".xml"] = parts["ppt/slides/slide1.xml"];
        parts["ppt/slides/_rels/slide" + n + ".xml.rels"] = parts["ppt/slides/_rels/slide1.xml.rels"];
    }
    if (slides >= 2) {
        parts["ppt/slides/slide2.xml"] = tree_sheet_xml(
            "p:sld", R"(<p:graphicFrame><p:nvGraphicFramePr><p:cNvPr id="4" name="Tableau"/><p:cNvGraphicFramePr/>)"
                     R"(<p:nvPr/></p:nvGraphicFramePr><p:xfrm><a:off x="0" y="0"/><a:ext cx="914400" cy="914400"/>)"
                     R"(</p:xfrm><a:graphic><a:graphicData uri="http://schemas.openxmlformats.org/drawingml/2006/table">)"
                     R"(<a:tbl/></a:graphicData></a:graphic></p:graphicFrame>)");
    }
    // The presentation lists its slides by relation id and the relations map each id to a part, so
    // both are written from the same ids.
    parts["ppt/presentation.xml"] = presentation_xml(standard_size, master_list + slide_id_list(ids));
    parts["ppt/_rels/presentation.xml.rels"] = rels_xml(rels);
    return parts;
}

// Adds to the dialog flows the steps these tests share: packing a package, and running an import
// or an export to its closing box.
class PptxFlowTest : public FlowTest {
protected:
    // `parts` packed into file(name).
    std::filesystem::path write_package(std::string_view name, const Parts& parts) const {
        const std::filesystem::path path = file(name);
        write_bytes(path, interop::test::package_of(parts));
        return path;
    }

    // Chooses "file.import_pptx" with `chosen` answering the open dialog; the
    // box that ends it is closed with OK.
    void import_file(const std::filesystem::path& chosen) {
        // The open dialog's answer comes first, then the box's. With unsaved changes a question
        // precedes both, so the caller must queue its answer before calling this.
        backend.script(path(chosen));
        backend.script(button(0));
        choose("file.import_pptx");
    }

    // Chooses "file.export_pptx" with `chosen` answering the save dialog; the
    // box that ends it is closed with OK.
    void export_to(const std::filesystem::path& chosen) {
        // As for the import, in dialog order. A question about replacing a file would come between
        // the two and take the second answer, so tests that expect it queue their own.
        backend.script(path(chosen));
        backend.script(button(0));
        choose("file.export_pptx");
    }

    static platform::MessageBox info_box(std::string title, std::string text) {
        return {platform::MessageLevel::Info, std::move(title), std::move(text), {"OK"}};
    }
};

TEST_F(PptxFlowTest, AnImportedPresentationReplacesTheDocumentWithoutAPath) {
    // An empty core title makes the deck take its name from the file.
    const std::filesystem::path chosen = write_package("Rapport T3.pptx", presentation(1, ""));
    // A path to be seen going away: the import must clear it, and its folder is where the open
    // dialog starts.
    document().path = file("ancien.deck");
    const std::uint64_t revision = app->editor().revision;
    const std::size_t frames = window(app->main_window()).frames.size();

    backend.script(path(chosen));
    // Used where import_file would queue OK, to note the window's title and frame count as the box
    // appears.
    note_window_at_box();
    choose("file.import_pptx");

    platform::OpenFileRequest asked_for = import_request;
    asked_for.folder = folder.path();  // the document's
    EXPECT_EQ(asked<platform::OpenFileRequest>(), std::vector{asked_for});
    EXPECT_EQ(asked<platform::MessageBox>(), std::vector{info_box("Import terminé", "1 slide importée")});
    EXPECT_EQ(app->editor().deck.title, "Rapport T3");
    EXPECT_EQ(app->editor().deck.slides.size(), 1u);
    EXPECT_EQ(app->editor().path, std::nullopt);
    // A fresh import counts as unmodified, although it has no path yet.
    EXPECT_FALSE(app->editor().history.is_modified());
    // The revision goes on from the old document's instead of starting again, so a comparison with
    // an earlier value sees the change.
    EXPECT_GT(app->editor().revision, revision);
    // after_document_swap ran: the title follows the new document, which
    // shows behind the summary.
    EXPECT_EQ(window(app->main_window()).title, "Rapport T3 - Slide 1/1");
    EXPECT_EQ(title_at_box, "Rapport T3 - Slide 1/1");
    // Exactly one frame is painted between the swap and the box, so the user reads the summary
    // over the new document.
    EXPECT_EQ(frames_at_box, frames + 1);
    EXPECT_EQ(backend.unexpected_dialogs(), 0u);
}

TEST_F(PptxFlowTest, AnUntitledPresentationIsNamedAfterItsFile) {
    struct Case {
        const char* file;
        const char* title;  // the package's
        const char* deck_title;
    };
    // Only the last extension is dropped, so archive.v2.pptx gives archive.v2. A title of blanks
    // counts as none. A lone 0xE9 byte is not valid UTF-8, and each one becomes U+FFFD in the
    // title. A real title in the package wins over the file's name.
    const Case cases[] = {
        {"archive.v2.pptx", "", "archive.v2"},
        {"Bilan.PPTX", " \t ", "Bilan"},
        {"r\xE9sum\xE9.pptx", "", "r\uFFFDsum\uFFFD"},
        {"sans extension", "", "sans extension"},
        {"autre.pptx", "Titre du paquet", "Titre du paquet"},
    };
    // Each import leaves the document unmodified: no question in between.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        import_file(write_package(c.file, presentation(1, c.title)));
        EXPECT_EQ(app->editor().deck.title, c.deck_title);
    }
    EXPECT_EQ(backend.unexpected_dialogs(), 0u);
}

TEST_F(PptxFlowTest, TheSummaryCountsSlidesAndTellsTheWarnings) {
    struct Case {
        std::size_t slides;
        const char* title;  // the package's
        std::string text;
    };
    const std::string table_warning =
        "slide 2, \u201CTableau\u201D : contenu graphicFrame (tableau, graphique natif...) non pris en charge, ignoré";
    // Only slide 2 ever holds the table, so three slides still give one warning, and the nouns
    // follow their counts. The blanks around "  Bilan  " are trimmed from the deck's title.
    const Case cases[] = {
        {1, "Bilan", "1 slide importée"},
        {2, "Bilan", "2 slides importées, 1 avertissement :\n" + table_warning},
        {3, "  Bilan  ", "3 slides importées, 1 avertissement :\n" + table_warning},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slides);
        import_file(write_package("bilan.pptx", presentation(c.slides, c.title)));
        // The list of boxes grows with each import; the last one belongs to this case.
        EXPECT_EQ(asked<platform::MessageBox>().back(), info_box("Import terminé", c.text));
        EXPECT_EQ(app->editor().deck.title, "Bilan");
        EXPECT_EQ(app->editor().deck.slides.size(), c.slides);
    }
    // One box for each import: the warnings are told in the summary and not in a box of their own.
    EXPECT_EQ(asked<platform::MessageBox>().size(), std::size(cases));
    EXPECT_EQ(backend.unexpected_dialogs(), 0u);
}

TEST_F(PptxFlowTest, APictureThatCannotBeDecodedIsNamedInTheSummary) {
    using namespace interop::test;
    // A picture named `name` whose image is the relation `id`, which the slide's relations below
    // resolve to a media file.
    const auto pic = [](std::string_view name, std::string_view id) {
        return R"(<p:pic><p:nvPicPr><p:cNvPr id="4" name=")" + std::string(name) +
               R"("/><p:cNvPicPr/><p:nvPr/></p:nvPicPr><p:blipFill><a:blip r:embed=")" + std::string(id) +
               R"("/></p:blipFill><p:spPr>)" + xfrm_xml(10, 20, 200, 100) + "</p:spPr></p:pic>";
    };
    Parts parts = slide_with_tree(pic("Lue", "rId2") + pic("Abîmée", "rId3"));
    parts["ppt/slides/_rels/slide1.xml.rels"] = rels_xml({{"rId1", "slideLayout", "../slideLayouts/slideLayout1.xml"},
                                                          {"rId2", "image", "../media/lue.png"},
                                                          {"rId3", "image", "../media/abimee.png"}});
    const auto whole = render::encode_png(render::test_support::solid_rgba(2, 2, {10, 20, 30, 255}), 2, 2,
                                          render::PngPixels::Rgba8);
    ASSERT_TRUE(whole.has_value());
    // Its header says 4 × 4 pixels; none follow.
    const auto cut = render::test_support::png_header_only(4, 4);
    parts["ppt/media/lue.png"] = std::string(whole->begin(), whole->end());
    parts["ppt/media/abimee.png"] = std::string(cut.begin(), cut.end());

    import_file(write_package("photos.pptx", parts));
    // The warning names the media file, abimee.png, and not the picture's own name in the slide.
    EXPECT_EQ(asked<platform::MessageBox>(),
              std::vector{info_box("Import terminé", "1 slide importée, 1 avertissement :\n"
                                                     "slide 1, \u201Cabimee.png\u201D : image illisible, non affichée")});
    // The unreadable picture stays on the slide as an element; only its image is missing.
    EXPECT_EQ(app->editor().deck.slides[0].elements.size(), 2u);
    EXPECT_EQ(backend.unexpected_dialogs(), 0u);
}

TEST_F(PptxFlowTest, KeepingUnsavedChangesStopsTheImportBeforeItsDialog) {
    modify();
    const model::Deck before = app->editor().deck;
    // Cancelling the question about unsaved changes ends the command, so no answer is queued for
    // an open dialog.
    backend.script(button(cancel_button));

    choose("file.import_pptx");

    EXPECT_EQ(asked<platform::MessageBox>(), std::vector{question_about("Sans titre")});
    EXPECT_TRUE(asked<platform::OpenFileRequest>().empty());
    EXPECT_EQ(app->editor().deck, before);
    EXPECT_TRUE(app->editor().history.is_modified());
    EXPECT_EQ(backend.unexpected_dialogs(), 0u);
}

TEST_F(PptxFlowTest, AFileThatIsNoPresentationSaysWhyAndKeepsTheDocument) {
    std::vector<std::uint8_t> noise(4096);
    // A xorshift generator with a fixed seed: the noise is the same on each run. The seed must not
    // be zero, since shifts and exclusive ors of zero stay zero.
    std::uint32_t x = 2463534242u;
    for (std::uint8_t& byte : noise) {
        x ^= x << 13, x ^= x >> 17, x ^= x << 5;
        byte = std::uint8_t(x);
    }
    write_bytes(file("bruit.pptx"), noise);
    Parts no_presentation = presentation(1, "");
    // The rest of the package stays whole, so the missing part is the only reason to refuse it.
    no_presentation.erase("ppt/presentation.xml");
    write_package("incomplet.pptx", no_presentation);
    // A plain open of a FIFO for reading waits for a writer, and there is none here, so its kind
    // has to be found out before reading.
    ASSERT_EQ(::mkfifo(file("tube.pptx").c_str(), 0600), 0);
    std::filesystem::create_directory(file("dossier.pptx"));
    // Past what the package reader could inflate in all, refused unread.
    write_bytes(file("énorme.pptx"), {});
    // One byte past 2 GiB, 2147483649 bytes. The shift is done in 64 bits because the value does
    // not fit an int. Growing a file this way writes no data, so the test stays quick.
    std::filesystem::resize_file(file("énorme.pptx"), (std::uint64_t(2) << 30) + 1);

    struct Case {
        const char* name;
        std::string text;  // the start of the error box's text
    };
    const Case cases[] = {
        {"bruit.pptx", "not a PowerPoint package: "},
        {"incomplet.pptx", "missing package part: ppt/presentation.xml"},
        {"tube.pptx", "not a regular file"},
        {"dossier.pptx", "not a regular file"},
        {"absent.pptx", "No such file or directory"},
        {"énorme.pptx", "file too large"},
    };
    // Unsaved changes and a path give the document something to lose in each failing import.
    modify();
    document().path = file("garde.deck");
    const model::Deck kept = app->editor().deck;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Three answers in the order of the dialogs: the question about unsaved changes, the open
        // dialog, then the error box.
        backend.script(button(discard_button));
        backend.script(path(file(c.name)));
        backend.script(button(0));

        choose("file.import_pptx");

        const platform::MessageBox box = asked<platform::MessageBox>().back();
        EXPECT_EQ(box.level, platform::MessageLevel::Error);
        EXPECT_EQ(box.title, "Impossible d'importer");
        EXPECT_EQ(box.buttons, std::vector<std::string>{"OK"});
        EXPECT_TRUE(box.text.starts_with(c.text)) << box.text;
        // Discarding was only agreed to: the document is still there, unsaved.
        EXPECT_EQ(app->editor().deck, kept);
        EXPECT_EQ(app->editor().path, file("garde.deck"));
        // Still modified after a failure, which is why each turn of the loop is asked about it
        // again.
        EXPECT_TRUE(app->editor().history.is_modified());
    }
    EXPECT_EQ(asked<platform::OpenFileRequest>().size(), std::size(cases));
    EXPECT_EQ(backend.unexpected_dialogs(), 0u);
}

TEST_F(PptxFlowTest, ACancelledImportChangesNothing) {
    modify();
    const model::Deck before = app->editor().deck;
    // Agreeing to discard comes before the file is chosen, so cancelling the second dialog must
    // still leave the document as it was.
    backend.script(button(discard_button));
    backend.script(cancel());
    choose("file.import_pptx");
    // The document has no path here, so the request names no folder to start in.
    EXPECT_EQ(asked<platform::OpenFileRequest>(), std::vector{import_request});
    EXPECT_EQ(app->editor().deck, before);
    EXPECT_TRUE(app->editor().history.is_modified());
    EXPECT_EQ(backend.unexpected_dialogs(), 0u);
}

// --- Export --------------------------------------------------------------------------

TEST_F(PptxFlowTest, TheExportWritesAPackageAndSummarisesItsReport) {
    model::Deck& deck = document().deck;
    deck.slides[0].notes = "Parler des ventes";
    // One element that exports well and two that cannot: a chart too narrow to draw and an image
    // whose asset the document does not have.
    deck.slides[0].elements = {chart({100, 100, 800, 450, 0}), chart({0, 0, 0.2, 300, 0}),
                               model::Element::make({0, 0, 10, 10, 0}, model::ImageElement{"assets/absente.png"})};
    act(panels::actions::Action::SlideNew);
    const model::Deck before = app->editor().deck;
    const std::uint64_t revision = app->editor().revision;
    ScopedDiagnosticCapture diagnostics;

    // Given without an extension; the export adds .pptx, and the summary names the file really
    // written.
    export_to(file("bilan"));

    const std::filesystem::path written = file("bilan.pptx");
    EXPECT_EQ(asked<platform::SaveFileRequest>(), std::vector{export_request("Sans titre.pptx")});
    // The second element is numbered 3 and the third 4 in the names the report gives them.
    const std::vector<interop::InteropWarning> warnings = {
        {1, "Graphique 3", "graphique sans rendu fourni, élément ignoré"},
        {1, "Image 4", "média \"assets/absente.png\" introuvable dans le document, image ignorée"},
    };
    EXPECT_EQ(asked<platform::MessageBox>(),
              std::vector{info_box("Export terminé", pptx_flows::export_summary(written, warnings))});
    // Spelled out in full as well, since the comparison above builds its expected text with the
    // same export_summary the application may use.
    EXPECT_EQ(asked<platform::MessageBox>()[0].text,
              "Présentation PowerPoint exportée :\n" + written.string() + "\n\n2 avertissements :\n"
              "slide 1, \u201CGraphique 3\u201D : graphique sans rendu fourni, élément ignoré\n"
              "slide 1, \u201CImage 4\u201D : média \"assets/absente.png\" introuvable dans le document, image ignorée");
    // Charts are drawn at twice their size: 0.2 × 2 is 0.4 px, which comes to 0, and 300 × 2 is
    // 600, hence 0x600. The technical reason goes to the diagnostics, while the box only says the
    // chart was left out.
    EXPECT_EQ(diagnostics.text(),
              "export pptx: graphique ignoré : 0x600 px is not renderable (element size 0.2x300 pt, scale 2)\n");

    auto read_back = interop::pptx_to_deck(bytes_of(written));
    ASSERT_TRUE(read_back.has_value()) << read_back.error().display();
    ASSERT_EQ(read_back->deck.slides.size(), 2u);
    EXPECT_EQ(read_back->deck.slides[0].notes, "Parler des ventes");
    // The chart came back as its picture.
    ASSERT_EQ(read_back->deck.slides[0].elements.size(), 1u);
    EXPECT_EQ(read_back->assets.entries().size(), 1u);
    // Nothing but the package is left in the folder, so no temporary file stays behind.
    EXPECT_EQ(names_in(folder.path()), std::vector<std::string>{"bilan.pptx"});

    // An export changes nothing of the document.
    EXPECT_EQ(app->editor().deck, before);
    EXPECT_EQ(app->editor().revision, revision);
    EXPECT_EQ(app->editor().path, std::nullopt);
    // An export is not a save: the changes still count as unsaved.
    EXPECT_TRUE(app->editor().history.is_modified());
    EXPECT_EQ(backend.unexpected_dialogs(), 0u);
}

TEST_F(PptxFlowTest, ChartProgressShowsInTheTitleUntilTheExportEnds) {
    // One chart on each of two slides, so the progress has to count over the whole deck and not
    // slide by slide.
    document().deck.slides[0].elements = {chart({0, 0, 300, 200, 0})};
    act(panels::actions::Action::SlideNew);
    document().current().elements = {chart({0, 0, 200, 100, 0})};
    // The slides were changed directly, so the title is brought up to date first; otherwise the
    // value noted next might not be the one the export restores.
    windows_part().sync_title();
    const std::string title = window(app->main_window()).title;
    // The list holds every title given so far. Remembering its length lets the check below look
    // only at those the export set.
    const std::size_t before = window(app->main_window()).titles.size();

    backend.script(path(file("bilan.pptx")));
    note_window_at_box();
    choose("file.export_pptx");

    // The title is the document's again by the time the export's box shows.
    EXPECT_EQ(title_at_box, title);
    const std::vector<std::string>& titles = window(app->main_window()).titles;
    EXPECT_EQ(std::vector(titles.begin() + std::ptrdiff_t(before), titles.end()),
              (std::vector<std::string>{"Export PowerPoint : graphique 1 sur 2\u2026",
                                        "Export PowerPoint : graphique 2 sur 2\u2026", title}));
    EXPECT_EQ(asked<platform::MessageBox>().at(0).title, "Export terminé");
}

TEST_F(PptxFlowTest, TheProposedNameIsTheDocumentsAndStaysInTheFolder) {
    struct Case {
        std::optional<const char*> path;  // the document's
        const char* title;
        const char* name;
    };
    // The document's file name comes before its title and loses only its last extension. A slash
    // would lead into another folder, so it becomes a dash: "../.." turns into "..-..", and with
    // .pptx added into "..-...pptx".
    const Case cases[] = {
        {{}, "Sans titre", "Sans titre.pptx"},
        {"/docs/Bilan T3.deck", "Sans titre", "Bilan T3.pptx"},
        {"/docs/archive.v2.deck", "Sans titre", "archive.v2.pptx"},
        // An imported title may hold anything.
        {{}, "Ventes 2023/2024", "Ventes 2023-2024.pptx"},
        {{}, "../..", "..-...pptx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        document().path = c.path ? std::optional<std::filesystem::path>(*c.path) : std::nullopt;
        document().deck.title = c.title;
        // Cancelled, since only the proposed name matters; the folder must still be empty at the
        // end.
        backend.script(cancel());
        choose("file.export_pptx");
        EXPECT_EQ(asked<platform::SaveFileRequest>().back(), export_request(c.name));
    }
    // One dialog for each case, so a cancelled export ends without a box.
    EXPECT_EQ(backend.dialogs().size(), std::size(cases));
    EXPECT_EQ(backend.unexpected_dialogs(), 0u);
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST_F(PptxFlowTest, ANameWithoutItsExtensionAsksBeforeReplacing) {
    std::ofstream(file("bilan.pptx")) << "ancien";
    // The chosen name, bilan, does not exist, but the file to be written, bilan.pptx, does. The
    // dialog only knew the first, so the application has to ask itself.
    backend.script(path(file("bilan")));
    // The second button declines, and the old content must survive.
    backend.script(button(1));
    choose("file.export_pptx");
    EXPECT_EQ(read_bytes(file("bilan.pptx")), "ancien");
    ASSERT_EQ(asked<platform::MessageBox>().size(), 1u);
    EXPECT_EQ(asked<platform::MessageBox>()[0].title, "Le fichier existe déjà");

    // This time three answers: the same name, the first button to replace the file, and OK for the
    // closing box.
    backend.script(path(file("bilan")));
    backend.script(button(0));
    backend.script(button(0));
    choose("file.export_pptx");
    EXPECT_TRUE(interop::pptx_to_deck(bytes_of(file("bilan.pptx"))).has_value());
    EXPECT_EQ(asked<platform::MessageBox>().back().title, "Export terminé");
    EXPECT_EQ(names_in(folder.path()), std::vector<std::string>{"bilan.pptx"});
    EXPECT_EQ(backend.unexpected_dialogs(), 0u);
}

TEST_F(PptxFlowTest, AFailedWriteSaysWhyAndLeavesWhatWasThere) {
    // Into a folder that does not exist: nothing is left behind.
    export_to(file("absent/bilan.pptx"));
    EXPECT_EQ(asked<platform::MessageBox>().back(),
              error_box("Impossible d'exporter en PowerPoint", "No such file or directory"));
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));

    // Over something that is not a file, written in full first: what was there
    // stays, and another's temporary file beside it too.
    ASSERT_EQ(::mkfifo(file("bilan.pptx").c_str(), 0600), 0);
    // Takes an obvious name for a temporary file, which the export must then neither overwrite nor
    // remove.
    std::ofstream(file("bilan.pptx.tmp")) << "à quelqu'un d'autre";
    export_to(file("bilan.pptx"));
    EXPECT_EQ(asked<platform::MessageBox>().back(),
              error_box("Impossible d'exporter en PowerPoint", "not a regular file"));
    EXPECT_TRUE(std::filesystem::is_fifo(file("bilan.pptx")));
    EXPECT_EQ(read_bytes(file("bilan.pptx.tmp")), "à quelqu'un d'autre");
    // Only the two entries made by the test remain, so the export has removed its own temporary
    // file after failing.
    EXPECT_EQ(names_in(folder.path()), (std::vector<std::string>{"bilan.pptx", "bilan.pptx.tmp"}));
}

TEST_F(PptxFlowTest, AnExportImportedBackKeepsItsSlides) {
    // Three slides added to the first make four; the chart goes on the third and the notes on the
    // last, to show that order is kept.
    for (int k = 0; k < 3; ++k) act(panels::actions::Action::SlideNew);
    document().deck.slides[2].elements = {chart({0, 0, 400, 300, 0})};
    document().deck.slides[3].notes = "Conclure";
    document().deck.title = "Bilan annuel";
    export_to(file("aller.pptx"));
    ASSERT_EQ(asked<platform::MessageBox>().back().title, "Export terminé");

    // An export leaves the document modified, so the import asks about it first and this answer
    // has to come before the two that import_file queues.
    backend.script(button(discard_button));
    import_file(file("aller.pptx"));

    EXPECT_EQ(asked<platform::MessageBox>().back(), info_box("Import terminé", "4 slides importées"));
    EXPECT_EQ(app->editor().deck.slides.size(), 4u);
    EXPECT_EQ(app->editor().deck.title, "Bilan annuel");
    EXPECT_EQ(app->editor().deck.slides[3].notes, "Conclure");
    // The chart's picture is decoded for painting.
    ASSERT_EQ(app->editor().deck.slides[2].elements.size(), 1u);
    // The chart went out as a picture, so what comes back in its place is an image element.
    const auto* image = std::get_if<model::ImageElement>(
        &std::get<model::KnownElementKind>(app->editor().deck.slides[2].elements[0].kind));
    ASSERT_NE(image, nullptr);
    const auto decoded = app->assets().get(image->asset);
    ASSERT_NE(decoded, nullptr);
    // The chart's frame is 400 wide and charts are drawn at twice their size, hence 800 pixels.
    EXPECT_EQ(decoded->width(), 800u);
    EXPECT_EQ(app->editor().path, std::nullopt);
}

// Light, medium and semibold go out as the family names of their installed
// faces ("Inter Semi Bold"), which other readers know; they come back as the
// family and weight they were.
TEST_F(PptxFlowTest, AnExportImportedBackKeepsItsFamiliesAndWeights) {
    using W = model::FontWeight;
    std::vector<std::pair<std::string, W>> faces;
    for (const W weight : {W::Light, W::Regular, W::Medium, W::Semibold, W::Bold}) faces.emplace_back("Inter", weight);
    // This family may not be installed, and its weights can only be checked where its faces are;
    // without it the test goes on with Inter alone.
    if (render::TEXT_CX.borrow()->named_face("IBM Plex Mono", 500)) {
        faces.emplace_back("IBM Plex Mono", W::Medium);
        faces.emplace_back("IBM Plex Mono", W::Semibold);
    }
    std::vector<model::Element>& elements = document().deck.slides[0].elements;
    for (const auto& [family, weight] : faces) {
        elements.push_back(model::Element::make(
            {100, 100 + 80 * double(elements.size()), 1200, 80, 0},
            model::TextElement{.content = "Épreuve",
                               .font_family = family,
                               .font_size = 40,
                               .weight = weight,
                               .color = {24, 27, 41, 255},
                               .align = model::TextAlign::Left}));
    }
    export_to(file("graisses.pptx"));
    ASSERT_EQ(asked<platform::MessageBox>().back().title, "Export terminé");

    backend.script(button(discard_button));
    import_file(file("graisses.pptx"));

    std::vector<std::pair<std::string, W>> imported;
    for (const model::Element& element : app->editor().deck.slides[0].elements) {
        const auto& text = std::get<model::TextElement>(std::get<model::KnownElementKind>(element.kind));
        imported.emplace_back(text.font_family, text.weight);
    }
    // Compares family and weight in slide order, so a weight left inside the family name, such as
    // "Inter Semi Bold", would show.
    EXPECT_EQ(imported, faces);
}

// A frame its file grows to fit its text comes in as tall as the editor lays
// that text out, its top edge kept, and the shape drawn under it grows with it;
// a frame that does not grow keeps its height.
TEST_F(PptxFlowTest, ATextThatGrowsToFitIsAsTallAsItsText) {
    using interop::test::sp_xml;
    using interop::test::xfrm_xml;
    // Four paragraphs need far more height than the 40 given to both shapes.
    const std::string paragraphs = "<a:p><a:r><a:t>Un</a:t></a:r></a:p><a:p><a:r><a:t>Deux</a:t></a:r></a:p>"
                                   "<a:p><a:r><a:t>Trois</a:t></a:r></a:p><a:p><a:r><a:t>Quatre</a:t></a:r></a:p>";
    const std::string red = R"(<a:solidFill><a:srgbClr val="FF0000"/></a:solidFill>)";
    const auto body = [&](std::string_view fit) {
        return "<p:txBody><a:bodyPr>" + std::string(fit) + "</a:bodyPr>" + paragraphs + "</p:txBody>";
    };
    // The two shapes differ in place and in their fit: spAutoFit makes the shape grow with its
    // text, normAutofit leaves its size alone.
    import_file(write_package(
        "grandit.pptx",
        interop::test::slide_with_tree(sp_xml("Grandit", xfrm_xml(100, 100, 600, 40) + red, body("<a:spAutoFit/>")) +
                                       sp_xml("Fixe", xfrm_xml(900, 100, 600, 40) + red, body("<a:normAutofit/>")))));

    const std::vector<model::Element>& elements = app->editor().deck.slides[0].elements;
    ASSERT_EQ(elements.size(), 4u);  // each shape, then its text
    const model::Transform& shape = elements[0].transform;
    const model::Transform& frame = elements[1].transform;
    const auto& text = std::get<model::TextElement>(std::get<model::KnownElementKind>(elements[1].kind));
    // Laid out with the function the editor itself uses, so the expected height follows the fonts
    // at hand and needs no fixed number.
    const double laid_out = render::layout_text_element(text_cx(), text, frame).height;
    EXPECT_GT(laid_out, 3 * 40) << "four lines in a frame of about one";
    EXPECT_DOUBLE_EQ(frame.h, laid_out);
    EXPECT_DOUBLE_EQ(shape.y, 100);
    EXPECT_GT(frame.y, shape.y);
    // The space under the text equals the space above it, so the shape grew by as much as the text
    // did.
    EXPECT_NEAR(shape.y + shape.h - (frame.y + frame.h), frame.y - shape.y, 1e-9)
        << "the shape keeps its insets around the grown text";
    EXPECT_DOUBLE_EQ(elements[2].transform.h, 40) << "the shape whose text does not grow";
    // The text's frame is the shape less its insets, so it is lower than 40.
    EXPECT_LT(elements[3].transform.h, 40);
}

// A highlighted text comes in over a rectangle of its highlight fitted round its
// laid-out lines: as wide as its line, where its alignment puts it, and as tall
// as its text, turned with its frame.
TEST_F(PptxFlowTest, AHighlightIsFittedRoundItsLines) {
    using interop::test::sp_xml;
    using interop::test::xfrm_xml;
    // Without insets the text's frame is the whole box, and with the text centred, a mark placed
    // at the frame's left edge would be found out.
    const std::string body =
        R"(<p:txBody><a:bodyPr lIns="0" tIns="0" rIns="0" bIns="0"/><a:p><a:pPr algn="ctr"/><a:r><a:rPr sz="2400">)"
        R"(<a:highlight><a:srgbClr val="0D84A1"/></a:highlight></a:rPr><a:t>Lorem</a:t></a:r></a:p></p:txBody>)";
    import_file(write_package(
        "surligne.pptx", interop::test::slide_with_tree(sp_xml("Droit", xfrm_xml(100, 100, 800, 200) + "<a:noFill/>", body) +
                                                        sp_xml("Tourné", xfrm_xml(100, 500, 800, 200, R"( rot="5400000")") +
                                                                             "<a:noFill/>",
                                                               body))));

    const std::vector<model::Element>& elements = app->editor().deck.slides[0].elements;
    ASSERT_EQ(elements.size(), 4u);  // each highlight, then its text
    const model::Transform& mark = elements[0].transform;
    const model::Transform& frame = elements[1].transform;
    const auto& text = std::get<model::TextElement>(std::get<model::KnownElementKind>(elements[1].kind));
    const render::TextLayout layout = render::layout_text_element(text_cx(), text, frame);
    // The checks that follow use the first line only, which stands for the whole text as long as
    // there is just one.
    ASSERT_EQ(layout.lines.size(), 1u);
    // A line's x is counted from the left of its frame, so the frame's own x is added to place it
    // on the slide.
    EXPECT_NEAR(mark.x, frame.x + layout.lines[0].x, 1e-9);
    EXPECT_NEAR(mark.w, layout.lines[0].width, 1e-9);
    EXPECT_LT(mark.w, frame.w / 2) << "a word, not the frame";
    EXPECT_DOUBLE_EQ(mark.y, frame.y);
    EXPECT_DOUBLE_EQ(mark.h, layout.height);

    // Turned a quarter clockwise, the frame's top is on the right: the box's
    // offset from the frame's centre turns with it.
    const model::Transform& turned_mark = elements[2].transform;
    const model::Transform& turned = elements[3].transform;
    // How far the mark's centre lies from the frame's centre, across and down, taken from the
    // upright pair.
    const double along = mark.x + mark.w / 2 - (frame.x + frame.w / 2);
    const double down = mark.y + mark.h / 2 - (frame.y + frame.h / 2);
    // The file counts in 60000ths of a degree: 5400000 / 60000 is 90.
    EXPECT_EQ(turned_mark.rotation, 90);
    // Width and height are kept as before the turn, and the rotation is applied about the centre,
    // so only the centre moves.
    EXPECT_EQ(turned_mark.w, mark.w);
    // With y pointing down, a quarter turn clockwise takes an offset (along, down) to (-down,
    // along). A mark 80 above the centre, down = -80, ends up 80 to the right of it.
    EXPECT_NEAR(turned_mark.x + turned_mark.w / 2, turned.x + turned.w / 2 - down, 1e-9);
    EXPECT_NEAR(turned_mark.y + turned_mark.h / 2, turned.y + turned.h / 2 + along, 1e-9);
}

// A text its file sets in the middle or at the bottom of its box sits there as
// the editor lays it out, however far the import's estimate of its lines was
// off: here a word wider than the box per paragraph, which stays whole on one
// line where the estimate breaks it in two.
TEST_F(PptxFlowTest, ATextSetInTheMiddleOrAtTheBottomSitsThereByItsLaidOutHeight) {
    using interop::test::sp_xml;
    using interop::test::xfrm_xml;
    // Each paragraph is a single word of 24 letters, wider than the 400 of its box and without a
    // place to break.
    std::string paragraphs;
    for (int i = 0; i < 3; ++i) paragraphs += "<a:p><a:r><a:t>Wwwwwwwwwwwwwwwwwwwwwwww</a:t></a:r></a:p>";
    const auto body = [&](std::string_view anchor) {
        return R"(<p:txBody><a:bodyPr lIns="0" tIns="0" rIns="0" bIns="0" anchor=")" + std::string(anchor) +
               R"("/>)" + paragraphs + "</p:txBody>";
    };
    import_file(write_package("ancres.pptx", interop::test::slide_with_tree(
                                                 sp_xml("Milieu", xfrm_xml(100, 100, 400, 400), body("ctr")) +
                                                 sp_xml("Bas", xfrm_xml(600, 100, 400, 400), body("b")))));

    const std::vector<model::Element>& elements = app->editor().deck.slides[0].elements;
    // The shapes have no fill, so each gives its text alone and elements[k] is a text.
    ASSERT_EQ(elements.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) {
        const model::Transform& frame = elements[k].transform;
        const auto& text = std::get<model::TextElement>(std::get<model::KnownElementKind>(elements[k].kind));
        const render::TextLayout layout = render::layout_text_element(text_cx(), text, frame);
        // One line for each paragraph, which fixes the height the position has to be worked out
        // from.
        EXPECT_EQ(layout.lines.size(), 3u);
        EXPECT_DOUBLE_EQ(frame.h, layout.height);
    }
    // Both boxes run from y = 100 to 500. The middle is 100 + 400 / 2 = 300, and the bottom edge
    // is 500, whatever height the text turns out to have.
    EXPECT_NEAR(elements[0].transform.y + elements[0].transform.h / 2, 300, 1e-9) << "the middle of its box";
    EXPECT_NEAR(elements[1].transform.y + elements[1].transform.h, 500, 1e-9) << "the bottom of its box";
}

}  // namespace
}  // namespace brivane::app
