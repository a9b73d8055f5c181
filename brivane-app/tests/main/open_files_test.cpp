// The open-file hook's queue and the application's open-file wake-up.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-app/src/diagnostics.hpp"
#include "brivane-app/src/file_open/file_open.hpp"
#include "brivane-app/src/frame/frame.hpp"
#include "brivane-app/tests/main/app_fixture.hpp"
#include "brivane-app/tests/main/flow_fixture.hpp"

namespace brivane::app {
namespace {

using std::filesystem::path;

// Follows a desktop open request from end to end: open_file queues a path, the installed handler
// posts an OpenFiles event, and the application takes the queue with take_pending and loads what
// it holds. The queue and file_open::PROXY outlive a test, so the fixtures clear them around each
// one. The first tests look at the queue and its wake-up alone; later ones run a whole
// application, where a probe option reports one line and ends the loop, and where a presentation
// or the chart data panel holds queued documents back until it closes.
class OpenFileHook : public ::testing::Test {
protected:
    // Both are process-wide state that an earlier test may have left behind; a leftover path would
    // turn up in the first take_pending and shift the expected lists.
    OpenFileHook() {
        file_open::PROXY.with([](auto& proxy) { proxy.reset(); });
        file_open::take_pending();
    }
    // A test's backend is a local of its body and is gone by now, so the proxy to it is dropped
    // before another test can queue a path through it.
    ~OpenFileHook() override {
        file_open::PROXY.with([](auto& proxy) { proxy.reset(); });
        file_open::take_pending();
    }
};

TEST_F(OpenFileHook, QueuesDeckFilesInArrivalOrderAndRefusesTheRest) {
    // `taken` is the expected answer of open_file and also says whether the path belongs in the
    // queue.
    struct Case {
        std::optional<path> file;
        bool taken;
    };
    // Only the last extension counts, whatever its case: Talk.DECK is taken, notes.deck.txt is
    // refused for its .txt, and /docs/deck has no extension at all. Nothing is created on disk
    // here, so the choice rests on the name.
    const Case cases[] = {
        {path("/docs/Talk.DECK"), true},
        {path("/docs/talk.pptx"), false},
        {std::nullopt, false},
        {path("b.deck"), true},
        {path("/docs/deck"), false},
        {path("/docs/notes.deck.txt"), false},
        {path("/docs/\xff\xfe.deck"), true},  // a name in no encoding keeps its bytes
    };
    // Filled in table order, so the comparison below checks arrival order as well as content:
    // Talk.DECK, b.deck, then the name with raw bytes.
    std::vector<path> expected;
    for (const Case& c : cases) {
        EXPECT_EQ(file_open::open_file(c.file), c.taken) << (c.file ? c.file->string() : "none");
        if (c.taken) expected.push_back(*c.file);
    }
    EXPECT_EQ(file_open::take_pending(), expected);
    // Taking empties the queue, so a path is handed out once.
    EXPECT_TRUE(file_open::take_pending().empty());
}

TEST_F(OpenFileHook, WakesTheLoopOnceInstalled) {
    platform::HeadlessBackend backend;
    // Before the hook is installed the path waits, and nobody is woken.
    EXPECT_TRUE(file_open::open_file(path("early.deck")));
    file_open::install_open_file_handler(backend, backend.proxy());
    EXPECT_TRUE(file_open::open_file(path("late.deck")));
    EXPECT_FALSE(file_open::open_file(path("late.key")));

    // Counts the OpenFiles events that reach the loop and lets every other callback pass.
    struct Count : platform::Handler {
        int opens = 0;
        void on_resume() override {}
        void on_window_event(platform::WindowId, const platform::WindowEvent&) override {}
        void on_user_event(const platform::UserEvent& event) override {
            // holds_alternative gives a bool, which adds 1 for an OpenFiles event and 0 for
            // another.
            opens += std::holds_alternative<platform::UserEvent::OpenFiles>(event.value);
        }
        void on_wake() override {}
        platform::ControlFlow before_wait() override { return {platform::ControlFlow::Wait{}}; }
    } handler;
    backend.start(handler);
    backend.pump();
    // One event is enough for two paths, since take_pending returns everything queued, the path
    // that came before the handler included.
    EXPECT_EQ(handler.opens, 1);
    EXPECT_EQ(file_open::take_pending(), (std::vector<path>{"early.deck", "late.deck"}));
}

TEST_F(OpenFileHook, ConcurrentRequestsQueueEachPathOnce) {
    platform::HeadlessBackend backend;
    file_open::install_open_file_handler(backend, backend.proxy());
    // Four threads send 200 paths each, 800 in all. A name such as 2-17.deck holds both the thread
    // and the index, so no two are alike and a repeat can only come from the queue.
    constexpr int threads = 4;
    constexpr int per_thread = 200;
    std::vector<std::jthread> senders;
    for (int t = 0; t < threads; ++t) {
        senders.emplace_back([t] {
            for (int i = 0; i < per_thread; ++i) {
                file_open::open_file(path(std::to_string(t) + "-" + std::to_string(i) + ".deck"));
            }
        });
    }
    std::vector<path> taken;
    // Takes while the senders are still running, so that take_pending and open_file really compete
    // for the queue.
    while (taken.size() < threads * per_thread) {
        for (path& p : file_open::take_pending()) taken.push_back(std::move(p));
    }
    // Destroying a jthread joins it, so after this line nobody is sending. The last take then
    // picks up anything queued beyond the 800 counted, which the loop above would have left
    // unseen.
    senders.clear();
    for (path& p : file_open::take_pending()) taken.push_back(std::move(p));
    // adjacent_find compares neighbours only; sorting brings equal paths together.
    std::sort(taken.begin(), taken.end());
    EXPECT_EQ(std::adjacent_find(taken.begin(), taken.end()), taken.end());
    EXPECT_EQ(taken.size(), std::size_t{threads * per_thread});
}

TEST_F(AppTest, AnOpenFilesWakeUpWithoutAProbeLeavesTheLoopRunning) {
    start();
    // Read before the event is posted, so the comparison at the end shows that the event asked for
    // no redraw of its own.
    const std::size_t redraws = window(app->main_window()).redraw_requests;
    ScopedDiagnosticCapture capture;
    // Posted straight to the loop without open_file, so the event brings no path with it.
    backend.proxy().post({platform::UserEvent::OpenFiles{}});
    backend.pump();
    EXPECT_EQ(capture.text(), "");
    EXPECT_FALSE(backend.exited());
    EXPECT_EQ(window(app->main_window()).redraw_requests, redraws);
}

// The probe compares the document's path with its own, component by
// component, reports once and ends the loop.
TEST(OpenFileProbe, ReportsWhetherTheProbedDocumentIsOpen) {
    // `document` is the path the open document is given, and `line` what the probe for
    // /tmp/talk.deck must then write.
    struct Case {
        std::optional<path> document;
        std::string line;
    };
    // The doubled separator in /tmp//talk.deck yields the same components, root, tmp and
    // talk.deck, so it matches. Talk.deck differs by the case of one letter and does not, and a
    // document without a path matches nothing.
    const Case cases[] = {
        {path("/tmp/talk.deck"), "open-file-probe : deck chargé\n"},
        {path("/tmp//talk.deck"), "open-file-probe : deck chargé\n"},
        {path("/tmp/other.deck"), "open-file-probe : ÉCHEC deck non chargé\n"},
        {path("/tmp/Talk.deck"), "open-file-probe : ÉCHEC deck non chargé\n"},
        {std::nullopt, "open-file-probe : ÉCHEC deck non chargé\n"},
    };
    // The probe ends the loop when it reports, so each case needs an application and a backend of
    // its own.
    for (const Case& c : cases) {
        AppHarness run;
        LaunchOptions options;
        options.open_file_probe = "/tmp/talk.deck";
        // A hook that takes the path without waking: the test sends the wake-up.
        run.backend.install_open_hook([](std::optional<path>) { return true; });
        run.start(options);
        // Set by hand without loading anything: the report rests on the path the document carries
        // when the event arrives.
        run.document().path = c.document;
        const std::size_t redraws = run.window(run.app->main_window()).redraw_requests;
        ScopedDiagnosticCapture capture;
        run.backend.proxy().post({platform::UserEvent::OpenFiles{}});
        run.backend.pump();
        const std::string context = c.document ? c.document->string() : "no path";
        EXPECT_EQ(capture.text(), c.line) << context;
        EXPECT_TRUE(run.backend.exited()) << context;
        // The probe's path is cleared with the report, which is what keeps it from reporting
        // twice.
        EXPECT_FALSE(run.app->status().probe_path) << context;
        EXPECT_EQ(run.window(run.app->main_window()).redraw_requests, redraws) << context;
    }
}

// A refused path, or no hook to take it, posts no wake-up: the probe reports
// at once rather than wait forever.
TEST(OpenFileProbe, ARefusedPathEndsTheRunWithTheFailureLine) {
    // With the handler installed, notes.txt is refused for its extension. Without it, talk.deck
    // has a fitting name but nobody to take it. Both must end the same way.
    for (const bool installed : {true, false}) {
        // There is no fixture here to clear the queue, so each turn does it itself.
        file_open::take_pending();
        AppHarness run;
        LaunchOptions options;
        options.open_file_probe = installed ? "notes.txt" : "talk.deck";
        if (installed) file_open::install_open_file_handler(run.backend, run.backend.proxy());
        // Set up before start, because the failure line is written while the application starts.
        ScopedDiagnosticCapture capture;
        run.start(options);
        EXPECT_EQ(capture.text(), "open-file-probe : ÉCHEC deck non chargé\n") << installed;
        EXPECT_TRUE(run.backend.exited()) << installed;
        EXPECT_FALSE(run.app->status().probe_path) << installed;
        // The backend of this turn is about to be destroyed, and the next turn must find no
        // handler of this one.
        file_open::PROXY.with([](auto& proxy) { proxy.reset(); });
    }
    EXPECT_TRUE(file_open::take_pending().empty());
}

// A run finding an editor already running hands over what that editor could
// open; the rest it refuses with the words the editor's opening would show.
TEST(HandOver, RefusesWhatTheRunningEditorCouldNotOpen) {
    test::TempFolder folder;
    const model::Deck deck = model::Deck::make("Essai");
    // All three hold the same valid deck, so talk.zip can be refused for its extension only.
    for (const char* name : {"talk.deck", "Talk.DECK", "talk.zip"}) {
        ASSERT_TRUE(bundle::save_deck(folder / name, deck, {}).has_value());
    }
    std::ofstream(folder / "notes.txt") << "notes\n";
    // Carries the right extension, so that its refusal comes from being a folder.
    std::filesystem::create_directory(folder / "folder.deck");
    struct Case {
        std::string name;
        std::optional<std::string> refusal;
    };
    // The refusals show the order of the checks: notes.txt is reported for its content, not for
    // its extension, so the file is opened first and the extension matters only for one that reads
    // as a deck, as talk.zip does.
    const Case cases[] = {
        {"talk.deck", std::nullopt},
        {"Talk.DECK", std::nullopt},
        {"notes.txt", "Impossible d'ouvrir : not a .deck bundle: Not a zip archive"},
        {"missing.deck", "Impossible d'ouvrir : i/o error: No such file or directory"},
        {"folder.deck", "Impossible d'ouvrir : i/o error: not a regular file"},
        {"talk.zip", "Impossible d'ouvrir : l'éditeur déjà ouvert ne prend que les fichiers .deck"},
    };
    for (const Case& c : cases) EXPECT_EQ(file_open::hand_over_refusal(folder / c.name), c.refusal) << c.name;
}

// Documents the desktop asks for, with files on disk.
class DesktopOpens : public FlowTest {
protected:
    // Installs the handler on the fixture's own backend before any start, so a path opened at any
    // point of a test wakes the application under test.
    void SetUp() override {
        file_open::take_pending();
        file_open::install_open_file_handler(backend, backend.proxy());
    }
    // Runs before the fixture's members are destroyed, so the proxy is let go while the backend
    // still exists.
    void TearDown() override {
        file_open::PROXY.with([](auto& proxy) { proxy.reset(); });
        file_open::take_pending();
    }
};

TEST_F(DesktopOpens, PathsQueuedBeforeTheFirstResumeLoadInArrivalOrder) {
    const std::filesystem::path a = write_deck("a.deck", model::Deck::make("A"));
    const std::filesystem::path b = write_deck("b.deck", model::Deck::make("B"));
    EXPECT_TRUE(file_open::open_file(a));
    EXPECT_TRUE(file_open::open_file(b));
    start();
    EXPECT_EQ(app->editor().path, b);
    // The titles the window has been given, in order. The editor ends on b.deck alone, so this is
    // the trace that shows a.deck was loaded before it.
    const std::vector<std::string>& titles = window(app->main_window()).titles;
    const auto a_title = std::find(titles.begin(), titles.end(), "a.deck - Slide 1/1");
    const auto b_title = std::find(titles.begin(), titles.end(), "b.deck - Slide 1/1");
    EXPECT_LT(a_title, b_title);
    // Needed beside the order check: had b.deck never been shown, b_title would be the end and
    // a_title would still come before it.
    EXPECT_NE(b_title, titles.end());
}

// Here the probe's file exists and is really loaded: start hands it to the hook, the event loads
// it, and the report follows the load.
TEST_F(DesktopOpens, TheOpenFileProbeLoadsThroughTheHook) {
    const std::filesystem::path deck = write_deck("talk.deck", model::Deck::make("Talk"));
    LaunchOptions options;
    options.open_file_probe = deck.string();
    ScopedDiagnosticCapture capture;
    start(options);
    EXPECT_EQ(capture.text(), "open-file-probe : deck chargé\n");
    EXPECT_EQ(app->editor().path, deck);
    EXPECT_TRUE(backend.exited());
}

TEST_F(DesktopOpens, APresentationHoldsQueuedDocumentsUntilItEnds) {
    start();
    const std::filesystem::path b = write_deck("b.deck", model::Deck::make("B"));
    act(panels::actions::Action::SlideNew);
    act(panels::actions::Action::SlideNew);
    // The two new slides would count as unsaved changes and bring up a question when b.deck is
    // loaded; marked as saved, the document can be replaced silently.
    document().history.mark_saved();
    // The third slide has no counterpart in b.deck, which has one. Swapping the deck now would
    // leave the presentation on a slide that does not exist.
    document().current_slide = 2;
    present(false);
    EXPECT_TRUE(file_open::open_file(b));
    backend.pump();
    EXPECT_NE(app->editor().path, b);
    EXPECT_EQ(app->editor().deck.slides.size(), 3u);
    ASSERT_TRUE(app->presentation());
    EXPECT_EQ(app->presentation()->current, 2u);
    EXPECT_EQ(app->presentation()->count, 3u);
    // Redraws and other events come and go; the document stays.
    redraw();
    EXPECT_NE(app->editor().path, b);

    // Applied outside the loop, so after_event is called by hand to do what the end of a real
    // event would; the pump then deals with whatever is pending.
    presenter_part().apply(PresentEvent::Exit);
    app->after_event();
    backend.pump();
    EXPECT_EQ(app->editor().path, b);
    EXPECT_EQ(app->editor().deck.slides.size(), 1u);
}

// The whole path, from a real start on two displays: a shorter deck queued
// while the last slide of a longer one is shown waits for the presentation to
// end, however it ends.
class OpensDuringAPresentation : public DesktopOpens {
protected:
    enum class Way { EscapeInTheMainWindow, EscapeInTheAudienceWindow, Toggle, ClosingTheAudienceWindow };

