// Replacing the document: new, open, load, and the documents the desktop
// queues.

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-app/src/file_open/file_open.hpp"
#include "brivane-app/tests/main/flow_fixture.hpp"
#include "brivane-core/src/stdlib.hpp"
#include "brivane-editor/tests/editor_test_support.hpp"

namespace brivane::app {
namespace {

// Compared whole with the request the backend recorded, so a changed title, filter label or
// extension fails the test.
const platform::OpenFileRequest open_request{"Ouvrir une présentation", {"Présentation Brivane", {"deck"}}};

model::Deck deck_titled(std::string title, std::size_t slides) {
    // make already gives a deck slides of its own; the loop only tops it up to the count asked for
    // and never removes any.
    model::Deck deck = model::Deck::make(std::move(title));
    while (deck.slides.size() < slides) deck.slides.push_back(model::Slide::empty(1920, 1080));
    return deck;
}

TEST_F(FlowTest, OpeningABundleReplacesTheDocument) {
    // Three bytes that are no real image are enough, because the test only compares the stored
    // assets for equality.
    bundle::AssetStore stored;
    stored.insert("assets/photo.png", {1, 2, 3});
    const std::filesystem::path bilan = write_deck("bilan.deck", deck_titled("Bilan", 3), stored);
    // An image of the document being replaced.
    ASSERT_TRUE(images().insert_rgba("assets/ancienne.png", 1, 1, {0, 0, 0, 255}));
    select({test::element_id('x')});
    // Counted after the selection, so that the check at the end sees only the redraws the opening
    // asks for.
    const std::size_t redraws = window(app->main_window()).redraw_requests;

    // The answer is queued before the menu choice because the dialog is answered while the choice
    // runs. One answer is enough: the document has no changes, so no question comes before the
    // file dialog.
    backend.script(path(bilan));
    choose("file.open");

    EXPECT_EQ(asked<platform::OpenFileRequest>(), std::vector{open_request});
    EXPECT_EQ(app->editor().deck.title, "Bilan");
    EXPECT_EQ(app->editor().deck.slides.size(), 3u);
    EXPECT_EQ(app->editor().path, bilan);
    EXPECT_EQ(app->editor().assets, stored);
    // The image inserted above is looked up in app->assets(), which is checked apart from the
    // editor's own assets: both have to be replaced.
    EXPECT_EQ(app->assets().get("assets/ancienne.png"), nullptr);
    EXPECT_TRUE(app->editor().selection.empty());
    EXPECT_FALSE(app->editor().history.is_modified());
    EXPECT_GT(window(app->main_window()).redraw_requests, redraws);
}

TEST_F(FlowTest, AFileThatIsNoBundleIsReportedAndTheDocumentStays) {
    std::ofstream(file("faux.deck")) << "pas une archive";
    // Opening a FIFO for reading normally blocks until something opens it for writing, and nothing
    // does here. An opening that did not refuse it up front would hang the test instead of failing
    // it.
    ASSERT_EQ(::mkfifo(file("tube.deck").c_str(), 0600), 0);
    for (const char* name : {"faux.deck", "tube.deck", "absent.deck"}) {
        SCOPED_TRACE(name);
        const std::filesystem::path chosen = file(name);
        // The expected reason comes from the bundle reader itself, so the box has to show that
        // reason unaltered, whatever its wording.
        const std::string why = bundle::open_deck(chosen).error().display();
        modify();
        const model::Deck before = app->editor().deck;
        // Recorded dialogs add up over the three rounds, so each round measures from its own
        // start: two boxes are added every time, the question about changes and then the error.
        const std::size_t boxes = asked<platform::MessageBox>().size();

        backend.script(button(discard_button));
        backend.script(path(chosen));
        choose("file.open");

        const std::vector<platform::MessageBox> shown = asked<platform::MessageBox>();
        ASSERT_EQ(shown.size(), boxes + 2);
        EXPECT_EQ(shown.back(), error_box("Impossible d'ouvrir", why));
        // Answering "discard" only allows the opening to go on. As it failed, the changes, the
        // missing path and the modified mark all have to survive.
        EXPECT_EQ(app->editor().deck, before);
        EXPECT_EQ(app->editor().path, std::nullopt);
        EXPECT_TRUE(app->editor().history.is_modified());
    }
}

TEST_F(FlowTest, OpeningAsksAboutChangesFirstAndStopsWhenTold) {
    modify();
    backend.script(button(cancel_button));
    choose("file.open");
    // Cancelling the question ends the flow before any file dialog is asked.
    EXPECT_TRUE(asked<platform::OpenFileRequest>().empty());

    // A cancelled open dialog changes nothing either.
    backend.script(button(discard_button));
    backend.script(cancel());
    choose("file.open");
    // The count covers both choices: none from the first, one from the second.
    EXPECT_EQ(asked<platform::OpenFileRequest>().size(), 1u);
    EXPECT_EQ(app->editor().deck.slides.size(), 2u);
    EXPECT_EQ(backend.unexpected_dialogs(), 0u);
}

TEST_F(FlowTest, ASlideBoundToABuiltInTemplateTheBundleLacksGetsIt) {
    model::Deck deck = deck_titled("Bilan", 1);
    editor::EditorState state;
    state.replace_document(deck, {}, {});
    // A copy of the built-in template is kept, to be inserted now and compared with what the
    // loaded document holds at the end.
    tmpl::Template titre;
    for (tmpl::Template& t : stdlib::standard_templates()) {
        if (t.id == "titre") titre = t;
    }
    ASSERT_TRUE(state.insert_template_slide(stdlib::standard_pack, titre));
    // Emptied only after the insertion: the slide stays bound to the template while the deck no
    // longer carries it.
    state.deck.templates = {};
    const std::filesystem::path bundle = write_deck("lie.deck", state.deck);
    // Makes sure the saved bundle really lacks the template; otherwise the check after loading
    // would prove nothing.
    ASSERT_EQ(bundle::open_deck(bundle)->deck.templates.get(stdlib::standard_pack, "titre"), nullptr);

    flows_part().load_document(bundle);

    const auto resolved = app->editor().deck.templates.get(stdlib::standard_pack, "titre");
    ASSERT_NE(resolved, nullptr);
    EXPECT_EQ(*resolved, titre);
}

TEST_F(FlowTest, NewGivesAnUntitledDocument) {
    const std::filesystem::path bilan = write_deck("bilan.deck", deck_titled("Bilan", 3));
    // Loading a document first gives New a title, three slides and a path to clear away.
    flows_part().load_document(bilan);
    // Inserted after the load, since replacing the document drops the images held until then.
    ASSERT_TRUE(images().insert_rgba("assets/ancienne.png", 1, 1, {0, 0, 0, 255}));
    modify();

    backend.script(button(discard_button));
    choose("file.new");

    EXPECT_EQ(app->editor().deck.title, "Sans titre");
    EXPECT_EQ(app->editor().deck.slides.size(), 1u);
    EXPECT_EQ(app->editor().path, std::nullopt);
    EXPECT_TRUE(app->editor().assets.empty());
    EXPECT_EQ(app->assets().get("assets/ancienne.png"), nullptr);
    EXPECT_FALSE(app->editor().history.is_modified());
}

// Nothing is asked and nothing changes while a shape is being dragged.
TEST_F(FlowTest, DocumentFlowsWaitForTheDragToEnd) {
    for (const char* id :
         {"file.new", "file.open", "file.save", "file.save_as", "insert.image", "file.import_pptx", "file.export_pptx"}) {
        SCOPED_TRACE(id);
        // A fresh application for each command, so that neither the drag nor a dialog carries over
        // to the next one.
        AppHarness run;
        run.start();
        App& app = *run.app;
        run.document().deck.slides[0].elements.push_back(
            test::text_element(test::element_id('a'), {0, 0, 10, 10, 0}));
        // Adds a change to the document, so that a flow which failed to wait would have something
        // to ask about.
        run.act(panels::actions::Action::SlideNew);
        // The element to drag is on slide 0, so that slide is made current before the drag starts.
        run.document().current_slide = 0;
        test::start_test_drag(run.document(), test::element_id('a'));
        const model::Deck before = app.editor().deck;

        run.choose(id);

        EXPECT_TRUE(run.backend.dialogs().empty());
        EXPECT_EQ(app.editor().deck, before);
        EXPECT_FALSE(app.editor().drag.is_none());
        // save is also called directly, so the refusal must hold without going through the menu,
        // and false tells the caller nothing was saved.
        EXPECT_FALSE(run.flows_part().save(true));
        EXPECT_TRUE(run.backend.dialogs().empty());
    }
}

TEST_F(FlowTest, QueuedDocumentsAreAskedAboutOneByOne) {
    const std::filesystem::path first = write_deck("premier.deck", deck_titled("Premier", 1));
    const std::filesystem::path second = write_deck("second.deck", deck_titled("Second", 2));
    modify();
    ASSERT_TRUE(file_open::open_file(first));
    ASSERT_TRUE(file_open::open_file(second));

    // The answers go to the documents in queue order: "Premier" is refused and "Second" accepted.
    // Both questions therefore name "Sans titre", which is still open when the second one is
    // asked.
    backend.script(button(cancel_button));
    backend.script(button(discard_button));
    backend.proxy().post(platform::UserEvent{platform::UserEvent::OpenFiles{}});
    backend.pump();

    EXPECT_EQ(asked<platform::MessageBox>(),
              (std::vector{question_about("Sans titre"), question_about("Sans titre")}));
    EXPECT_EQ(app->editor().deck.title, "Second");
    EXPECT_EQ(app->editor().path, second);
    // The refused document has left the queue too, so it is not asked about again.
    EXPECT_TRUE(file_open::take_pending().empty());
}

// Typed notes are the old document's: the question counts them (nothing else
// changed here) with their field still open, and the new document never gets them.
TEST_F(FlowTest, OpenNotesAreCountedByTheQuestion) {
    const std::filesystem::path other = write_deck("autre.deck", deck_titled("Autre", 1));
    panels().inspector.begin_notes_edit(text_cx(), "dites bonjour", 1);
    ASSERT_TRUE(file_open::open_file(other));
    std::optional<std::string> notes_seen;
    // This answer is a function run when the question is asked, which lets the test read the notes
    // field while the question is still showing.
    backend.script({[&](platform::HeadlessBackend&, const platform::DialogRequest&) {
        const auto& field = app->chrome().inspector.notes_editor;
        if (field) notes_seen = field->text();
        return button(discard_button);
    }});

    backend.proxy().post(platform::UserEvent{platform::UserEvent::OpenFiles{}});
    backend.pump();

    EXPECT_EQ(notes_seen, "dites bonjour");
    EXPECT_EQ(app->editor().deck.title, "Autre");
    EXPECT_EQ(app->editor().current().notes, std::nullopt);
    EXPECT_FALSE(app->chrome().inspector.notes_open());
    // Another pass of the event loop must not bring the old notes into the new document either.
    backend.pump();
    EXPECT_EQ(app->editor().current().notes, std::nullopt);
}

TEST_F(FlowTest, QueuedDocumentsWaitForTheWindow) {
    AppHarness run;
    // The application is made but not started, so it has no window yet.
    run.app = make_app(run.backend, {});
    const std::filesystem::path other = write_deck("autre.deck", deck_titled("Autre", 1));
    ASSERT_TRUE(file_open::open_file(other));
    // Draining now must leave the document queued rather than lose it: starting the application
    // below opens it with no further event posted.
    run.flows_part().drain_os_opens();
    EXPECT_EQ(run.app->editor().path, std::nullopt);

    run.backend.start(*run.app);
    EXPECT_EQ(run.app->editor().path, other);
}

}  // namespace
}  // namespace brivane::app
