// The main window's other events: resizes (refitting unless a presentation
// noted the size), closing with the unsaved-changes question, and the input
// method's composition into the slide text.

#include <chrono>
#include <cstdint>
#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "brivane-app/src/diagnostics.hpp"
#include "brivane-app/tests/main/window_event_fixture.hpp"
#include "brivane-editor/tests/editor_test_support.hpp"

namespace brivane::app {
namespace {

using namespace std::chrono_literals;
using platform::Ime;
using platform::PixelSize;

class WindowLifecycle : public WindowEvents {
protected:
    static WindowEvent resized(std::uint32_t w, std::uint32_t h) { return {WindowEvent::Resized{{w, h}}}; }
    // A view the user zoomed: no refit gives it.
    void zoom_in() { windows_part().zoom_viewport_around(2, 800, 450); }
};

TEST_F(WindowLifecycle, AResizeGivesTheWindowNewPixelsAndRefitsTheView) {
    EXPECT_EQ(deliver({resized(1200, 700)}), 1u);
    EXPECT_EQ(windows_part().surface_size(), (PixelSize{1200, 700}));
    const editor::viewport::Viewport fitted = *app->viewport();
    EXPECT_EQ(window(app->main_window()).frames.back().size, (PixelSize{1200, 700}));
    zoom_in();
    // A zero side still gets a pixel.
    deliver({resized(0, 700)});
    EXPECT_EQ(windows_part().surface_size(), (PixelSize{1, 700}));
    deliver({resized(1200, 700)});
    EXPECT_EQ(app->viewport(), fitted);
}

TEST_F(WindowLifecycle, TheSizeNotedByAPresentationKeepsTheViewOnce) {
    struct Case {
        const char* name;
        PixelSize back_to;
        bool keeps;
    };
    const Case cases[] = {
        {"exactly the noted size", {1600, 900}, true},
        {"one pixel off", {1600, 901}, false},
        {"another size", {1200, 800}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowEventHarness run;
        run.start();
        App& a = *run.app;
        run.windows_part().zoom_viewport_around(2, 800, 450);
        const editor::viewport::Viewport zoomed = *a.viewport();
        // A presentation starts: it notes the size, and the window goes full
        // screen. The system lists no display here, so that the window manager's
        // part, the sizes the window takes, is played by the test.
        run.backend.set_displays({}, std::nullopt);
        run.backend.set_window_display(a.main_window()->window, std::nullopt);
        run.act(panels::actions::Action::PresentationToggle);
        ASSERT_TRUE(a.presentation());
        run.deliver({resized(1920, 1080)});
        EXPECT_EQ(a.viewport(), zoomed) << "no refit during a presentation";
        EXPECT_EQ(run.presenter_part().refit_memo(), (PixelSize{1600, 900}));
        run.presenter_part().apply(PresentEvent::Exit);

        run.deliver({resized(c.back_to.width, c.back_to.height)});
        EXPECT_EQ(a.viewport() == zoomed, c.keeps);
        EXPECT_EQ(run.presenter_part().refit_memo(), std::nullopt) << "the memo serves once";
        // The next resize refits, even to the noted size.
        run.windows_part().zoom_viewport_around(2, 800, 450);
        const editor::viewport::Viewport zoomed_again = *a.viewport();
        run.deliver({resized(1600, 900)});
        EXPECT_NE(a.viewport(), zoomed_again);
    }
}

TEST_F(WindowLifecycle, PixelsThatCannotBeMadeDropFramesUntilALaterResize) {
    ScopedDiagnosticCapture diagnostics;
    const std::size_t shown = frames();
    // Past Cairo's largest image side.
    EXPECT_EQ(deliver({resized(40000, 900)}), 0u);
    EXPECT_TRUE(app->main_window()->stale);
    EXPECT_EQ(windows_part().surface_size(), (PixelSize{1600, 900})) << "the old pixels stay";
    EXPECT_EQ(diagnostics.text().find("fenêtre : "), 0u);
    redraw();
    EXPECT_EQ(frames(), shown);

    EXPECT_EQ(deliver({resized(1000, 600)}), 1u);
    EXPECT_FALSE(app->main_window()->stale);
    EXPECT_EQ(window(app->main_window()).frames.back().size, (PixelSize{1000, 600}));
}

TEST_F(WindowLifecycle, ClosingAsksAboutWhatIsTypedAndStayingLeavesItOpen) {
    struct Case {
        const char* name;
        bool notes;   // the speaker notes are being typed
        bool typing;  // or the slide text
        std::optional<std::size_t> answer;  // the question's button, none for no question
        bool exits;
    };
    const Case cases[] = {
        {"nothing changed", false, false, std::nullopt, true},
        {"notes, Ignorer", true, false, 1, true},
        {"notes, the box closed", true, false, std::nullopt, false},
        {"slide text, Annuler", false, true, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowEventHarness run;
        run.start();
        App& a = *run.app;
        if (c.notes) run.panels().inspector.begin_notes_edit(run.text_cx(), "\u00E0 dire", a.scale());
        if (c.typing) {
            run.document().insert_text(run.text_cx());
            run.document().history.mark_saved();
            ASSERT_TRUE(run.document().begin_text_edit(run.text_cx(), run.document().selection.front()));
            run.document().text_edit->editor.insert("Tap\u00E9");
        }
        const bool asks = c.notes || c.typing;
        if (asks) {
            run.backend.script(c.answer ? platform::DialogAnswer{platform::DialogAnswer::Button{*c.answer}}
                                        : platform::DialogAnswer{platform::DialogAnswer::Cancel{}});
        }
        const std::size_t redraws = run.window(a.main_window()).redraw_requests;
        run.deliver({{WindowEvent::CloseRequested{}}});

        EXPECT_EQ(run.backend.exited(), c.exits);
        EXPECT_EQ(run.backend.dialogs().size(), asks ? 1u : 0u);
        EXPECT_EQ(run.backend.unexpected_dialogs(), 0u);
        if (c.exits) continue;
        // The window stays: what was typed is still in its field, to go on with.
        EXPECT_EQ(a.chrome().inspector.notes_open(), c.notes);
        EXPECT_EQ(a.editor().text_edit.has_value(), c.typing);
        EXPECT_EQ(a.editor().current().notes, std::nullopt);
        if (c.typing) {
            EXPECT_EQ(a.editor().text_edit->text(), "Tap\u00E9");
            const auto& text = std::get<model::TextElement>(
                std::get<model::KnownElementKind>(a.editor().current().elements.back().kind));
            EXPECT_EQ(text.content, "Texte");
        }
        EXPECT_EQ(run.window(a.main_window()).title, "Sans titre \u2022 - Slide 1/1");
        EXPECT_GT(run.window(a.main_window()).redraw_requests, redraws);
    }
}

TEST_F(WindowLifecycle, CompositionGoesIntoTheEditedTextAndShowsTheCaret) {
    open(test::editor_with({"a"}));
    ASSERT_TRUE(document().begin_text_edit(text_cx(), test::element_id('a')));
    const ui::text_edit::TextEditor& field = app->editor().text_edit->editor;
    const auto deliver_ime = [&](Ime ime) {
        // The caret's own wake-up first.
        backend.clock().advance(1s);
        backend.pump();
        EXPECT_EQ(deliver({{std::move(ime)}}), 1u);
        EXPECT_EQ(app->blink_epoch(), backend.now());
    };

    deliver_ime({Ime::Preedit{"\xC2\xB4", std::pair{2, 2}}});
    ASSERT_TRUE(field.composition());
    EXPECT_EQ(field.display_text(), "\xC2\xB4");
    EXPECT_EQ(field.text(), "Titre") << "a composition is not in the text";
    deliver_ime({Ime::Disabled{}});
    EXPECT_EQ(field.composition(), std::nullopt);
    EXPECT_EQ(field.text(), "Titre");
    deliver_ime({Ime::Preedit{"\xC2\xB4", std::pair{2, 2}}});
    deliver_ime({Ime::Commit{"\xC3\xA9t\xC3\xA9"}});
    EXPECT_EQ(field.composition(), std::nullopt);
    EXPECT_EQ(field.text(), "\xC3\xA9t\xC3\xA9");

    // Composition allowed, or ended with no field to end it in, shows nothing.
    const platform::Instant blink = app->blink_epoch();
    EXPECT_EQ(deliver({{Ime{Ime::Enabled{}}}}), 0u);
    EXPECT_EQ(app->editor().revision, 0u) << "composing changed no document";
    document().escape(text_cx());  // the composed text lands
    redraw();  // its frame, which an Escape key's own event would end with
    const model::Element& a = app->editor().current().elements.front();
    EXPECT_EQ(std::get<model::TextElement>(std::get<model::KnownElementKind>(a.kind)).content, "\xC3\xA9t\xC3\xA9");
    const std::uint64_t landed = app->editor().revision;
    EXPECT_EQ(deliver({{Ime{Ime::Disabled{}}}}), 0u);
    EXPECT_EQ(app->blink_epoch(), blink);
    EXPECT_EQ(app->editor().revision, landed);
}

}  // namespace
}  // namespace brivane::app