    void present_open_and_leave(Way way) {
        // The second display lets the presentation open an audience window beside the main one,
        // which the assertion on audience() below relies on.
        backend.set_displays({platform::Display{platform::DisplayId{1}, "A", Rect{0, 0, 1920, 1080}, 1},
                              platform::Display{platform::DisplayId{2}, "B", Rect{1920, 0, 1920, 1080}, 1}},
                             platform::DisplayId{1});
        start();
        const std::filesystem::path five = write_deck("cinq.deck", deck_of(5));
        const std::filesystem::path two = write_deck("deux.deck", deck_of(2));
        flows_part().load_document(five);
        // Index 4 is the last of five slides, past the end of the two-slide deck that will be
        // queued.
        document().current_slide = 4;
        choose("presentation.toggle");
        ASSERT_TRUE(app->audience());
        // Copied now, because the audience is gone once the presentation has ended.
        const platform::WindowId audience = app->audience()->window;

        EXPECT_TRUE(file_open::open_file(two));
        backend.pump();
        redraw();
        // The presentation goes on unchanged over the deck it started with.
        ASSERT_TRUE(app->presentation());
        EXPECT_EQ(app->presentation()->current, 4u);
        EXPECT_EQ(app->presentation()->count, 5u);
        EXPECT_EQ(app->editor().path, five);
        EXPECT_EQ(app->editor().deck.slides.size(), 5u);

        const auto send = [&](platform::WindowId to, platform::WindowEvent event) {
            backend.inject(to, std::move(event));
            backend.pump();
        };
        const platform::WindowEvent escape{
            platform::WindowEvent::KeyboardInput{platform::KeyEvent{.logical = {platform::NamedKey::Escape}}}};
        switch (way) {
        case Way::EscapeInTheMainWindow: send(app->main_window()->window, escape); break;
        case Way::EscapeInTheAudienceWindow: send(audience, escape); break;
        case Way::Toggle: choose("presentation.toggle"); break;
        case Way::ClosingTheAudienceWindow: send(audience, {platform::WindowEvent::CloseRequested{}}); break;
        }
        EXPECT_FALSE(app->presentation());
        EXPECT_FALSE(app->audience());
        EXPECT_EQ(app->editor().path, two);
        EXPECT_EQ(app->editor().deck.slides.size(), 2u);
        EXPECT_EQ(window(app->main_window()).title, "deux.deck - Slide 1/2");
        // The last frame painted has the editor's base colour here, so the window is drawing the
        // editor again.
        EXPECT_EQ(window(app->main_window()).frames.back().pixel(1599, 899), frame::editor_base);
    }

