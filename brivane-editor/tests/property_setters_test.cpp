// The property setters: what each writes, on free and on template-linked
// elements, and when each writes nothing.

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "brivane-core/src/template/prop_override.hpp"
#include "brivane-editor/src/editor_state.hpp"
#include "brivane-editor/tests/editor_test_support.hpp"
#include "brivane-editor/tests/setter_fixture.hpp"

namespace brivane::editor {
namespace {

using json::JsonValue;
using test::setter_editor;
using test::Target;

// Infinities are clamped by most setters and rejected as axis bounds; NaN never counts as a value
// to write.
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr float nan_f = std::numeric_limits<float>::quiet_NaN();

// A colour in the form an override holds it, with channels from 0 to 255.
JsonValue rgba(int r, int g, int b, int a) { return {{"r", r}, {"g", g}, {"b", b}, {"a", a}}; }

// The series of the fixture's chart, its only series changed by `patch`.
JsonValue series_with(const JsonValue& patch) {
    // A series override replaces the whole array, so the expected value spells out each field the
    // chart writes for its series, including those the setter leaves alone.
    JsonValue serie = {{"label", "ventes"},    {"values", {12.0, 15.0}}, {"stroke_width", 3.0},
                       {"dash", "solid"},      {"points_visible", false}, {"point_size", 8.0},
                       {"opacity", 1.0}};
    // Replaces the fields named in the patch and adds those that are missing: "color" isn't among
    // the base fields, so the colour row adds it.
    serie.update(patch);
    // The explicit array() makes a list of one series; plain braces around a single value could be
    // read as a copy of it.
    return JsonValue::array({serie});
}

// A whole axis, as overrides write it, with the grid off and no bounds unless the patch gives
// them. The patch must be an object: an empty one is passed as JsonValue::object(), because update
// refuses null, which plain braces would give.
JsonValue axis(const JsonValue& patch) {
    JsonValue axis = {{"visible", true}, {"grid", false}};
    axis.update(patch);
    return axis;
}

// One call of a setter on one element of the fixture, with the property it should write and the
// exact JSON expected. The same rows serve free and linked elements, and also the refusals further
// down.
struct Row {
    const char* name;
    Target target;
    // A plain function pointer, so the same call can be made again on the same state to show that
    // a repetition writes nothing.
    void (*set)(EditorState&);
    // The property's name in overrides. On rows without a value it only tells the reader what was
    // left alone.
    const char* prop;
    std::optional<JsonValue> value;  // none: the setter writes nothing
};

// Most values are clamped before they are compared with the present one, so a row without a value
// can mean two things: the input was refused, as NaN is, or it ended up equal to what is there. A
// font size of 40 is already the fixture's, and a corner radius of -3 clamps to the 0 it has. A
// size of 3, by contrast, becomes the least allowed, 6, and is written.
std::vector<Row> rows() {
    // Floats are compared at their own precision: 0.25000001f rounds to 0.25f, which the chart
    // already has, while 0.8f is written as its exact double. A shape without a stroke gets the
    // missing half by default, a width of 2 or the colour {24, 27, 41}. Axis writes name both a
    // property and an index, 0 for x and 1 for y, and do nothing unless the two agree.
    return {
        {"font size below the least", Target::Text, [](EditorState& s) { s.set_font_size(test::text_cx(), 3); },
         "font_size", 6.0},
        // Above the most, the text outgrows its frame: TextFrames.ASizeThatMakesTheTextTallerGrowsTheFrame.
        {"font size NaN", Target::Text, [](EditorState& s) { s.set_font_size(test::text_cx(), nan_f); }, "font_size",
         {}},
        {"font size as it is", Target::Text, [](EditorState& s) { s.set_font_size(test::text_cx(), 40); },
         "font_size", {}},
        {"font family", Target::Text, [](EditorState& s) { s.set_font_family(test::text_cx(), "Georgia"); },
         "font_family", "Georgia"},
        {"text colour", Target::Text, [](EditorState& s) { s.set_text_color({1, 2, 3, 4}); }, "color",
         rgba(1, 2, 3, 4)},
        {"text colour differing in alpha alone", Target::Text,
         [](EditorState& s) { s.set_text_color({24, 27, 41, 254}); }, "color", rgba(24, 27, 41, 254)},
        {"alignment", Target::Text, [](EditorState& s) { s.set_text_align(model::TextAlign::Center); }, "align",
         "center"},
        {"fill", Target::Shape, [](EditorState& s) { s.set_shape_fill({1, 2, 3, 255}); }, "fill",
         rgba(1, 2, 3, 255)},
        {"stroke colour without stroke", Target::Shape, [](EditorState& s) { s.set_stroke_color({1, 2, 3, 255}); },
         "stroke", JsonValue{{"color", rgba(1, 2, 3, 255)}, {"width", 2.0}}},
        {"stroke width without stroke", Target::Shape, [](EditorState& s) { s.set_stroke_width(inf); }, "stroke",
         JsonValue{{"color", rgba(24, 27, 41, 255)}, {"width", 40.0}}},
        {"stroke width 0 without stroke", Target::Shape, [](EditorState& s) { s.set_stroke_width(-1); }, "stroke",
         {}},
        {"corner radius above the most", Target::Shape, [](EditorState& s) { s.set_corner_radius(1e9); },
         "corner_radius", 400.0},
        {"corner radius below the least", Target::Shape, [](EditorState& s) { s.set_corner_radius(-3); },
         "corner_radius", {}},
        {"chart kind", Target::Chart, [](EditorState& s) { s.set_chart_kind(chart::ChartKind::Lines); },
         "chart_kind", "lines"},
        {"orientation", Target::Chart,
         [](EditorState& s) { s.set_chart_orientation(chart::Orientation::Horizontal); }, "orientation",
         "horizontal"},
        {"stacking", Target::Chart, [](EditorState& s) { s.set_chart_stacking(chart::Stacking::Stacked); },
         "stacking", "stacked"},
        {"area", Target::Chart, [](EditorState& s) { s.set_chart_area(true); }, "area", true},
        {"area opacity above the most", Target::Chart, [](EditorState& s) { s.set_chart_area_opacity(2); },
         "area_opacity", 1.0},
        {"area opacity below the least", Target::Chart, [](EditorState& s) { s.set_chart_area_opacity(-1); },
         "area_opacity", 0.0},
        {"area opacity widened exactly", Target::Chart, [](EditorState& s) { s.set_chart_area_opacity(0.8f); },
         "area_opacity", double(0.8f)},
        {"area opacity as it is once narrowed", Target::Chart,
         [](EditorState& s) { s.set_chart_area_opacity(0.25000001f); }, "area_opacity", {}},
        {"bar width ratio below the least", Target::Chart, [](EditorState& s) { s.set_chart_bar_width_ratio(0); },
         "bar_width_ratio", 0.1},
        {"bar width ratio above the most", Target::Chart, [](EditorState& s) { s.set_chart_bar_width_ratio(5); },
         "bar_width_ratio", 1.0},
        {"chart corner radius above the most", Target::Chart,
         [](EditorState& s) { s.set_chart_corner_radius(100); }, "corner_radius", 60.0},
        {"inner ratio above the most", Target::Chart, [](EditorState& s) { s.set_chart_inner_ratio(1); },
         "inner_ratio", 0.9},
        {"label size below the least", Target::Chart, [](EditorState& s) { s.set_chart_label_size(1); },
         "label_size", 6.0},
        {"label size above the most", Target::Chart, [](EditorState& s) { s.set_chart_label_size(500); },
         "label_size", 120.0},
        {"legend hidden", Target::Chart, [](EditorState& s) { s.set_chart_legend(false); }, "legend",
         JsonValue{{"visible", false}, {"position", "right"}}},
        {"legend position", Target::Chart,
         [](EditorState& s) { s.set_chart_legend_position(chart::LegendPosition::Bottom); }, "legend",
         JsonValue{{"visible", true}, {"position", "bottom"}}},
        {"value labels shown", Target::Chart, [](EditorState& s) { s.set_chart_value_labels(true); },
         "value_labels", JsonValue{{"visible", true}, {"decimals", 0}, {"prefix", ""}, {"suffix", ""}}},
        {"decimals above the most", Target::Chart, [](EditorState& s) { s.set_chart_decimals(7); }, "value_labels",
         JsonValue{{"visible", false}, {"decimals", 3}, {"prefix", ""}, {"suffix", ""}}},
        {"grid of the y axis", Target::Chart, [](EditorState& s) { s.set_chart_grid(false); }, "axis_y", axis(JsonValue::object())},
        {"grid of the x axis", Target::Chart,
         [](EditorState& s) { s.write_chart_field("axis_x", 0, AxisGrid{true}); }, "axis_x",
         axis({{"grid", true}})},
        {"a minimum", Target::Chart, [](EditorState& s) { s.write_chart_field("axis_x", 0, AxisMin{-5.0}); },
         "axis_x", axis({{"min", -5.0}})},
        {"a maximum", Target::Chart, [](EditorState& s) { s.write_chart_field("axis_y", 1, AxisMax{50.0}); },
         "axis_y", axis({{"max", 50.0}, {"grid", true}})},
        {"a bound that is not finite, where there is none", Target::Chart,
         [](EditorState& s) { s.write_chart_field("axis_x", 0, AxisMax{inf}); }, "axis_x", {}},
        {"an axis under the other axis's name", Target::Chart,
         [](EditorState& s) { s.write_chart_field("axis_y", 0, AxisGrid{true}); }, "axis_y", {}},
        {"an axis that is not there", Target::Chart,
         [](EditorState& s) { s.write_chart_field("axis_y", 2, AxisGrid{false}); }, "axis_y", {}},
        {"series colour", Target::Chart, [](EditorState& s) { s.set_serie_color(0, {9, 8, 7, 255}); }, "series",
         series_with({{"color", rgba(9, 8, 7, 255)}})},
        {"series colour beyond the last series", Target::Chart,
         [](EditorState& s) { s.set_serie_color(1, {9, 8, 7, 255}); }, "series", {}},
        {"series dash", Target::Chart, [](EditorState& s) { s.set_serie_dash(0, chart::Dash::Dotted); }, "series",
         series_with({{"dash", "dotted"}})},
        {"series dash beyond the last series", Target::Chart,
         [](EditorState& s) { s.set_serie_dash(5, chart::Dash::Dotted); }, "series", {}},
        {"series line width below the least", Target::Chart, [](EditorState& s) { s.set_serie_stroke_width(0, 0); },
         "series", series_with({{"stroke_width", 0.5}})},
        {"series line width above the most", Target::Chart,
         [](EditorState& s) { s.set_serie_stroke_width(0, 100); }, "series", series_with({{"stroke_width", 40.0}})},
        {"series point size below the least", Target::Chart, [](EditorState& s) { s.set_serie_point_size(0, 0); },
         "series", series_with({{"point_size", 1.0}})},
        {"series point size above the most", Target::Chart, [](EditorState& s) { s.set_serie_point_size(0, 41); },
         "series", series_with({{"point_size", 40.0}})},
        {"series points shown", Target::Chart, [](EditorState& s) { s.set_serie_points_visible(0, true); },
         "series", series_with({{"points_visible", true}})},
        {"series points shown beyond the last series", Target::Chart,
         [](EditorState& s) { s.set_serie_points_visible(1, true); }, "series", {}},
        {"series opacity below the least", Target::Chart, [](EditorState& s) { s.set_serie_opacity(0, -2); },
         "series", series_with({{"opacity", 0.0}})},
        {"series opacity NaN", Target::Chart, [](EditorState& s) { s.set_serie_opacity(0, nan_f); }, "series", {}},
        {"a text setter on a shape", Target::Shape, [](EditorState& s) { s.set_font_size(test::text_cx(), 20); },
         "font_size", {}},
        {"a shape setter on a chart", Target::Chart, [](EditorState& s) { s.set_corner_radius(20); },
         "corner_radius", {}},
        {"a chart setter on a text", Target::Text, [](EditorState& s) { s.set_chart_area(true); }, "area", {}},
    };
}

// The element as the property override would make it: what the setter must give
// on a free element as on a linked one.
model::Element with_property(model::Element element, const char* prop, const JsonValue& value) {
    // The override's key is left empty because it is applied straight to the element, with no
    // lookup by key. The element was passed by value, so the caller's copy stays as it was.
    tmpl::apply_prop_override(element, tmpl::PropOverride{"", prop, json::JsonBox(value)});
    return element;
}

// Runs each row on a free and on a linked element. A write must be one undo step and one revision,
// change nothing but the property, vanish when repeated and be fully undone; a row without a value
// must leave the deck, revision and history alone.
TEST(PropertySetters, WriteTheClampedValueOnceAndNothingWhenItWouldNotChange) {
    for (bool linked : {false, true}) {
        for (const Row& row : rows()) {
            SCOPED_TRACE(testing::Message() << row.name << (linked ? ", linked" : ", free"));
            EditorState state = setter_editor(linked);
            // A copy, not a reference: the write may replace the element, and the old one is
            // needed for the comparisons and after the undo.
            const model::Element before = state.current().elements[row.target];
            state.selection = {before.id};
            const model::Deck deck_before = state.deck;

            row.set(state);
            if (!row.value) {
                // The whole deck is compared, so an override recorded without a visible effect
                // would be caught too.
                EXPECT_EQ(state.deck, deck_before);
                EXPECT_EQ(state.revision, 0u);
                EXPECT_TRUE(state.history.undo_stack.empty());
                continue;
            }
            // Fatal on a mismatch, because back() is read from this stack below.
            ASSERT_EQ(state.history.undo_stack.size(), 1u);
            EXPECT_EQ(state.revision, 1u);
            const model::Element& after = state.current().elements[row.target];
            // Whole elements are compared, so a setter that also moved the element or altered
            // another of its properties would fail here.
            EXPECT_EQ(after, with_property(before, row.prop, *row.value));
            if (linked) {
                // Exactly one override, under the key the template gave the element, with the
                // clamped value rather than the one passed in.
                const std::vector<tmpl::Override> expected = {tmpl::Override::set(
                    test::target_keys[row.target], row.prop, json::JsonBox(*row.value))};
                EXPECT_EQ(test::slide_overrides(state), expected);
            } else {
                // On a free element the inverse restores the element's kind as a whole, and
                // nothing is added to the slide's overrides.
                EXPECT_TRUE(std::holds_alternative<command::SetElementKind>(state.history.undo_stack.back()));
                EXPECT_TRUE(test::slide_overrides(state).empty());
            }

            // The same value again is no change.
            const model::Deck changed = state.deck;
            // The setter has to compare after clamping. A font size of 3 was written as 6; asked
            // for again, it becomes 6 once more, equals what is there and adds no step.
            row.set(state);
            EXPECT_EQ(state.deck, changed);
            EXPECT_EQ(state.revision, 1u);
            EXPECT_EQ(state.history.undo_stack.size(), 1u);

            state.undo(test::text_cx());
            // On a linked element this also shows that removing the override regenerates the
            // element exactly as it was, id included.
            EXPECT_EQ(state.current().elements[row.target], before);
        }
    }
}

// Each setter needs exactly one selected element that is on the slide, no drag and no open text
// edit. Each condition is broken in turn, for each row that would otherwise write.
TEST(PropertySetters, WaitForOneSelectedElementOnAnIdleEditor) {
    struct Refusal {
        const char* name;
        // Runs once the target is selected, so it can replace or clear that selection or start an
        // interaction on the target.
        void (*prepare)(EditorState&, const model::ElementId& target);
    };
    const Refusal refusals[] = {
        {"two selected elements", [](EditorState& s, const model::ElementId& target) {
             s.selection = {target, test::element_id('f')};
         }},
        {"nothing selected", [](EditorState& s, const model::ElementId&) { s.selection.clear(); }},
        {"a selected id that is not on the slide",
         [](EditorState& s, const model::ElementId&) { s.selection = {test::element_id('x')}; }},
        {"a drag", [](EditorState& s, const model::ElementId& target) { test::start_test_drag(s, target); }},
        {"slide text being edited",
         [](EditorState& s, const model::ElementId& target) { test::open_test_text_edit(s, target); }},
    };
    for (bool linked : {false, true}) {
        for (const Refusal& refusal : refusals) {
            for (const Row& row : rows()) {
                // These rows write nothing even on an idle editor, so they couldn't show a
                // refusal.
                if (!row.value) continue;
                SCOPED_TRACE(testing::Message() << refusal.name << ", " << row.name << (linked ? ", linked" : ""));
                EditorState state = setter_editor(linked);
                const model::ElementId target = test::target_id(state, row.target);
                state.selection = {target};
                refusal.prepare(state, target);
                const model::Deck before = state.deck;
                row.set(state);
                EXPECT_EQ(state.deck, before);
                // Checked along with the deck, because a refused call must not announce a change
                // either.
                EXPECT_EQ(state.revision, 0u);
            }
        }
    }
}

// The first press gives "light", so the text starts at the other end of the cycle, "bold", and the
// fifth press brings it back there.
TEST(PropertySetters, WeightCyclesThroughTheFiveWeights) {
    const char* const expected[] = {"light", "regular", "medium", "semibold", "bold"};
    for (bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "linked" : "free");
        EditorState state = setter_editor(linked);
        const model::Element before = state.current().elements[Target::Text];
        state.selection = {before.id};
        for (const char* weight : expected) {
            state.cycle_font_weight(test::text_cx());
            // Built from the original element each time, so the presses must change the weight and
            // nothing else.
            EXPECT_EQ(state.current().elements[Target::Text], with_property(before, "weight", weight));
        }
        // Each press is a step of its own; presses are not merged.
        EXPECT_EQ(state.history.undo_stack.size(), 5u);
        if (linked) {
            // The override for a property is replaced, not added to, so five writes leave only the
            // last. It stays even though "bold" is what the text had at the start.
            const std::vector<tmpl::Override> one = {tmpl::Override::set("titre", "weight", json::JsonBox("bold"))};
            EXPECT_EQ(test::slide_overrides(state), one);
        }
    }
}

// The stroke's own rules, from a shape given a stroke of {1, 2, 3} 3 wide.
TEST(PropertySetters, StrokeRules) {
    struct Row {
        const char* name;
        void (*set)(EditorState&);
        // The stroke the shape should end with; none means that it has been removed.
        std::optional<model::Stroke> stroke;
    };
    // The row whose result equals this stroke is the one expected to write nothing, which the step
    // count below relies on.
    const model::Stroke start{{1, 2, 3, 255}, 3};
    // Each half of a stroke can change without the other. A width that clamps to 0 removes the
    // stroke altogether instead of leaving one of no width, while NaN is ignored and not treated
    // as 0.
    const Row rows[] = {
        {"width keeps the colour", [](EditorState& s) { s.set_stroke_width(7.5); }, model::Stroke{{1, 2, 3, 255}, 7.5}},
        {"colour keeps the width", [](EditorState& s) { s.set_stroke_color({4, 5, 6, 255}); },
         model::Stroke{{4, 5, 6, 255}, 3}},
        {"width 0 removes the stroke", [](EditorState& s) { s.set_stroke_width(0); }, std::nullopt},
        {"width -inf removes it too", [](EditorState& s) { s.set_stroke_width(-inf); }, std::nullopt},
        {"width NaN does nothing", [](EditorState& s) { s.set_stroke_width(std::nan("")); }, start},
    };
    for (bool linked : {false, true}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(testing::Message() << row.name << (linked ? ", linked" : ""));
            EditorState state = setter_editor(linked);
            state.selection = {test::target_id(state, Target::Shape)};
            // The colour comes first and creates a stroke of the default width, which the next
            // call widens to 3.
            state.set_stroke_color({1, 2, 3, 255});
            state.set_stroke_width(3);
            const model::ShapeElement& shape = test::kind_of<model::ShapeElement>(state.current().elements[Target::Shape]);
            // Fatal on a mismatch, since the rows are only meaningful from this exact stroke.
            ASSERT_EQ(shape.stroke, start);
            // On a linked shape the second write replaced the first's override.
            if (linked) {
                EXPECT_EQ(test::slide_overrides(state).size(), 1u);
            }

            // Counted here because the setup has already added steps; only those of the row itself
            // matter.
            const std::size_t steps = state.history.undo_stack.size();
            row.set(state);
            // The shape is fetched again, because the write may have replaced the element that the
            // earlier reference points to.
            EXPECT_EQ(test::kind_of<model::ShapeElement>(state.current().elements[Target::Shape]).stroke, row.stroke);
            EXPECT_EQ(state.history.undo_stack.size(), steps + (row.stroke == start ? 0 : 1));
            if (linked) {
                // Removing the stroke doesn't drop the override: it must remain to tell the
                // template's shape that it has none.
                EXPECT_EQ(test::slide_overrides(state).size(), 1u);
            }
        }
    }
}

