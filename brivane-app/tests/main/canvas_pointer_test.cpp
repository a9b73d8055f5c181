// The canvas under the pointer: presses the chrome misses (single, double and
// triple clicks, with instants the test sets), moves during a gesture or a
// text selection, releases, and the wheel and pinch zooming and panning.

#include <chrono>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "brivane-app/tests/main/window_event_fixture.hpp"
#include "brivane-editor/tests/editor_test_support.hpp"

namespace brivane::app {
namespace {

using namespace std::chrono_literals;

// Sends mouse, wheel and pinch events to the headless main window, then checks the editor's state
// and often the number of frames shown. SetUp starts the application before it swaps in the
// two-text slide, since the swap works on a running app. Positions are written in slide
// coordinates and turned into window points by over(), so they hold for whatever zoom the fit
// gave. Double and triple clicks depend on the backend's clock, which click() moves on after its
// release.
class CanvasPointer : public WindowEvents {
protected:
    // Slide 'A' holds the text 'a' ("Bonjour le monde", 800 × 200 at
    // (100, 100)) and the text 'b' ("Titre", 100 × 50 at (150, 600)).
    void SetUp() override {
        WindowEvents::SetUp();
        open(test::editor_with({"ab"}));
        model::Element& a = document().current().elements[0];
        a.transform = {100, 100, 800, 200, 0};
        std::get<model::TextElement>(std::get<model::KnownElementKind>(a.kind)).content = "Bonjour le monde";
        document().current().elements[1].transform = {150, 600, 100, 50, 0};
        windows_part().refit_viewport();
    }

