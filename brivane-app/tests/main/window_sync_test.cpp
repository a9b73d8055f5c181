// What the main window is told besides its pixels: the title and its edited
// marker, the input method's permission and its candidate area. Each reaches
// the window only when it changes.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-app/src/main/ime_area.hpp"
#include "brivane-app/tests/main/app_fixture.hpp"
#include "brivane-editor/tests/editor_test_support.hpp"

namespace brivane::app {
namespace {

TEST_F(AppTest, TheTitleFollowsTheDocumentAndIsSentOncePerChange) {
    start();
    const platform::HeadlessWindow& w = window(app->main_window());
    EXPECT_EQ(w.titles, (std::vector<std::string>{"Sans titre - Slide 1/1"}));
    EXPECT_FALSE(w.edited);

    act(panels::actions::Action::SlideNew);
    windows_part().sync_title();
    windows_part().sync_title();
    EXPECT_EQ(w.titles.back(), "Sans titre \u2022 - Slide 2/2");
    EXPECT_EQ(w.titles.size(), 2u);
    EXPECT_TRUE(w.edited);

    setup().editor.undo(setup().text_cx);
    windows_part().sync_title();
    EXPECT_EQ(w.titles.back(), "Sans titre - Slide 1/1");
    EXPECT_FALSE(w.edited);
    // (An export's progress titles, and the document's title put back after
    // them, are checked with the exports.)
}

TEST(AppWindowSync, WithoutAWindowTitleAndPermissionAreStillRemembered) {
    AppHarness run;
    run.app = make_app(run.backend, {});
    run.windows_part().sync_title();
    EXPECT_EQ(run.app->status().title, "Sans titre - Slide 1/1");
    run.setup().chrome.inspector.begin_notes_edit(run.setup().text_cx, "x", 1);
    run.sync_ime();
    EXPECT_TRUE(run.app->status().ime_allowed);
}

TEST_F(AppTest, InputMethodIsAllowedWhileAnyTextFieldIsOpen) {
    const std::function<void(Workspace&)> open_field[] = {
        [](Workspace& w) { test::open_test_text_edit(w.editor, w.editor.deck.slides[0].elements[0].id); },
        [](Workspace& w) { w.chrome.chart_data.emplace(); },
        [](Workspace& w) {
            w.chrome.inspector.color_picker = panels::color_picker::ColorPicker::make(w.text_cx, {}, {}, 200, 1);
        },
        [](Workspace& w) {
            w.chrome.inspector.font_picker = panels::font_picker::FontPicker::make(w.text_cx, {}, 200, 1);
        },
        [](Workspace& w) { w.chrome.inspector.begin_notes_edit(w.text_cx, "", 1); },
    };
    for (std::size_t i = 0; i < std::size(open_field); ++i) {
        AppHarness run;
        run.start();
        App& a = *run.app;
        run.setup().editor.current().elements.push_back(test::text_element(test::element_id('a'), {0, 0, 100, 50, 0}));
        const platform::HeadlessWindow& w = run.window(a.main_window());
        run.sync_ime();
        EXPECT_FALSE(w.ime_allowed) << i;

        open_field[i](run.setup());
        run.sync_ime();
        EXPECT_TRUE(w.ime_allowed) << i;
        EXPECT_TRUE(a.status().ime_allowed) << i;

        // Closing everything forbids it again.
        run.setup().editor.text_edit.reset();
        run.setup().chrome = panels::chrome::Chrome{};
        run.sync_ime();
        EXPECT_FALSE(w.ime_allowed) << i;
        EXPECT_FALSE(a.status().ime_allowed) << i;
    }
}

TEST_F(AppTest, AnUnchangedPermissionIsNotSent) {
    start();
    const platform::HeadlessWindow& w = window(app->main_window());
    const std::size_t before = w.ime_requests.size();
    // The window is told only when the remembered permission changes: a second
    // field opened while one is open, and a synchronisation with nothing
    // changed, send nothing more.
    setup().chrome.inspector.font_picker = panels::font_picker::FontPicker::make(setup().text_cx, {}, 200, 1);
    sync_ime();
    setup().chrome.inspector.begin_notes_edit(setup().text_cx, "x", 1);
    sync_ime();
    sync_ime();
    EXPECT_EQ(std::vector<bool>(w.ime_requests.begin() + std::ptrdiff_t(before), w.ime_requests.end()),
              std::vector<bool>{true});
}

TEST_F(AppTest, NoCandidateAreaWithoutSlideTextBeingEdited) {
    start();
    setup().chrome.inspector.begin_notes_edit(setup().text_cx, "x", 1);
    redraw();
    EXPECT_FALSE(window(app->main_window()).ime_area);
}

TEST_F(AppTest, TheCandidateAreaIsTheCaretOfTheEditedTextOnScreen) {
    start();
    setup().editor.insert_text(setup().text_cx);
    model::Element& element = setup().editor.deck.slides[0].elements.at(0);
    element.transform.rotation = 30;  // left out: the candidates only sit near the caret
    const model::Transform frame = element.transform;
    test::open_test_text_edit(setup().editor, element.id);
    const Rect caret = setup().editor.text_edit->editor.ime_cursor_rect(setup().text_cx);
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