// The bound being written gives way to the one already there, never the reverse: with 10 to 20
// set, a minimum of 25 becomes 20 and a maximum of -3 becomes 10. The two may therefore be equal.
// An empty or non-finite bound clears that side alone.
TEST(PropertySetters, AxisBoundsKeepTheMinimumBelowTheMaximum) {
    struct Row {
        const char* name;
        void (*set)(EditorState&);
        // The bounds expected afterwards; none means that side of the axis has no fixed limit.
        std::optional<double> min;
        std::optional<double> max;
    };
    // The y axis starts from 10 to 20.
    const Row rows[] = {
        {"a minimum above the maximum is lowered to it",
         [](EditorState& s) { s.write_chart_field("axis_y", 1, AxisMin{25.0}); }, 20.0, 20.0},
        {"a maximum below the minimum is raised to it",
         [](EditorState& s) { s.write_chart_field("axis_y", 1, AxisMax{-3.0}); }, 10.0, 10.0},
        {"a minimum within", [](EditorState& s) { s.write_chart_field("axis_y", 1, AxisMin{15.0}); }, 15.0, 20.0},
        {"no minimum clears it", [](EditorState& s) { s.write_chart_field("axis_y", 1, AxisMin{}); }, std::nullopt,
         20.0},
        {"a maximum that is not finite clears it",
         [](EditorState& s) { s.write_chart_field("axis_y", 1, AxisMax{std::nan("")}); }, 10.0, std::nullopt},
    };
    for (bool linked : {false, true}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(testing::Message() << row.name << (linked ? ", linked" : ""));
            EditorState state = setter_editor(linked);
            state.selection = {test::target_id(state, Target::Chart)};
            // Index 1 is the y axis. The maximum is set first, and the minimum of 10 then fits
            // below it without being adjusted.
            state.write_chart_field("axis_y", 1, AxisMax{20.0});
            state.write_chart_field("axis_y", 1, AxisMin{10.0});
            row.set(state);
            // Taken after the last write, so it refers to the element as it now stands.
            const chart::Axis& axis = test::kind_of<chart::ChartElement>(state.current().elements[Target::Chart]).axis_y;
            EXPECT_EQ(axis.min, row.min);
            EXPECT_EQ(axis.max, row.max);
            // The y axis starts with its grid on. Since an axis is written as a whole, this shows
            // that setting a bound carries its other fields along.
            EXPECT_TRUE(axis.grid);
        }
    }
}

}  // namespace
}  // namespace brivane::editor
