// Presenting on the headless backend: where the windows go for each set of
// displays, what they show, how a presentation starts, how every way out
// restores the editor, and the audience window's own events.

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-app/src/diagnostics.hpp"
#include "brivane-app/src/frame/frame.hpp"
#include "brivane-app/tests/main/app_fixture.hpp"
#include "brivane-editor/src/gallery/gallery_state.hpp"
#include "brivane-editor/tests/editor_test_support.hpp"

namespace brivane::app {
namespace {

using platform::Display;
using platform::DisplayId;
using platform::NamedKey;
using platform::PixelSize;
using platform::WindowEvent;
using platform::WindowId;

constexpr Color black{0, 0, 0, 255};
// Slide i's page colour: the frames tell which slide they show.
Color page_of(std::size_t i) { return Color{0x20, std::uint8_t(0x40 + 0x30 * i), 0xA0, 255}; }

// The tops all lie at y = 0, so x alone lines displays up: a second one at x = 1920 begins where a
// first one 1920 wide ends.
Display display(std::uint64_t id, double x, double w, double h) {
    return Display{DisplayId{id}, "Écran", Rect{x, 0, w, h}, 1};
}

WindowEvent character(std::string text) {
    return {WindowEvent::KeyboardInput{platform::KeyEvent{.logical = {text}, .text = text}}};
}
// The event carries the whole set of held modifiers and the app remembers it between events, so a
// test that sends command(true) has to send command(false) before it expects plain keys to work
// again.
WindowEvent command(bool held) {
    return {WindowEvent::ModifiersChanged{platform::Modifiers{.command = held}}};
}
WindowEvent mouse(platform::MouseButton button, platform::PressState state = platform::PressState::Pressed) {
    return {WindowEvent::MouseInput{state, button}};
}

class Presenting : public AppTest {
protected:
    // The editor on `displays` (the main window on the primary), with a deck of
    // `slides` 4:3 slides of their own colours: presented alone on a 16:9
    // screen they leave black bars.
    void start_on(std::vector<Display> displays, std::optional<DisplayId> primary, std::size_t slides = 1) {
        // The displays come before start(), because the main window is placed on the primary as it
        // opens.
        backend.set_displays(std::move(displays), primary);
        start();
        model::Deck& deck = document().deck;
        while (deck.slides.size() < slides) deck.slides.push_back(deck.slides.front());
        for (std::size_t i = 0; i < deck.slides.size(); ++i) {
            // On a 1920x1080 screen such a slide fills 1440x1080 and leaves (1920 - 1440) / 2 =
            // 240 black pixels on each side. On 1280x1024 it fills 1280x960, with 32 black rows
            // above and below. Pixel (0, 0) is therefore black on both, and the middle is the
            // page.
            deck.slides[i].size = {1440, 1080};
            // The green channel is 0x40, 0x70 and 0xA0 for slides 0, 1 and 2, so a single pixel is
            // enough to tell them apart.
            deck.slides[i].background.color = page_of(i);
        }
        // The sizes were written straight into the document after the app had started, so the view
        // has to be fitted to them by hand.
        windows_part().refit_viewport();
    }
    void start_on_two_displays(std::size_t slides = 1) {
        start_on({display(1, 0, 1920, 1080), display(2, 1920, 1280, 1024)}, DisplayId{1}, slides);
    }

    WindowId main_id() const { return app->main_window()->window; }
    const platform::HeadlessWindow& main() const { return window(app->main_window()); }
    const platform::HeadlessWindow& audience() const { return window(app->audience()); }

    void send(WindowId to, std::initializer_list<WindowEvent> events) {
        // All the events are queued before the one pump, so a chord such as Command down, Enter,
        // Command up arrives in that order.
        for (const WindowEvent& e : events) backend.inject(to, e);
        backend.pump();
    }
    void toggle() { choose("presentation.toggle"); }