    // The window point over slide point (x, y).
    Point over(double x, double y) const { return app->viewport()->to_window({x, y}); }
    // A click: press and release, then the clock moves on by `gap`.
    void click(Point p, std::chrono::milliseconds gap = 100ms) {
        // The three events share one instant and the gap passes after the release. It is therefore
        // the time until the next click's press, and the default of 100 ms is short enough for two
        // calls to make a double click.
        deliver({at(p), left(pressed), left(released)});
        backend.clock().advance(gap);
    }
    // Needs an open text edit: value() throws without one. A collapsed selection gives an empty
    // string.
    std::string selected_text() const {
        const ui::text_edit::TextEditor& e = app->editor().text_edit.value().editor;
        return e.text().substr(e.selection().start(), e.selection().end() - e.selection().start());
    }
};

TEST_F(CanvasPointer, ADoubleClickOpensTheTextWithTheWordUnderThePointerSelected) {
    const Point word = over(110, 130);  // over "Bonjour"
    click(word);
    EXPECT_EQ(app->editor().selection, test::ids("a"));
    EXPECT_FALSE(app->editor().text_edit);
    const std::uint64_t revision = app->editor().revision;

    click(word);
    EXPECT_EQ(app->status().clicks, 2u);
    ASSERT_TRUE(app->editor().text_edit);
    EXPECT_EQ(selected_text(), "Bonjour");
    EXPECT_EQ(app->editor().revision, revision) << "the first click moved nothing";
    EXPECT_TRUE(window(app->main_window()).ime_allowed);
    // The epoch is the instant of the second press: click() has moved the clock 100 ms past it by
    // now.
    EXPECT_EQ(app->blink_epoch(), backend.now() - 100ms);

    // A third fast click is a press in the text: the caret goes there.
    click(word);
    EXPECT_EQ(app->status().clicks, 3u);
    ASSERT_TRUE(app->editor().text_edit);
    EXPECT_TRUE(app->editor().text_edit->editor.selection().collapsed());
    EXPECT_FALSE(app->editor().text_drag) << "the release ended the selection drag";
}

TEST_F(CanvasPointer, ClicksFurtherApartThan400msAreSinglePresses) {
    const Point word = over(110, 130);
    // The gap of the first call is what separates the two presses: 401 ms, just past the limit, so
    // the second press counts from 1 again. The full second after it keeps the next pair apart
    // from this one.
    click(word, 401ms);
    click(word, 1s);
    EXPECT_EQ(app->status().clicks, 1u);
    EXPECT_FALSE(app->editor().text_edit);
    EXPECT_EQ(app->editor().selection, test::ids("a"));
    // Nor further than 6 points apart.
    click(word, 10ms);
    // Comes 10 ms after the press before it but 7 points to its right, so distance alone makes
    // this a new first click.
    click({word.x + 7, word.y});
    EXPECT_EQ(app->status().clicks, 1u);
    EXPECT_FALSE(app->editor().text_edit);
}

TEST_F(CanvasPointer, APressOutsideTheEditedTextCommitsItThenSelectsWhatLiesThere) {
    ASSERT_TRUE(document().begin_text_edit(text_cx(), test::element_id('a')));
    document().text_edit->editor.insert("Salut");
    const std::uint64_t revision = app->editor().revision;
    // Moves the clock on so that the blink epoch checked below, equal to now, can only have been
    // set by the press.
    backend.clock().advance(1s);

    deliver({at(over(200, 625)), left(pressed)});
    EXPECT_FALSE(app->editor().text_edit);
    EXPECT_EQ(app->editor().revision, revision + 1);
    const auto& a = app->editor().current().elements[0];
    EXPECT_EQ(std::get<model::TextElement>(std::get<model::KnownElementKind>(a.kind)).content, "Salut");
    EXPECT_EQ(app->editor().selection, test::ids("b"));
    EXPECT_FALSE(app->editor().drag.is_none()) << "and the press starts moving it";
    EXPECT_FALSE(window(app->main_window()).ime_allowed);
    EXPECT_EQ(app->blink_epoch(), backend.now());
    deliver({left(released)});
    EXPECT_TRUE(app->editor().drag.is_none());
}

TEST_F(CanvasPointer, MovesRedrawOnlyWhileSomethingFollowsThePointer) {
    const Point b = over(200, 625);
    // Hovering the canvas shows nothing new.
    EXPECT_EQ(deliver({at(b)}), 0u);
    // A gesture follows the pointer, one undo step for all its moves.
    deliver({left(pressed)});
    const std::uint64_t revision = app->editor().revision;
    // Each move is delivered by itself so that its own frame is counted; two moves in one call
    // would share a single pump.
    EXPECT_EQ(deliver({at(b.x + 50, b.y)}), 1u);
    EXPECT_EQ(deliver({at(b.x + 100, b.y)}), 1u);
    deliver({left(released)});
    EXPECT_GT(app->editor().current().elements[1].transform.x, 150);
    EXPECT_EQ(app->editor().history.undo_stack.size(), 1u);
    EXPECT_GT(app->editor().revision, revision);

    // In the edited text, only a selection drag redraws.
    ASSERT_TRUE(document().begin_text_edit(text_cx(), test::element_id('a')));
    const Point start = over(105, 130);
    EXPECT_EQ(deliver({at(start.x + 30, start.y)}), 0u);
    deliver({at(start), left(pressed)});
    EXPECT_TRUE(app->editor().text_drag);
    EXPECT_EQ(deliver({at(over(400, 130))}), 1u);
    EXPECT_FALSE(app->editor().text_edit->editor.selection().collapsed());
    deliver({left(released)});
    EXPECT_FALSE(app->editor().text_drag);
    EXPECT_EQ(deliver({at(over(600, 130))}), 0u);
}

TEST_F(CanvasPointer, ADoubleClickOnAChartSelectsItAloneAndOpensItsDataPanel) {
    model::Element chart = test::text_element(test::element_id('c'), {1000, 500, 600, 400, 0});
    chart::ChartElement data;
    data.series.emplace_back();
    chart.kind = model::KnownElementKind{Box<chart::ChartElement>(std::move(data))};
    document().current().elements.push_back(std::move(chart));
    // Both texts are selected first, so that ending with 'c' by itself shows the selection was
    // replaced, not extended.
    select(test::ids("ab"));
    const Point p = over(1300, 700);

    EXPECT_TRUE(input_part().chart_double_click(p, *app->viewport()));
    EXPECT_EQ(app->editor().selection, test::ids("c"));
    EXPECT_TRUE(app->chrome().chart_data_open());
    panels().chart_data.reset();
    // Not over a chart, or during a gesture: no.
    EXPECT_FALSE(input_part().chart_double_click(over(500, 200), *app->viewport()));
    EXPECT_FALSE(input_part().chart_double_click(over(1900, 1070), *app->viewport()));
    test::start_test_drag(document(), test::element_id('c'));
    EXPECT_FALSE(input_part().chart_double_click(p, *app->viewport()));
    document().escape(text_cx());

    // From the window: the second click of a double click.
    document().selection.clear();
    click(p);
    click(p);
    EXPECT_EQ(app->editor().selection, test::ids("c"));
    EXPECT_FALSE(app->editor().text_edit);
    EXPECT_TRUE(app->chrome().chart_data_open());
}

TEST_F(CanvasPointer, TheWheelPansOrZoomsWithCommandAndAPinchZooms) {
    struct Case {
        const char* name;
        double scale;
        platform::Modifiers modifiers;
        WindowEvent event;
        double zoom_factor;  // 1 for a pan
        Point pan;
    };
    using Wheel = WindowEvent::MouseWheel;
    // A line with Command zooms by 2 to the power 0.08, about 1.057, also at scale 2; 40 pixels
    // give the power 0.1. Without Command a line pans 32 points, which is 64 pixels at scale 2,
    // while a pixel delta is taken as it is. A pinch multiplies the zoom by 1 plus its delta, -0.2
    // giving 0.8, with or without Command.
    const Case cases[] = {
        {"a line with Command at scale 2", 2, {.command = true}, {Wheel{Wheel::Lines{0, 1}}}, std::exp2(0.08), {}},
        {"a line down with Command", 1, {.command = true}, {Wheel{Wheel::Lines{0, -1}}}, std::exp2(-0.08), {}},
        {"pixels with Command", 1, {.command = true}, {Wheel{Wheel::Pixels{0, 40}}}, std::exp2(0.1), {}},
        {"pixels pan unchanged", 1, {}, {Wheel{Wheel::Pixels{12, -20}}}, 1, {12, -20}},
        {"a line pans 32 points", 2, {}, {Wheel{Wheel::Lines{1, -1}}}, 1, {64, -64}},
        {"a pinch", 1, {}, {WindowEvent::PinchGesture{0.1}}, 1.1, {}},
        {"a pinch with Command", 1, {.command = true}, {WindowEvent::PinchGesture{-0.2}}, 0.8, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh application for each case: the scale is set before start-up, and the zoom of one
        // case must not carry into the next.
        WindowEventHarness run;
        run.backend.set_scale_factor(c.scale);
        run.start();
        App& a = *run.app;
        const Point pointer{900 * c.scale, 500 * c.scale};
        const editor::viewport::Viewport before = *a.viewport();
        EXPECT_EQ(run.deliver({at(pointer), held(c.modifiers), c.event}), 1u);
        EXPECT_DOUBLE_EQ(a.viewport()->zoom, before.zoom * c.zoom_factor);
        if (c.zoom_factor != 1) {
            // The slide point that lay under the pointer before the zoom must still lie there
            // after it; the tolerance takes up the rounding of the conversions.
            const Point anchor = before.to_slide(pointer);
            EXPECT_NEAR(a.viewport()->to_window(anchor).x, pointer.x, 1e-9);
            EXPECT_NEAR(a.viewport()->to_window(anchor).y, pointer.y, 1e-9);
        } else {
            EXPECT_EQ(a.viewport()->x, before.x + c.pan.x);
            EXPECT_EQ(a.viewport()->y, before.y + c.pan.y);
        }

    }
    // Nothing while presenting or while the gallery is open.
    for (const Case& c : {cases[0], cases[5]}) {
        for (bool presenting : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.name << (presenting ? ", presenting" : ", gallery open"));
            WindowEventHarness run;
            run.backend.set_scale_factor(c.scale);
            run.start();
            if (presenting) {
                run.present(false);
            } else {
                run.act(panels::actions::Action::InsertFromTemplate);
            }
            // Copied once the presentation or gallery is open, so that a change of view on opening
            // it would not count.
            const editor::viewport::Viewport still = *run.app->viewport();
            EXPECT_EQ(run.deliver({at(900 * c.scale, 500 * c.scale), held(c.modifiers), c.event}), 0u);
            EXPECT_EQ(run.app->viewport(), still);
        }
    }
}

TEST_F(CanvasPointer, WithTheGalleryOpenAPressOnlyClosesItAndARightPressDoesNothing) {
    act(panels::actions::Action::InsertFromTemplate);
    deliver({at(over(200, 625)), right()});
    EXPECT_TRUE(app->gallery());
    // The pointer still lies over 'b' from the delivery above, so an empty selection shows that
    // the press did not reach the canvas. Nor is it counted as a click, so it cannot be the first
    // half of a double click.
    deliver({left(pressed), left(released)});
    EXPECT_FALSE(app->gallery());
    EXPECT_TRUE(app->editor().selection.empty());
    EXPECT_EQ(app->status().clicks, 0u);
}

}  // namespace
}  // namespace brivane::app
