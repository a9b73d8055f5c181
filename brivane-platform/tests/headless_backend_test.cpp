// What the headless backend records and how its script answers dialogs.

#include <cairo.h>

#include <gtest/gtest.h>

#include "brivane-platform/src/headless/headless_backend.hpp"
#include "brivane-platform/tests/support/recording_handler.hpp"

namespace brivane::platform {
namespace {

using test::RecordingHandler;
using Calls = std::vector<std::string>;

// Drives HeadlessBackend through its public calls and checks both what it records and what reaches
// the handler. Window events, posted events and main tasks wait in the backend until pump()
// delivers them, and RecordingHandler logs each delivery as a line of text that take() returns.
// Dialogs, menu choices and open requests are answered within the call itself. Several tests
// therefore pump and take once after opening a window, to drop the startup lines before the part
// they check.
class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override { backend_.start(handler_); }

    // Sizes are given before scaling. A failure is noted with EXPECT because the fatal ASSERT
    // macros cannot be used in a function that returns a value; the caller then goes on with a
    // default WindowId.
    WindowId open(WindowOptions options = {.title = "Brivane", .width = 160, .height = 90}) {
        auto window = backend_.create_window(options);
        EXPECT_TRUE(window.has_value());
        return window.value_or(WindowId{});
    }

