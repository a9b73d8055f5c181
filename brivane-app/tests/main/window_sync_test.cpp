// What the main window is told besides its pixels: the title and its edited
// marker, the input method's permission and its candidate area. Each reaches
// the window only when it changes.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-app/src/main/windows/ime_area.hpp"
#include "brivane-app/tests/main/app_fixture.hpp"
#include "brivane-editor/tests/editor_test_support.hpp"

namespace brivane::app {
namespace {

TEST_F(AppTest, TheTitleFollowsTheDocumentAndIsSentOncePerChange) {
    start();
    // A reference into the backend, so w shows each later title without being fetched again.
    const platform::HeadlessWindow& w = window(app->main_window());
    EXPECT_EQ(w.titles, (std::vector<std::string>{"Sans titre - Slide 1/1"}));
    EXPECT_FALSE(w.edited);

    act(panels::actions::Action::SlideNew);
    // Repeated calls for one change: once the new title is sent, a further call finds it
    // unchanged, and the list grows only from one entry to two.
    windows_part().sync_title();
    windows_part().sync_title();
    EXPECT_EQ(w.titles.back(), "Sans titre \u2022 - Slide 2/2");
    EXPECT_EQ(w.titles.size(), 2u);
    EXPECT_TRUE(w.edited);

    // Undoing returns to the unmodified state, here the new document, so the bullet and the edited
    // flag both go.
    document().undo(text_cx());
    windows_part().sync_title();
    EXPECT_EQ(w.titles.back(), "Sans titre - Slide 1/1");
    EXPECT_FALSE(w.edited);
    // (An export's progress titles, and the document's title put back after
    // them, are checked with the exports.)
}

TEST(AppWindowSync, WithoutAWindowTitleAndPermissionAreStillRemembered) {
    AppHarness run;
    // make_app without start: no window exists, and the results can only be read from the status.
    run.app = make_app(run.backend, {});
    run.windows_part().sync_title();
    EXPECT_EQ(run.app->status().title, "Sans titre - Slide 1/1");
    run.panels().inspector.begin_notes_edit(run.text_cx(), "x", 1);
    run.sync_ime();
    EXPECT_TRUE(run.app->status().ime_allowed);
}

TEST_F(AppTest, InputMethodIsAllowedWhileAnyTextFieldIsOpen) {
    const std::function<void(AppHarness&)> open_field[] = {
        [](AppHarness& h) { test::open_test_text_edit(h.document(), h.app->editor().deck.slides[0].elements[0].id); },
        [](AppHarness& h) { h.panels().chart_data.emplace(); },
        [](AppHarness& h) {
            h.panels().inspector.color_picker = panels::color_picker::ColorPicker::make(h.text_cx(), {}, {}, 200, 1);
        },
        [](AppHarness& h) {
            h.panels().inspector.font_picker = panels::font_picker::FontPicker::make(h.text_cx(), {}, 200, 1);
        },
        [](AppHarness& h) { h.panels().inspector.begin_notes_edit(h.text_cx(), "", 1); },
    };
    for (std::size_t i = 0; i < std::size(open_field); ++i) {
        AppHarness run;
        run.start();
        App& a = *run.app;
        // The first opener edits elements[0], so the slide needs an element before that opener
        // runs.
        run.document().current().elements.push_back(test::text_element(test::element_id('a'), {0, 0, 100, 50, 0}));
        const platform::HeadlessWindow& w = run.window(a.main_window());
        run.sync_ime();
        EXPECT_FALSE(w.ime_allowed) << i;

        open_field[i](run);
        run.sync_ime();
        EXPECT_TRUE(w.ime_allowed) << i;
        EXPECT_TRUE(a.status().ime_allowed) << i;

        // Closing everything forbids it again.
        run.document().text_edit.reset();
        // Assigning a fresh Chrome closes the pickers, the notes and the chart data together; the
        // slide's text edit lives in the document and is reset apart.
        run.panels() = panels::chrome::Chrome{};
        run.sync_ime();
        EXPECT_FALSE(w.ime_allowed) << i;
        EXPECT_FALSE(a.status().ime_allowed) << i;
    }
}

TEST_F(AppTest, AnUnchangedPermissionIsNotSent) {
    start();
    const platform::HeadlessWindow& w = window(app->main_window());
    // Start-up may have sent requests of its own; the comparison skips them.
    const std::size_t before = w.ime_requests.size();
    // The window is told only when the remembered permission changes: a second
    // field opened while one is open, and a synchronisation with nothing
    // changed, send nothing more.
    panels().inspector.font_picker = panels::font_picker::FontPicker::make(text_cx(), {}, 200, 1);
    sync_ime();
    panels().inspector.begin_notes_edit(text_cx(), "x", 1);
    sync_ime();
    sync_ime();
    EXPECT_EQ(std::vector<bool>(w.ime_requests.begin() + std::ptrdiff_t(before), w.ime_requests.end()),
              std::vector<bool>{true});
}

TEST_F(AppTest, NoCandidateAreaWithoutSlideTextBeingEdited) {
    start();
    panels().inspector.begin_notes_edit(text_cx(), "x", 1);
    // An open notes field does allow the input method, but the candidate area comes only from
    // slide text.
    redraw();
    EXPECT_FALSE(window(app->main_window()).ime_area);
}

TEST_F(AppTest, TheCandidateAreaIsTheCaretOfTheEditedTextOnScreen) {
    start();
    document().insert_text(text_cx());
    model::Element& element = document().deck.slides[0].elements.at(0);
    element.transform.rotation = 30;  // left out: the candidates only sit near the caret
    const model::Transform frame = element.transform;
    test::open_test_text_edit(document(), element.id);
    // Taken in the text's own coordinates: ime_cursor_area adds the element's corner and applies
    // the view.
    const Rect caret = document().text_edit->editor.ime_cursor_rect(text_cx());
    redraw();
    ASSERT_TRUE(app->viewport());
    const std::optional<platform::ImeArea> area = window(app->main_window()).ime_area;
    ASSERT_TRUE(area);
    EXPECT_EQ(*area, ime_cursor_area(*app->viewport(), {frame.x, frame.y}, {caret.x, caret.y},
                                     {caret.x + caret.w, caret.y + caret.h}));
    EXPECT_EQ(area->width, 1u);
    EXPECT_GT(area->height, 1u);
}

TEST(ImeCursorArea, RoundsTheCornerAndKeepsEachSideAtLeastOnePixel) {
    struct Case {
        editor::viewport::Viewport view;
        Point origin, from, to;
        platform::ImeArea expected;
    };
    // A view is an offset and a scale; a corner is offset + scale * (origin + from). First row:
    // 234 + 0.5 * 110 = 289, and 176.125 + 0.5 * 204 = 278.125 gives 278; the sides are 0.5 * 1,
    // which comes out as 1, and 0.5 * 36 = 18. Second row: sides of 0.4 would round to 0 and
    // become 1. Third row: halves round away from zero, -10.5 to -11. Last row: values out of
    // range stop at the signed 32-bit limits for the corner and the unsigned one for the width.
    const Case cases[] = {
        {{234, 176.125, 0.5}, {100, 200}, {10, 4}, {11, 40}, {289, 278, 1, 18}},
        {{0.4, 0.6, 2}, {0, 0}, {0, 0}, {0.2, 0.2}, {0, 1, 1, 1}},
        {{-10.5, -0.5, 1}, {0, 0}, {0, 0}, {3.5, 2.4}, {-11, -1, 4, 2}},
        {{0, 0, 4}, {1e12, -1e12}, {0, 0}, {1e12, 1}, {2147483647, -2147483647 - 1, 4294967295u, 4}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ime_cursor_area(c.view, c.origin, c.from, c.to), c.expected) << c.expected.x;
    }
}

}  // namespace
}  // namespace brivane::app