    // The index shown, checked in both windows' last frames: the audience
    // window's middle is the slide; the main window shows the slide alone or,
    // with an audience window, the presenter view.
    std::size_t shown() const { return app->presentation().value().current; }
    static Color middle(const platform::Frame& frame) {
        // The slide is centred, so this point lies on its page whether the bars are at the sides
        // or above and below.
        return frame.pixel(frame.size.width / 2, frame.size.height / 2);
    }
};

// --- Where the windows go ---------------------------------------------------------------

TEST_F(Presenting, TheDisplaysDecideWhereEachWindowGoes) {
    // The expected message takes its reason from the same failure, a 40000x100 target, so the test
    // doesn't depend on how the renderer words it.
    const std::string no_surface =
        "présentation : surface publique impossible : " + render::RenderTarget::make(40000, 100).error().message + "\n";
    // An empty audience_on means that no audience window may remain. The diagnostic is compared
    // with the whole captured text, so an empty one demands silence.
    struct Case {
        const char* name;
        std::vector<Display> displays;
        std::optional<DisplayId> primary;
        std::optional<DisplayId> main_on;  // the main window's current display
        bool window_fails;
        DisplayId main_full_screen;
        std::optional<DisplayId> audience_on;
        std::string diagnostic;
    };
    const Display d1 = display(1, 0, 1920, 1080), d2 = display(2, 1920, 1280, 1024), d3 = display(3, 3200, 1024, 768);
    // The main window goes full screen on its current display, else on the primary, else on the
    // first listed. The audience gets the first listed display that is not that one: with the main
    // window on 2 of three it is 1, and with the main window on 1 it is 2.
    const Case cases[] = {
        {"one display", {d1}, DisplayId{1}, DisplayId{1}, false, DisplayId{1}, std::nullopt, ""},
        {"two", {d1, d2}, DisplayId{1}, DisplayId{1}, false, DisplayId{1}, DisplayId{2}, ""},
        {"three, main on the second", {d1, d2, d3}, DisplayId{1}, DisplayId{2}, false, DisplayId{2}, DisplayId{1}, ""},
        {"none current, primary third", {d1, d2, d3}, DisplayId{3}, std::nullopt, false, DisplayId{3}, DisplayId{1},
         ""},
        {"none current, no primary", {d1, d2, d3}, std::nullopt, std::nullopt, false, DisplayId{1}, DisplayId{2}, ""},
        {"window fails", {d1, d2}, DisplayId{1}, DisplayId{1}, true, DisplayId{1}, std::nullopt,
         "présentation : impossible d'ouvrir la fenêtre publique\n"},
        {"pixels fail", {d1, display(2, 1920, 40000, 100)}, DisplayId{1}, DisplayId{1}, false, DisplayId{1},
         std::nullopt, no_surface},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppHarness run;
        run.backend.set_displays(c.displays, c.primary);
        run.start();
        App& app = *run.app;
        run.document().current().size = {1440, 1080};
        run.document().current().background.color = page_of(0);
        // Done after the start, which had already placed the window. An empty value stands for a
        // window that is on no known display, which brings the primary and then the list order
        // into play.
        run.backend.set_window_display(app.main_window()->window, c.main_on);
        // Armed only now: before run.start() the failure would hit the main window instead of the
        // audience's.
        if (c.window_fails) run.backend.fail_next_window("no window today");
        // Capturing begins after the setup, so the text compared below comes from the toggle.
        ScopedDiagnosticCapture capture;
        run.choose("presentation.toggle");

        ASSERT_TRUE(app.presentation());
        EXPECT_EQ(capture.text(), c.diagnostic);
        const platform::HeadlessWindow& main = run.window(app.main_window());
        EXPECT_EQ(main.fullscreen, c.main_full_screen);
        // The result is dereferenced unchecked, so a case's main_full_screen has to be one of its
        // own displays.
        const Display& main_screen = *std::ranges::find(c.displays, c.main_full_screen, &Display::id);
        EXPECT_EQ(main.frames.back().size, (PixelSize{std::uint32_t(main_screen.geometry.w),
                                                      std::uint32_t(main_screen.geometry.h)}));
        const std::vector<WindowId> live = run.backend.windows();
        if (!c.audience_on) {
            EXPECT_FALSE(app.audience());
            EXPECT_EQ(live, std::vector<WindowId>{app.main_window()->window});
            // With one display no window is even tried.
            if (c.displays.size() == 1) {
                // Ids count up from the main window's, and a closed window can still be looked up.
                // A null here therefore means that none was created, not merely that none is left.
                EXPECT_EQ(run.backend.window({app.main_window()->window.value + 1}), nullptr);
            }
            // The slide alone on black, and no clock to wake for.
            EXPECT_EQ(main.frames.back().pixel(0, 0), black);
            EXPECT_EQ(middle(main.frames.back()), page_of(0));
            EXPECT_EQ(app.before_wait(), platform::ControlFlow{platform::ControlFlow::Wait{}});
            continue;
        }
        ASSERT_TRUE(app.audience());
        EXPECT_EQ(live.size(), 2u);
        const platform::HeadlessWindow& audience = run.window(app.audience());
        EXPECT_EQ(audience.options.title, "Présentation");
        // The options are what the window was opened with, so this shows it was created full
        // screen on that display rather than moved there later.
        EXPECT_EQ(audience.options.fullscreen, c.audience_on);
        EXPECT_EQ(audience.fullscreen, c.audience_on);
        // The slide on black at the audience's size; the presenter view here.
        const Display& screen = *std::ranges::find(c.displays, *c.audience_on, &Display::id);
        // An assertion, since back() on an empty vector is undefined.
        ASSERT_FALSE(audience.frames.empty());
        const platform::Frame& shown = audience.frames.back();
        EXPECT_EQ(shown.size, (PixelSize{std::uint32_t(screen.geometry.w), std::uint32_t(screen.geometry.h)}));
        EXPECT_EQ(shown.pixel(0, 0), black);
        EXPECT_EQ(middle(shown), page_of(0));
        EXPECT_EQ(main.frames.back().pixel(10, 10), frame::presenter_base);
        // The presenter clock wakes the loop each second.
        EXPECT_NE(app.before_wait(), platform::ControlFlow{platform::ControlFlow::Wait{}});
    }
}

TEST_F(Presenting, AnAudienceWindowThatCannotOpenLeavesNothingBehind) {
    // The second display is usable as a place for a window, but 40000 pixels is too wide for a
    // render target. The window therefore opens first and fails afterwards, which is the path that
    // has something to clean up.
    start_on({display(1, 0, 1920, 1080), display(2, 1920, 40000, 100)}, DisplayId{1});
    ScopedDiagnosticCapture capture;
    toggle();
    // The one window made for the audience was closed again, and no other tried.
    ASSERT_EQ(backend.windows().size(), 1u);
    const platform::HeadlessWindow* tried = backend.window(WindowId{main_id().value + 1});
    ASSERT_NE(tried, nullptr);
    EXPECT_TRUE(tried->destroyed);
    EXPECT_EQ(tried->options.title, "Présentation");
    EXPECT_EQ(backend.window(WindowId{main_id().value + 2}), nullptr);
    // The presentation goes on in the main window; leaving it works as ever.
    send(main_id(), {key(NamedKey::Escape)});
    EXPECT_FALSE(app->presentation());
    EXPECT_EQ(main().fullscreen, std::nullopt);
}

// --- Starting ---------------------------------------------------------------------------

TEST_F(Presenting, StartingIsRefusedDuringADrag) {
    start_on_two_displays();
    document().current().elements.push_back(test::text_element(test::element_id('a'), {100, 100, 400, 200, 0}));
    // The element has to be in the slide before a drag can take hold of it.
    test::start_test_drag(document(), test::element_id('a'));
    toggle();
    // The shortcut is tried after the menu, as both ways of starting have to respect the drag.
    send(main_id(), {command(true), key(NamedKey::Enter), command(false)});
    EXPECT_FALSE(app->presentation());
    EXPECT_TRUE(main().fullscreen_calls.empty());
    EXPECT_EQ(backend.windows().size(), 1u);
    // The refusal comes before the window size is noted. A memo left behind here would make a
    // later resize to that size keep the view instead of fitting it.
    EXPECT_FALSE(presenter_part().refit_memo());
}

TEST_F(Presenting, StartingCommitsTheSlideTextAndClosesTheGallery) {
    start_on_two_displays();
    // The gallery first: opening it commits the slide text too.
    act(panels::actions::Action::InsertFromTemplate);
    document().current().elements.push_back(test::text_element(test::element_id('a'), {100, 100, 400, 200, 0}));
    test::open_test_text_edit(document(), test::element_id('a'));
    // The text is in the open editor at this point; it reaches the slide's element when the edit
    // is committed.
    document().text_edit->editor.insert("Bonjour");
    // The gallery is still open just before the toggle, so its absence further down is the work of
    // starting.
    ASSERT_TRUE(app->gallery());
    toggle();
    ASSERT_TRUE(app->presentation());
    EXPECT_FALSE(app->editor().text_edit);
    EXPECT_FALSE(app->gallery());
    const auto& text =
        std::get<model::TextElement>(std::get<model::KnownElementKind>(app->editor().current().elements[0].kind));
    EXPECT_EQ(text.content, "Bonjour");
    // The committed text counts as a change to the deck, just as if the user had closed the edit
    // before presenting.
    EXPECT_TRUE(app->editor().history.is_modified());
}

TEST_F(Presenting, CommandEnterStartsOnTheCurrentSlideEvenTheLast) {
    start_on_two_displays(3);
    // Indices start at 0, so 2 is the last of the three slides.
    document().current_slide = 2;
    send(main_id(), {command(true), key(NamedKey::Enter), command(false)});
    ASSERT_TRUE(app->presentation());
    EXPECT_EQ(app->presentation()->count, 3u);
    EXPECT_EQ(shown(), 2u);
    EXPECT_EQ(middle(audience().frames.back()), page_of(2));
    // Forward from the last slide stays there.
    send(app->audience()->window, {key(NamedKey::ArrowRight)});
    EXPECT_EQ(shown(), 2u);
}

// --- Leaving ----------------------------------------------------------------------------

TEST_F(Presenting, EveryWayOutRestoresTheEditorAsItWas) {
    // A way is either the menu, with no events, or a list of events sent to one of the two
    // windows.
    struct Way {
        const char* name;
        bool to_audience;
        std::vector<WindowEvent> events;
        bool by_menu;
    };
    const Way ways[] = {
        {"the menu's toggle", false, {}, true},
        {"Escape in the main window", false, {key(NamedKey::Escape)}, false},
        {"Command+Enter in the main window", false, {command(true), key(NamedKey::Enter), command(false)}, false},
        {"Escape in the audience window", true, {key(NamedKey::Escape)}, false},
        {"Command+Enter in the audience window", true, {command(true), key(NamedKey::Enter), command(false)},
         false},
        {"closing the audience window", true, {{WindowEvent::CloseRequested{}}}, false},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // A new app for each way, so that no memo, view or held modifier carries over from the one
        // before.
        AppHarness run;
        run.backend.set_displays({display(1, 0, 1920, 1080), display(2, 1920, 1280, 1024)}, DisplayId{1});
        run.start();
        App& app = *run.app;
        // A view of the user's own: zoomed in and moved.
        run.windows_part().zoom_viewport_around(1.5, 500, 400);
        run.windows_part().pan_viewport(-40, 25);
        // Copied before presenting. It differs from the fitted view, so a refit on the way back
        // would show up in the comparison.
        const editor::viewport::Viewport view = *app.viewport();
        const WindowId main = app.main_window()->window;

        run.choose("presentation.toggle");
        ASSERT_TRUE(app.audience());
        // Leaving empties app.audience(), so the id is needed afterwards to find the destroyed
        // window.
        const WindowId audience = app.audience()->window;
        EXPECT_EQ(run.window(app.main_window()).frames.back().size, (PixelSize{1920, 1080}));
        // The memo is the size from before full screen, 1600x900, and not the 1920x1080 the window
        // has now. When the window comes back to 1600x900 the sizes match, so the view is kept and
        // the memo cleared.
        EXPECT_EQ(run.presenter_part().refit_memo(), (PixelSize{1600, 900}));

        if (way.by_menu) run.choose("presentation.toggle");
        for (const WindowEvent& e : way.events) run.backend.inject(way.to_audience ? audience : main, e);
        run.backend.pump();

        EXPECT_FALSE(app.presentation());
        EXPECT_FALSE(app.audience());
        EXPECT_TRUE(run.backend.window(audience)->destroyed);
        const platform::HeadlessWindow& w = run.window(app.main_window());
        EXPECT_EQ(w.fullscreen, std::nullopt);
        EXPECT_EQ(w.fullscreen_calls.back(), std::nullopt);
        // Back at the size it had, the view is the user's; the memo is spent.
        EXPECT_EQ(app.viewport(), view);
        EXPECT_FALSE(run.presenter_part().refit_memo());
        EXPECT_EQ(w.frames.back().size, (PixelSize{1600, 900}));
        // The editor's frame: the toolbar's white pill over the desk.
        EXPECT_EQ(w.frames.back().pixel(800, 13), (Color{255, 255, 255, 255}));
    }
}

TEST_F(Presenting, OnlyTheFirstResizeAfterwardsAtTheNotedSizeKeepsTheView) {
    // A screen of the window's own size: going full screen changes nothing.
    start_on({display(1, 0, 1600, 900)}, DisplayId{1});
    // A zoom of the user's own, so that keeping the view and fitting it give different results.
    windows_part().zoom_viewport_around(2, 800, 450);
    const editor::viewport::Viewport view = *app->viewport();
    toggle();
    // Resizes while presenting neither refit nor spend the memo.
    send(main_id(), {{WindowEvent::Resized{{1280, 720}}}, {WindowEvent::Resized{{1600, 900}}}});
    EXPECT_EQ(app->viewport(), view);
    EXPECT_EQ(presenter_part().refit_memo(), (PixelSize{1600, 900}));
    // The screen and the window are both 1600x900, so leaving changes no size and brings no resize
    // that would use up the memo. It is still waiting when the next resize comes.
    toggle();
    EXPECT_EQ(app->viewport(), view);

    // The first resize afterwards is to another size: it refits and spends
    // the memo, so that coming back to the noted size refits too.
    const auto fitted = [&] { return editor::viewport::fit(windows_part().stage(), app->scale(), 1440, 1080); };
    // fitted() is worked out anew at each comparison, from the stage as it is after the resize.
    send(main_id(), {{WindowEvent::Resized{{1280, 720}}}});
    EXPECT_FALSE(presenter_part().refit_memo());
    EXPECT_EQ(app->viewport(), fitted());
    // Zoomed by hand again, so that the next check can't pass on a view that was simply left
    // alone.
    windows_part().zoom_viewport_around(2, 640, 360);
    send(main_id(), {{WindowEvent::Resized{{1600, 900}}}});
    EXPECT_EQ(app->viewport(), fitted());
    // Returning to 1600x900 doesn't bring the old view back: the memo was spent on 1280x720.
    EXPECT_NE(app->viewport(), view);
}

// --- The audience window's events ---------------------------------------------------------

TEST_F(Presenting, TheAudienceWindowStepsOnItsKeysAndLeftClicks) {
    start_on_two_displays(3);
    toggle();
    const WindowId audience_id = app->audience()->window;
    // Sends the events, checks that the audience's picture agrees with the presentation's index,
    // and returns that index.
    const auto step = [&](std::initializer_list<WindowEvent> events) {
        send(audience_id, events);
        // Both windows redraw with the slide now shown.
        EXPECT_EQ(middle(audience().frames.back()), page_of(shown()));
        return shown();
    };
    using platform::MouseButton;
    constexpr auto released = platform::PressState::Released;
    struct Case {
        std::vector<WindowEvent> events;
        std::size_t after;
        bool redraws;  // both windows
    };
    // The cases share one presentation and build on each other, so adding or moving one shifts the
    // indices after it. From slide 0, Right gives 1, Space 2, and Page Down stays at 2 on the last
    // slide. A key press redraws even when it moves nothing, as at either end or for a letter,
    // while releases, other buttons, cursor moves and the wheel do not.
    const Case cases[] = {
        {{key(NamedKey::ArrowRight)}, 1, true},
        {{key(NamedKey::Space)}, 2, true},
        {{key(NamedKey::PageDown)}, 2, true},
        {{key(NamedKey::ArrowLeft)}, 1, true},
        {{key(NamedKey::PageUp)}, 0, true},
        {{key(NamedKey::ArrowUp)}, 0, true},
        {{key(NamedKey::ArrowDown)}, 1, true},
        {{key(NamedKey::ArrowLeft, released)}, 1, false},
        {{character("n"), key(NamedKey::Enter), key(NamedKey::Tab)}, 1, true},
        {{command(true), key(NamedKey::ArrowRight), command(false)}, 1, true},
        {{mouse(MouseButton::Left)}, 2, true},
        {{mouse(MouseButton::Left)}, 2, true},
        {{mouse(MouseButton::Left, released), mouse(MouseButton::Right), mouse(MouseButton::Middle)}, 2, false},
        {{{WindowEvent::CursorMoved{5, 5}}, {WindowEvent::MouseWheel{WindowEvent::MouseWheel::Lines{0, 3}}}}, 2,
         false},
    };
    for (const Case& c : cases) {
        // c refers into the array, so the difference of the addresses is the index of the case.
        SCOPED_TRACE(&c - cases);
        const std::size_t main_frames = main().frames.size();
        const std::size_t audience_frames = audience().frames.size();
        std::size_t after = 0;
        // The events go out one at a time, each with its own pump, and the index after the last
        // one is what counts.
        for (const WindowEvent& e : c.events) after = step({e});
        EXPECT_EQ(after, c.after);
        // Only whether new frames came is compared, not how many, since a case may hold several
        // events.
        EXPECT_EQ(main().frames.size() > main_frames, c.redraws);
        EXPECT_EQ(audience().frames.size() > audience_frames, c.redraws);
    }
    EXPECT_EQ(app->presentation()->count, 3u);
    // Stepping moves the presentation's own index; the slide being edited stays where it was.
    EXPECT_EQ(app->editor().current_slide, 0u);
}

TEST_F(Presenting, TheAudienceKeysStepWhateverTheMainWindowHasOpen) {
    start_on_two_displays(2);
    toggle();
    // Stands for a panel open in the main window. It must not swallow the arrow key sent to the
    // audience window.
    panels().chart_data.emplace();
    send(app->audience()->window, {key(NamedKey::ArrowRight)});
    EXPECT_EQ(shown(), 1u);
    // One keyboard: the modifiers the main window reported hold in the audience window.
    send(main_id(), {command(true)});
    send(app->audience()->window, {key(NamedKey::ArrowLeft)});
    // With Command held the arrow is not a step, so the index stays at 1.
    EXPECT_EQ(shown(), 1u);
    // The release is reported through the audience window although the press came through the main
    // one; the state is shared, so the arrow steps again.
    send(app->audience()->window, {command(false), key(NamedKey::ArrowLeft)});
    EXPECT_EQ(shown(), 0u);
}

TEST_F(Presenting, TheAudienceWindowTakesItsOwnSizeAndDropsFramesItCannotMake) {
    start_on_two_displays();
    toggle();
    const WindowId audience_id = app->audience()->window;
    send(audience_id, {{WindowEvent::Resized{{1024, 768}}}});
    EXPECT_EQ(audience().frames.back().size, (PixelSize{1024, 768}));
    // Each window draws into a target of its own, so the main one keeps the width of its display.
    EXPECT_EQ(app->main_window()->target.width(), 1920u);

    const std::size_t frames = audience().frames.size();
    {
        ScopedDiagnosticCapture capture;
        send(audience_id, {{WindowEvent::Resized{{40000, 100}}}});
        // The failure has to be reported, but its wording is left open.
        EXPECT_NE(capture.text(), "");
    }
    // Even an explicit redraw gives the audience no frame while its window has a size that no
    // target can be made for.
    redraw();
    EXPECT_EQ(audience().frames.size(), frames);
    // The failed resize leaves the earlier 1024-wide target in place instead of an empty one.
    EXPECT_EQ(app->audience()->target.width(), 1024u);

    // A workable size ends the pause: the target is made again and frames resume.
    send(audience_id, {{WindowEvent::Resized{{800, 700}}}});
    EXPECT_EQ(audience().frames.back().size, (PixelSize{800, 700}));
    EXPECT_EQ(middle(audience().frames.back()), page_of(0));
    // At 800x700 the slide takes 800x600, leaving (700 - 600) / 2 = 50 black rows at the top, and
    // row 2 is one of them.
    EXPECT_EQ(audience().frames.back().pixel(400, 2), black);
}

}  // namespace
}  // namespace brivane::app