    HeadlessBackend backend_;
    RecordingHandler handler_;
};

TEST_F(HeadlessTest, ANewWindowReportsItsSizeThenAsksForAFrame) {
    // Set before the window opens, so 160x90 becomes 320x180. The size can be read at once, while
    // the events wait for pump().
    backend_.set_scale_factor(2);
    const WindowId window = open();
    EXPECT_EQ(backend_.inner_size(window), (PixelSize{320, 180}));
    EXPECT_EQ(backend_.scale_factor(window), 2);
    EXPECT_EQ(backend_.current_display(window), backend_.primary_display());
    backend_.pump();
    EXPECT_EQ(handler_.take(), (Calls{"resume", "w1 Resized 320x180", "w1 RedrawRequested"}));
}

TEST_F(HeadlessTest, WindowCreationFailsWhenToldToOnlyOnce) {
    backend_.fail_next_window("no surface");
    EXPECT_EQ(backend_.create_window({}), std::unexpected(PlatformError{"no surface"}));
    const WindowId window = open();
    // The failed attempt used up no id, so the first real window is still number 1.
    EXPECT_EQ(window, WindowId{1});
    EXPECT_EQ(backend_.windows(), std::vector{window});
}

TEST_F(HeadlessTest, RecordsTitleEditedFlagRedrawsAndPresentedPixels) {
    const WindowId window = open();
    backend_.pump();
    handler_.take();
    backend_.set_title(window, "Export PDF : slide 1 sur 2…");
    backend_.set_title(window, "Talk.deck •");
    backend_.set_edited(window, true);
    // All three requests are counted, yet they merge into one RedrawRequested at the next pump.
    for (int i = 0; i < 3; ++i) backend_.request_redraw(window);

    auto target = render::RenderTarget::make(3, 2);
    ASSERT_TRUE(target.has_value());
    cairo_t* cr = cairo_create(target->surface());
    cairo_set_source_rgba(cr, 0.2, 0.4, 0.6, 1);
    cairo_paint(cr);
    cairo_set_source_rgba(cr, 1, 0, 0, 1);
    // Covers just the pixel at column 2, row 1, the bottom right corner of the 3x2 target.
    cairo_rectangle(cr, 2, 1, 1, 1);
    cairo_fill(cr);
    cairo_destroy(cr);
    backend_.present(window, *target);
    backend_.pump();

    const HeadlessWindow& w = *backend_.window(window);
    EXPECT_EQ(w.title, "Talk.deck •");
    EXPECT_EQ(w.titles, (std::vector<std::string>{"Export PDF : slide 1 sur 2…", "Talk.deck •"}));
    EXPECT_TRUE(w.edited);
    EXPECT_EQ(w.redraw_requests, 3u);
    EXPECT_EQ(handler_.take(), (Calls{"w1 RedrawRequested"}));
    ASSERT_EQ(w.frames.size(), 1u);
    // The frame takes the size of the presented target, not the window's 160x90.
    EXPECT_EQ(w.frames[0].size, (PixelSize{3, 2}));
    // Channels are scaled to 255: 0.2, 0.4 and 0.6 give 51, 102 and 153.
    EXPECT_EQ(w.frames[0].pixel(0, 0), (Color{51, 102, 153, 255}));
    EXPECT_EQ(w.frames[0].pixel(2, 1), (Color{255, 0, 0, 255}));
    // Column 3 is outside a width of 3, and such a read gives the default colour.
    EXPECT_EQ(w.frames[0].pixel(3, 0), Color{});
}

TEST_F(HeadlessTest, ADestroyedWindowKeepsItsRecordAndTakesNothingMore) {
    const WindowId window = open();
    backend_.destroy_window(window);
    backend_.set_title(window, "late");
    backend_.request_redraw(window);
    backend_.pump();
    // window() still finds the record after windows() has stopped listing the id.
    EXPECT_TRUE(backend_.window(window)->destroyed);
    EXPECT_EQ(backend_.window(window)->title, "Brivane");
    EXPECT_EQ(backend_.windows(), std::vector<WindowId>{});
    EXPECT_EQ(backend_.inner_size(window), PixelSize{});
    // Not even the Resized queued at its creation.
    EXPECT_EQ(handler_.take(), (Calls{"resume"}));
}

TEST_F(HeadlessTest, FullScreenTakesTheDisplaysSizeAndGivesTheOldOneBack) {
    backend_.set_displays({{DisplayId{7}, "Left", Rect{0, 0, 1280, 800}, 1},
                           {DisplayId{9}, "Right", Rect{1280, 0, 1920, 1080}, 2}},
                          DisplayId{7});
    backend_.set_scale_factor(2);
    const WindowId window = open();
    backend_.set_fullscreen(window, DisplayId{9});
    EXPECT_EQ(backend_.current_display(window), DisplayId{9});
    backend_.set_fullscreen(window, DisplayId{42});  // unknown: nothing changes
    backend_.set_fullscreen(window, std::nullopt);
    backend_.set_fullscreen(window, std::nullopt);  // already left
    backend_.pump();
    // 1920x1080 at scale 2 gives 3840x2160. The unknown display and the second leave add no
    // Resized, and the single redraw comes after the last size.
    EXPECT_EQ(handler_.take(), (Calls{"resume", "w1 Resized 320x180", "w1 Resized 3840x2160", "w1 Resized 320x180",
                                      "w1 RedrawRequested"}));
    // Calls are logged as made, including the two that changed nothing.
    EXPECT_EQ(backend_.window(window)->fullscreen_calls,
              (std::vector<std::optional<DisplayId>>{DisplayId{9}, DisplayId{42}, std::nullopt, std::nullopt}));

    const WindowId audience = open({.title = "Présentation", .fullscreen = DisplayId{7}, .menu_bar = false});
    // Display 7 has a scale of 1, yet 1280x800 doubles: the backend's own scale factor is the one
    // applied.
    EXPECT_EQ(backend_.inner_size(audience), (PixelSize{2560, 1600}));
    EXPECT_EQ(backend_.window(audience)->fullscreen, DisplayId{7});
}

TEST_F(HeadlessTest, ImeAllowanceIsAnnouncedOnChangeAndItsAreaKept) {
    const WindowId window = open();
    backend_.pump();
    handler_.take();
    backend_.set_ime_allowed(window, true);
    // Already allowed, so no second Enabled is sent.
    backend_.set_ime_allowed(window, true);
    backend_.set_ime_cursor_area(window, {10, -4, 2, 20});
    backend_.set_ime_allowed(window, false);
    backend_.pump();
    EXPECT_EQ(handler_.take(), (Calls{"w1 Ime Enabled", "w1 Ime Disabled"}));
    // The area outlives the disallowing, and its negative y is kept as given.
    EXPECT_EQ(backend_.window(window)->ime_area, (ImeArea{10, -4, 2, 20}));
}

TEST_F(HeadlessTest, PostsInjectedEventsAndTasksKeepTheirArrivalOrder) {
    const WindowId window = open();
    backend_.pump();
    handler_.take();
    // The proxy, post_main and inject must share one order of arrival; a separate queue for any of
    // them would change the list below.
    backend_.proxy().post({UserEvent::Menu{"first"}});
    backend_.post_main([this]() noexcept { handler_.calls.push_back("task"); });
    backend_.inject(window, {WindowEvent::CloseRequested{}});
    backend_.proxy().post({UserEvent::OpenFiles{}});
    backend_.pump();
    EXPECT_EQ(handler_.take(), (Calls{"Menu first", "task", "w1 CloseRequested", "OpenFiles"}));
}

TEST_F(HeadlessTest, ExitStopsDeliveryAndClosesTheProxy) {
    const LoopProxy proxy = backend_.proxy();
    // Runs during delivery, so exit() is called in the middle of a pump with "late" already
    // queued. That event must be dropped.
    handler_.react = [&](const std::string& call) {
        if (call == "Menu app.quit") backend_.exit();
    };
    proxy.post({UserEvent::Menu{"app.quit"}});
    proxy.post({UserEvent::Menu{"late"}});
    backend_.pump();
    EXPECT_TRUE(backend_.exited());
    EXPECT_EQ(handler_.take(), (Calls{"resume", "Menu app.quit"}));
    // The proxy was taken before the exit and still learns of it: post() returns false.
    EXPECT_FALSE(proxy.post({UserEvent::Menu{"later"}}));
}

TEST_F(HeadlessTest, MenusAreRecordedAndChoosingOneCallsTheMenuHandler) {
    MenuBar bar{{Submenu{"Brivane", {AboutItem{"À propos de Brivane", "Brivane", "0.5.0"}, MenuSeparator{},
                                     MenuItem{"app.quit", "Quitter Brivane", Accelerator{.command = true, .key = 'q'}}}}}};
    backend_.install_menu(bar);
    std::vector<std::string> chosen;
    // Called straight from choose_menu, with no pump. The id arrives as a view, so it is copied
    // into a string to be kept.
    backend_.set_menu_handler([&](std::string_view id) { chosen.emplace_back(id); });
    backend_.choose_menu("app.quit");
    EXPECT_EQ(backend_.installed_menus(), std::vector{bar});
    EXPECT_EQ(chosen, std::vector<std::string>{"app.quit"});
}

TEST_F(HeadlessTest, DialogsTakeTheirAnswersFromTheScriptInOrder) {
    // Four answers serve five dialogs, as show_about takes none. Button numbers count from 0, so 2
    // is "Annuler".
    backend_.script({DialogAnswer::Button{2}});
    backend_.script({DialogAnswer::Path{"/tmp/Talk.deck"}});
    backend_.script({DialogAnswer::Cancel{}});
    backend_.script({DialogAnswer::Path{"/tmp/out"}});
    const MessageBox question{MessageLevel::Warning, "Modifications non enregistrées", "Voulez-vous…",
                              {"Enregistrer", "Ignorer", "Annuler"}};
    const FileFilter decks{"Présentation Brivane", {"deck"}};
    EXPECT_EQ(backend_.message_box(question), 2u);
    EXPECT_EQ(backend_.open_file({"Ouvrir une présentation", decks}), std::filesystem::path("/tmp/Talk.deck"));
    // A scripted Cancel also gives an empty result, but it does not count as unexpected.
    EXPECT_EQ(backend_.save_file({"Enregistrer", decks, "Sans titre.deck"}), std::nullopt);
    backend_.show_about({"Brivane", "0.5.0"});  // answered by nobody
    EXPECT_EQ(backend_.choose_folder({"Exporter les slides"}), std::filesystem::path("/tmp/out"));
    EXPECT_EQ(backend_.unexpected_dialogs(), 0u);
    EXPECT_EQ(backend_.dialogs(),
              (std::vector<DialogRequest>{question, OpenFileRequest{"Ouvrir une présentation", decks},
                                          SaveFileRequest{"Enregistrer", decks, "Sans titre.deck"},
                                          AboutRequest{"Brivane", "0.5.0"}, FolderRequest{"Exporter les slides"}}));
}

TEST_F(HeadlessTest, AnswersThatDoNotFitCountAsUnexpectedAndCloseTheDialog) {
    const MessageBox info{MessageLevel::Info, "Export terminé", "3 slides", {"OK"}};
    EXPECT_EQ(backend_.message_box(info), std::nullopt);  // empty script
    // The wrong kind of answer is still used up. Left in the script, this path would be returned
    // by the open_file call further down.
    backend_.script({DialogAnswer::Path{"/tmp/x"}});
    EXPECT_EQ(backend_.message_box(info), std::nullopt);
    backend_.script({DialogAnswer::Button{1}});  // there is one button only
    EXPECT_EQ(backend_.message_box(info), std::nullopt);
    backend_.script({DialogAnswer::Button{0}});
    EXPECT_EQ(backend_.open_file({"Importer une image", {"Images", {"png"}}}), std::nullopt);
    EXPECT_EQ(backend_.unexpected_dialogs(), 4u);
}

TEST_F(HeadlessTest, TheTerminateHookRunsFromTheLoopAndInstallsOnce) {
    int terminations = 0;
    EXPECT_EQ(backend_.install_terminate_hook([&] { ++terminations; }), HookInstall::Installed);
    // The refused hook does not replace the first, whose counter still goes up below.
    EXPECT_EQ(backend_.install_terminate_hook([] {}), HookInstall::AlreadyPresent);
    backend_.request_terminate();
    // The request only queues the termination; the hook runs at the next pump.
    EXPECT_EQ(terminations, 0);
    backend_.pump();
    EXPECT_EQ(terminations, 1);
    EXPECT_EQ(backend_.unhandled_terminations(), 0u);
}

TEST_F(HeadlessTest, HookOutcomesCanBeForcedAndLeaveTheHookOut) {
    backend_.set_hook_outcome(Hook::Terminate, HookInstall::NoApplication);
    backend_.set_hook_outcome(Hook::Open, HookInstall::AddFailed);
    EXPECT_EQ(backend_.install_terminate_hook([] {}), HookInstall::NoApplication);
    EXPECT_EQ(backend_.install_open_hook([](auto) { return true; }), HookInstall::AddFailed);
    backend_.request_terminate();
    // With no hook in place the request is counted at once, without a pump.
    EXPECT_EQ(backend_.unhandled_terminations(), 1u);
    EXPECT_EQ(backend_.send_open_request("/tmp/a.deck"), std::nullopt);
}

TEST_F(HeadlessTest, AnOpenRequestReachesTheHookWithThePathAsGiven) {
    // An empty result means that no hook is installed, whereas false means that the hook refused
    // the path.
    EXPECT_EQ(backend_.send_open_request("a.deck"), std::nullopt);
    std::vector<std::filesystem::path> seen;
    EXPECT_EQ(backend_.install_open_hook([&](std::optional<std::filesystem::path> path) {
        // A missing path would show up as "?" in the list compared at the end.
        seen.push_back(path.value_or("?"));
        return path && path->extension() == ".deck";
    }),
              HookInstall::Installed);
    EXPECT_EQ(backend_.install_open_hook([](auto) { return false; }), HookInstall::AlreadyPresent);
    // The hook's own answer is returned, and the relative path reaches it without being resolved.
    EXPECT_EQ(backend_.send_open_request("../Talk.deck"), true);
    EXPECT_EQ(backend_.send_open_request("talk.pptx"), false);
    EXPECT_EQ(seen, (std::vector<std::filesystem::path>{"../Talk.deck", "talk.pptx"}));
}

}  // namespace
}  // namespace brivane::platform
