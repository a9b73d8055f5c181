// The inspector's and the pickers' requests applied by the running editor:
// each setter event reaches its editor setter, the slide's background is set
// only when it changes, axis bounds that are not numbers clear the bound, and
// the events that open a picker, the notes field or the chart data panel do
// so with the caret shown at once.

#include <chrono>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "brivane-app/tests/main/app_fixture.hpp"
#include "brivane-editor/tests/editor_test_support.hpp"

namespace brivane::app {
namespace {

using namespace std::chrono_literals;
using I = panels::inspector::InspectorEvent;
using panels::inspector::Axis;

// Sends inspector events to the running app and compares the outcome with what the editor does
// when called directly. One base document, built by base_editor(), is copied into the app by use()
// before a case, and for the table of setters into a second state that receives the plain setter
// call; the two decks must then agree. The remaining tests look at events that must change nothing
// or clear a value, and at those that open a field, where the injected clock shows whether the
// caret's blink was restarted.
model::Element chart_element(char id, std::size_t series) {
    chart::ChartElement chart;
    chart.categories = {"T1", "T2"};
    chart::Serie serie;
    serie.label = "Ventes";
    serie.values = {42, 12};
    // Every series is a copy of the same one; a count of 0 leaves a chart with categories and no
    // series, which the chart data test needs.
    chart.series.assign(series, serie);
    model::Element element = test::text_element(test::element_id(id), {0, 600, 800, 400, 0});
    element.kind = model::KnownElementKind{Box<chart::ChartElement>(std::move(chart))};
    return element;
}

// Borrows a text element for its id and transform, then replaces its kind. The fill and the square
// corners differ from what the setter rows write, so those rows are real changes.
model::Element shape_element(char id) {
    model::Element element = test::text_element(test::element_id(id), {900, 100, 300, 200, 0});
    element.kind = model::KnownElementKind{model::ShapeElement{
        .shape = model::ShapeKind::from_tag("rect"), .fill = Color{1, 2, 3, 255}, .stroke = {}, .corner_radius = 0}};
    return element;
}

// Slide 'A' holds a text 't', a shape 's', a chart 'c' of two series and a
// chart 'e' without any, slide 'B' nothing; a third slide is made from the
// first built-in template, its first generated element moved by a transform
// override.
editor::EditorState base_editor() {
    editor::EditorState state = test::editor_with({"t", ""});
    // This reference is used only before the template slide is inserted: adding a slide may move
    // the deck's slides in memory and leave it dangling.
    std::vector<model::Element>& elements = state.deck.slides[0].elements;
    elements.push_back(shape_element('s'));
    elements.push_back(chart_element('c', 2));
    elements.push_back(chart_element('e', 0));
    const std::optional<editor::gallery::GalleryState> gallery = editor::gallery::GalleryState::standard();
    // Standing on the empty slide 'B' makes the template slide land after it, at index 2, where
    // the fixture looks for it. The insertion also makes the new slide current, which the next
    // selection relies on.
    state.current_slide = 1;
    EXPECT_TRUE(state.insert_template_slide(gallery->entries.at(0).pack, gallery->entries.at(0).template_));
    state.selection = {state.current().elements.at(0).id};
    // The move is what gives the "revert" row something to take back.
    state.nudge(10, 0);
    state.current_slide = 0;
    state.selection.clear();
    return state;
}

// The state holding a copy of the base's document, on its slide with its selection.
editor::EditorState copy_of(const editor::EditorState& base, std::size_t slide,
                            std::vector<model::ElementId> selection) {
    // Starting from a new state and taking over only the deck and the assets leaves the base's own
    // undo steps behind. The setter test counts on that when it expects exactly one step after an
    // event.
    editor::EditorState copy;
    copy.replace_document(base.deck, base.assets, std::nullopt);
    copy.current_slide = slide;
    copy.selection = std::move(selection);
    return copy;
}

// Holds the base document unchanged while the app works on copies of it, so a test can call use()
// as often as it likes and start from the same content each time.
class InspectorEvents : public AppTest {
protected:
    void SetUp() override {
        start();
        use(0, "");
    }
    // As a press delivers it: the event, then the end of the event.
    void chrome_event(const panels::chrome::ChromeEvent& event) {
        // Tests that read app->status() send their events through here rather than straight to
        // on_inspector_event(), since the status is looked at as it stands once the event has
        // ended.
        input_part().on_chrome_event(event);
        app->after_event();
    }
    // The base document, on that slide with the letters selected ("*" the
    // first generated element of the third slide).
    void use(std::size_t slide, std::string_view selected) {
        // The generated element has no letter of its own, so its id is read from the base deck;
        // the copy keeps the same ids, which makes it valid in the app too. An empty string
        // selects nothing.
        document() = copy_of(base, slide, selected == "*" ? std::vector{base.deck.slides[2].elements.at(0).id}
                                                         : test::ids(selected));
        redraw();
    }
    // Initialised with the fixture object, hence before SetUp() calls use(), which reads it.
    const editor::EditorState base = base_editor();
    // Looks only at the current slide. An unknown letter throws logic_error, and a letter that is
    // not a chart throws from std::get, so a wrong test fails loudly. Call it again after an edit
    // instead of keeping the reference, as the element may have been replaced.
    const chart::ChartElement& chart(char letter) const {
        for (const model::Element& e : app->editor().current().elements) {
            if (e.id == test::element_id(letter)) {
                return *std::get<Box<chart::ChartElement>>(std::get<model::KnownElementKind>(e.kind));
            }
        }
        throw std::logic_error("no such chart");
    }
};

TEST_F(InspectorEvents, EachSetterEventReachesItsSetter) {
    // An event paired with the direct editor call that must have the same effect, and the slide
    // and selection both start from.
    struct Row {
        std::string_view name;
        std::size_t slide;
        std::string_view selected;
        I event;
        std::function<void(editor::EditorState&)> setter;
    };
    using S = editor::EditorState;
    const Color colour{200, 10, 90, 255};
    // A value here has to differ from what the base document holds, or the row fails its "a
    // change" check: the fill goes from (1, 2, 3) to (200, 10, 90), the corners from 0 to 12. The
    // axis rows spell out what the event's Axis must turn into: "axis_x" with 0 for X, "axis_y"
    // with 1 for Y.
    const Row rows[] = {
        {"font family", 0, "t", {I::SetFontFamily{"Georgia"}},
         [this](S& s) { s.set_font_family(text_cx(), "Georgia"); }},
        {"font weight", 0, "t", {I::CycleFontWeight{}}, [this](S& s) { s.cycle_font_weight(text_cx()); }},
        {"font size", 0, "t", {I::SetFontSize{72}}, [this](S& s) { s.set_font_size(text_cx(), 72); }},
        {"text colour", 0, "t", {I::SetTextColor{colour}}, [&](S& s) { s.set_text_color(colour); }},
        {"alignment", 0, "t", {I::SetTextAlign{model::TextAlign::Center}},
         [](S& s) { s.set_text_align(model::TextAlign::Center); }},
        {"fill", 0, "s", {I::SetShapeFill{colour}}, [&](S& s) { s.set_shape_fill(colour); }},
        {"stroke colour", 0, "s", {I::SetStrokeColor{colour}}, [&](S& s) { s.set_stroke_color(colour); }},
        {"stroke width", 0, "s", {I::SetStrokeWidth{6}}, [](S& s) { s.set_stroke_width(6); }},
        {"corners", 0, "s", {I::SetCornerRadius{12}}, [](S& s) { s.set_corner_radius(12); }},
        {"opacity", 0, "s", {I::SetOpacity{0.5f}}, [](S& s) { s.set_opacity(0.5f); }},
        {"chart kind", 0, "c", {I::SetChartKind{chart::ChartKind::Lines}},
         [](S& s) { s.set_chart_kind(chart::ChartKind::Lines); }},
        {"orientation", 0, "c", {I::SetChartOrientation{chart::Orientation::Horizontal}},
         [](S& s) { s.set_chart_orientation(chart::Orientation::Horizontal); }},
        {"stacking", 0, "c", {I::SetChartStacking{chart::Stacking::Stacked}},
         [](S& s) { s.set_chart_stacking(chart::Stacking::Stacked); }},
        {"serie colour", 0, "c", {I::SetSerieColor{1, colour}}, [&](S& s) { s.set_serie_color(1, colour); }},
        {"serie stroke", 0, "c", {I::SetSerieStrokeWidth{0, 5}}, [](S& s) { s.set_serie_stroke_width(0, 5); }},
        {"serie dash", 0, "c", {I::SetSerieDash{1, chart::Dash::Dotted}},
         [](S& s) { s.set_serie_dash(1, chart::Dash::Dotted); }},
        {"serie points", 0, "c", {I::SetSeriePointsVisible{0, true}},
         [](S& s) { s.set_serie_points_visible(0, true); }},
        {"serie point size", 0, "c", {I::SetSeriePointSize{0, 12}}, [](S& s) { s.set_serie_point_size(0, 12); }},
        {"serie opacity", 0, "c", {I::SetSerieOpacity{1, 0.5f}}, [](S& s) { s.set_serie_opacity(1, 0.5f); }},
        {"value labels", 0, "c", {I::SetValueLabels{true}}, [](S& s) { s.set_chart_value_labels(true); }},
        {"decimals", 0, "c", {I::SetDecimals{2}}, [](S& s) { s.set_chart_decimals(2); }},
        {"label size", 0, "c", {I::SetLabelSize{24}}, [](S& s) { s.set_chart_label_size(24); }},
        {"legend", 0, "c", {I::SetLegend{false}}, [](S& s) { s.set_chart_legend(false); }},
        {"legend position", 0, "c", {I::SetLegendPosition{chart::LegendPosition::Bottom}},
         [](S& s) { s.set_chart_legend_position(chart::LegendPosition::Bottom); }},
        {"grid", 0, "c", {I::SetGrid{false}}, [](S& s) { s.set_chart_grid(false); }},
        {"bar width", 0, "c", {I::SetBarWidthRatio{0.4}}, [](S& s) { s.set_chart_bar_width_ratio(0.4); }},
        {"bar corners", 0, "c", {I::SetChartCornerRadius{6}}, [](S& s) { s.set_chart_corner_radius(6); }},
        {"areas", 0, "c", {I::SetArea{true}}, [](S& s) { s.set_chart_area(true); }},
        {"area opacity", 0, "c", {I::SetAreaOpacity{0.6f}}, [](S& s) { s.set_chart_area_opacity(0.6f); }},
        {"hole", 0, "c", {I::SetInnerRatio{0.5}}, [](S& s) { s.set_chart_inner_ratio(0.5); }},
        {"x grid", 0, "c", {I::SetAxisGrid{Axis::X, true}},
         [](S& s) { s.write_chart_field("axis_x", 0, editor::AxisGrid{true}); }},
        {"y grid", 0, "c", {I::SetAxisGrid{Axis::Y, false}},
         [](S& s) { s.write_chart_field("axis_y", 1, editor::AxisGrid{false}); }},
        {"y minimum", 0, "c", {I::SetAxisMin{Axis::Y, 5}},
         [](S& s) { s.write_chart_field("axis_y", 1, editor::AxisMin{5}); }},
        {"x maximum", 0, "c", {I::SetAxisMax{Axis::X, 100}},
         [](S& s) { s.write_chart_field("axis_x", 0, editor::AxisMax{100}); }},
        {"background", 0, "", {I::SetBackground{colour}},
         [&](S& s) { s.apply(command::SetBackground{s.current().id, colour}); }},
        {"opacity of a generated element", 2, "*", {I::SetOpacity{0.25f}}, [](S& s) { s.set_opacity(0.25f); }},
        {"revert", 2, "*", {I::RevertToTemplate{}}, [](S& s) { s.revert_selection_to_template(); }},
        {"detach", 2, "*", {I::DetachTemplate{}}, [](S& s) { s.detach_template(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        use(row.slide, row.selected);
        // Takes the selection from the app, so that "*" needs no second lookup and both states act
        // on the same elements.
        editor::EditorState expected = copy_of(base, row.slide, app->editor().selection);
        row.setter(expected);

        chrome_event({panels::chrome::ChromeEvent::Inspector{row.event}});

        // Without this, an event and a setter that both did nothing would pass the comparison that
        // follows.
        EXPECT_NE(test::deck_json_masked(app->editor().deck), test::deck_json_masked(base.deck)) << "a change";
        EXPECT_EQ(test::deck_json_masked(app->editor().deck), test::deck_json_masked(expected.deck));
        // One event is one undo step; the document was replaced just before, so nothing earlier is
        // counted.
        EXPECT_EQ(app->editor().history.undo_stack.size(), 1u);
        EXPECT_EQ(app->status().title, app->editor().window_title());
    }
}

TEST_F(InspectorEvents, TheBackgroundTheSlideHasRecordsNothing) {
    // Kept by value, because it is sent again below, after the slide's background has changed.
    const Color current = app->editor().current().background.color;
    const std::uint64_t revision = app->editor().revision;
    chrome_event({panels::chrome::ChromeEvent::Inspector{{I::SetBackground{current}}}});
    // An unchanged revision shows that no command was applied at all, not merely that the colour
    // ended up the same.
    EXPECT_EQ(app->editor().revision, revision);
    EXPECT_FALSE(app->editor().history.is_modified());
    EXPECT_EQ(app->status().title.find("•"), std::string::npos) << app->status().title;
    // Another alpha is another colour.
    Color translucent = current;
    translucent.a = 128;
    chrome_event({panels::chrome::ChromeEvent::Inspector{{I::SetBackground{translucent}}}});
    EXPECT_EQ(app->editor().current().background.color, translucent);
    // Refused while a drag runs.
    test::start_test_drag(document(), test::element_id('t'));
    // The slide is translucent by now, so this colour would be a change if the drag did not block
    // it. The drag is then ended with escape() before the background is read.
    chrome_event({panels::chrome::ChromeEvent::Inspector{{I::SetBackground{current}}}});
    document().escape(text_cx());
    EXPECT_EQ(app->editor().current().background.color, translucent);
}

TEST_F(InspectorEvents, AnAxisBoundThatIsNotANumberClearsTheBound) {
    use(0, "c");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Bounds are set first so that clearing them shows: Y's minimum goes from 5 to none through
    // NaN, X's maximum from 9 to none through infinity.
    input_part().on_inspector_event({I::SetAxisMin{Axis::Y, 5}});
    input_part().on_inspector_event({I::SetAxisMax{Axis::X, 9}});
    EXPECT_EQ(chart('c').axis_y.min, 5);
    EXPECT_EQ(chart('c').axis_x.max, 9);
    input_part().on_inspector_event({I::SetAxisMin{Axis::Y, nan}});
    input_part().on_inspector_event({I::SetAxisMax{Axis::X, inf}});
    EXPECT_EQ(chart('c').axis_y.min, std::nullopt);
    EXPECT_EQ(chart('c').axis_x.max, std::nullopt);
    // An event that carries no value clears the bound just as the non-numbers do.
    input_part().on_inspector_event({I::SetAxisMin{Axis::X, 3}});
    input_part().on_inspector_event({I::SetAxisMin{Axis::X, std::nullopt}});
    EXPECT_EQ(chart('c').axis_x.min, std::nullopt);
}

TEST_F(InspectorEvents, EditingTheDataOpensOnlyAChartWithSeries) {
    // The chart without series comes first, while the panel is still closed; use() replaces the
    // document and does not itself close a panel.
    use(0, "e");
    chrome_event({panels::chrome::ChromeEvent::Inspector{{I::EditChartData{}}}});
    EXPECT_FALSE(app->chrome().chart_data_open());
    use(0, "c");
    chrome_event({panels::chrome::ChromeEvent::Inspector{{I::EditChartData{}}}});
    EXPECT_TRUE(app->chrome().chart_data_open());
    EXPECT_TRUE(app->status().ime_allowed);
}

TEST_F(InspectorEvents, TheNotesFieldOpensOnTheSlidesNotesAndAPressMovesItsCaret) {
    document().deck.slides[0].notes = "Bonjour";
    // Moving the clock on before an event makes the blink check meaningful: the epoch can equal
    // the present moment only if the event itself restarted it.
    backend.clock().advance(5s);
    chrome_event({panels::chrome::ChromeEvent::Inspector{{I::EditNotes{}}}});
    ASSERT_TRUE(app->chrome().inspector.notes_open());
    EXPECT_EQ(app->chrome().inspector.notes_editor->text(), "Bonjour");
    EXPECT_EQ(app->blink_epoch(), backend.now());
    redraw();  // places the field
    const Point origin = app->chrome().inspector.notes_origin;

    backend.clock().advance(5s);
    // The field's left edge, 2 below its top, falls on the first line before the B, so the caret
    // goes to 0.
    chrome_event(
        {panels::chrome::ChromeEvent::Inspector{{I::NotesPointer{float(origin.x), float(origin.y + 2)}}}});
    EXPECT_EQ(app->chrome().inspector.notes_editor->editor.selection().focus, 0u) << "before the first letter";
    EXPECT_TRUE(app->chrome().inspector.notes_editor->editor.selection().collapsed());
    EXPECT_EQ(app->blink_epoch(), backend.now());
    // Far to the right of the text, the position is held to its end: "Bonjour" has 7 letters, so
    // the caret stops at 7.
    chrome_event(
        {panels::chrome::ChromeEvent::Inspector{{I::NotesPointer{float(origin.x + 2000), float(origin.y + 2)}}}});
    EXPECT_EQ(app->chrome().inspector.notes_editor->editor.selection().focus, 7u) << "after the last";
    EXPECT_EQ(app->editor().current().notes, "Bonjour");

    // A slide without notes opens an empty field.
    chrome_event({panels::chrome::ChromeEvent::NextSlide{}});
    // The first slide's field was open until the slide changed, so an empty text also shows that
    // "Bonjour" was not carried over.
    chrome_event({panels::chrome::ChromeEvent::Inspector{{I::EditNotes{}}}});
    EXPECT_EQ(app->chrome().inspector.notes_editor->text(), "");
}

TEST_F(InspectorEvents, ThePickersOpenWithTheCaretShownAndCloseAgain) {
    use(0, "t");
    backend.clock().advance(5s);
    chrome_event({panels::chrome::ChromeEvent::Inspector{{I::ToggleFontPicker{}}}});
    EXPECT_TRUE(app->chrome().inspector.font_picker_open());
    EXPECT_EQ(app->blink_epoch(), backend.now());
    EXPECT_TRUE(app->status().ime_allowed);

    backend.clock().advance(5s);
    // The same event is sent twice: it opens the picker, closing the font picker, and the second
    // time closes it.
    const I colour{I::ToggleColorPicker{{panels::color_picker::ColorTarget::Text{}}, {24, 27, 41, 255}}};
    chrome_event({panels::chrome::ChromeEvent::Inspector{colour}});
    EXPECT_TRUE(app->chrome().inspector.color_picker_open());
    EXPECT_FALSE(app->chrome().inspector.font_picker_open()) << "one picker at a time";
    EXPECT_EQ(app->blink_epoch(), backend.now());
    chrome_event({panels::chrome::ChromeEvent::Inspector{colour}});
    EXPECT_FALSE(app->chrome().inspector.color_picker_open());
    // With both pickers closed no field takes text, so the input method is turned off again.
    EXPECT_FALSE(app->status().ime_allowed);
}

}  // namespace
}  // namespace brivane::app