    // Deck::make brings the first slide, so deck_of(5) adds four.
    static model::Deck deck_of(std::size_t slides) {
        model::Deck deck = model::Deck::make("Exposé");
        while (deck.slides.size() < slides) deck.slides.push_back(model::Slide::empty(1920, 1080));
        return deck;
    }
};

TEST_F(OpensDuringAPresentation, EscapeInTheMainWindow) { present_open_and_leave(Way::EscapeInTheMainWindow); }
TEST_F(OpensDuringAPresentation, EscapeInTheAudienceWindow) {
    present_open_and_leave(Way::EscapeInTheAudienceWindow);
}
TEST_F(OpensDuringAPresentation, TheToggle) { present_open_and_leave(Way::Toggle); }
TEST_F(OpensDuringAPresentation, ClosingTheAudienceWindow) { present_open_and_leave(Way::ClosingTheAudienceWindow); }

TEST_F(DesktopOpens, TheChartDataPanelHoldsQueuedDocumentsAndTheProbeReport) {
    const std::filesystem::path b = write_deck("b.deck", model::Deck::make("B"));
    LaunchOptions options;
    options.open_file_probe = b.string();
    app = make_app(backend, options);
    // Opened between making the application and starting it, so the panel is already there when
    // the probe's document arrives.
    panels().chart_data = panels::chart_data::ChartDataPanel{};
    ScopedDiagnosticCapture capture;
    backend.start(*app);
    backend.pump();
    EXPECT_NE(app->editor().path, b);
    // The probe waits with the document: reporting now would announce a failure for a load that is
    // only postponed.
    EXPECT_FALSE(backend.exited());
    EXPECT_EQ(capture.text(), "");

    // Closing the panel loads nothing by itself; the redraw brings an event, after which the held
    // document and then the report get their turn.
    panels().chart_data.reset();
    redraw();
    EXPECT_EQ(app->editor().path, b);
    EXPECT_EQ(capture.text(), "open-file-probe : deck chargé\n");
    EXPECT_TRUE(backend.exited());
}

}  // namespace
}  // namespace brivane::app
