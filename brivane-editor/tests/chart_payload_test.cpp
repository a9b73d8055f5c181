// The chart data panel's commit: new categories and series for one chart.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-editor/src/editor_state.hpp"
#include "brivane-editor/tests/editor_test_support.hpp"
#include "brivane-editor/tests/setter_fixture.hpp"

namespace brivane::editor {
namespace {

using test::kind_of;
using test::prop;
using test::setter_editor;
using test::Target;
using tmpl::Override;

const chart::ChartElement& chart_of(const EditorState& state) {
    // Target values serve as indexes into the fixture slide's elements. The reference points into
    // the state's current slide, so the tests call this again after each change instead of holding
    // on to it.
    return kind_of<chart::ChartElement>(state.current().elements[Target::Chart]);
}

// The fixture's chart with a third month.
chart::ChartElement three_months(const EditorState& state) {
    // Works on a copy, so the state keeps its two months and the result may come from a temporary
    // state. The first series gains a value along with the new category, which keeps their lengths
    // equal.
    chart::ChartElement chart = chart_of(state);
    chart.categories.push_back("Mar");
    chart.series[0].values.push_back(18);
    return chart;
}

// An unlinked chart is replaced whole, so the changed kind arrives together with the data, and all
// of it is recorded as a single SetElementKind step.
TEST(ChartPayload, AFreeChartTakesTheWholeChart) {
    EditorState state = setter_editor(false);
    chart::ChartElement chart = three_months(state);
    chart.kind = chart::ChartKind::Lines;
    state.set_chart_payload(test::target_id(state, Target::Chart), chart);
    EXPECT_EQ(chart_of(state), chart);
    ASSERT_EQ(state.history.undo_stack.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<command::SetElementKind>(state.history.undo_stack.back()));
}

// On a linked chart the commit writes overrides of the template instead of the element itself.
// Overrides that belong to other elements must keep both their values and their positions.
TEST(ChartPayload, ALinkedChartKeepsTheOtherOverridesAndReplacesItsOwnInPlace) {
    EditorState state = setter_editor(true);
    const std::vector<Override> start = {
        prop("titre", "opacity", 0.5),
        prop("graphe", "series", json::JsonValue::array()),
        prop("forme", "corner_radius", 8.0),
    };
    ASSERT_TRUE(state.apply(command::SetOverrides{test::slide_id('S'), start}));
    // Forgets the step that installed the starting overrides, so the undo count below covers the
    // chart commit alone.
    state.history = {};
    const model::Slide before = state.current();
    // The empty series override left the chart without series; the panel gives
    // it back one, with a third month.
    chart::ChartElement chart = three_months(setter_editor(true));

    state.set_chart_payload(test::target_id(state, Target::Chart), chart);
    // The series override already existed, so its new value stays at index 1, between the two
    // untouched ones. The categories had no override yet, so theirs is added at the end.
    const std::vector<Override> expected = {
        start[0],
        prop("graphe", "series", json::to_json_value(chart.series)),
        start[2],
        prop("graphe", "categories", json::JsonValue::array({"Jan", "Fev", "Mar"})),
    };
    EXPECT_EQ(test::slide_overrides(state), expected);
    EXPECT_EQ(chart_of(state), chart);
    // Two overrides were written but only one step is recorded, so the single undo below must
    // bring back the whole slide, including the empty series.
    ASSERT_EQ(state.history.undo_stack.size(), 1u);

    state.undo(test::text_cx());
    EXPECT_EQ(state.current(), before);
}

// Each row sets up a commit that must leave the deck and the revision alone, either because the
// data brings nothing to write, or because the target or the editor's current activity rules it
// out.
TEST(ChartPayload, WritesNothingWithoutADifferenceItKeeps) {
    struct Row {
        const char* name;
        bool linked;
        void (*prepare)(EditorState&, chart::ChartElement&, model::ElementId&);
    };
    // Each prepare function may alter the editor, the chart to commit or the id it is sent to. The
    // Pie row changes only the kind, which a linked chart does not record. The later rows clear
    // the categories, so there is a real difference and only the wrong target or the running
    // gesture can explain that nothing is written.
    const Row rows[] = {
        {"the same chart", false, [](EditorState&, chart::ChartElement&, model::ElementId&) {}},
        {"a linked chart whose data stays", true,
         [](EditorState&, chart::ChartElement& c, model::ElementId&) { c.kind = chart::ChartKind::Pie; }},
        {"an element that is no chart", false,
         [](EditorState& s, chart::ChartElement& c, model::ElementId& id) {
             c.categories.clear();
             id = test::target_id(s, Target::Shape);
         }},
        {"an element of no slide", false,
         [](EditorState&, chart::ChartElement& c, model::ElementId& id) {
             c.categories.clear();
             id = test::element_id('x');
         }},
        {"a drag", false,
         [](EditorState& s, chart::ChartElement& c, model::ElementId& id) {
             c.categories.clear();
             test::start_test_drag(s, id);
         }},
        {"slide text being edited", true,
         [](EditorState& s, chart::ChartElement& c, model::ElementId&) {
             c.categories.clear();
             test::open_test_text_edit(s, s.current().elements[Target::Text].id);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EditorState state = setter_editor(row.linked);
        chart::ChartElement chart = chart_of(state);
        model::ElementId id = test::target_id(state, Target::Chart);
        row.prepare(state, chart, id);
        // Taken after prepare, so the comparison sees only what the commit itself does.
        const model::Deck before = state.deck;
        state.set_chart_payload(id, chart);
        EXPECT_EQ(state.deck, before);
        EXPECT_EQ(state.revision, 0u);
    }
}

}  // namespace
}  // namespace brivane::editor
