// The inspector's fields: what each shows and what a press on each part of
// it asks for, the steppers clamped at paint time.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-panels/tests/inspector/inspector_fixture.hpp"

namespace brivane::panels::inspector {
namespace {

using namespace test_support;
using chart::ChartKind;

// Checks the inspector's fields from both sides: the text painted for a value, and the event
// returned when a part of the field is pressed. Small builders make one element per case, the
// fixture puts it on the slide and paints, and the press is aimed from the label's recorded frame
// and looked up in the zones kept by that paint. A press returns an event and the tests compare it
// without applying it, so the element stays as built. The later tests measure rows and segments in
// pixels, several of them at scale 2 to catch a length left unscaled.
model::Element text_weighing(model::FontWeight weight) {
    model::Element element = text_of_size(20);
    std::get<model::TextElement>(std::get<model::KnownElementKind>(element.kind)).weight = weight;
    return element;
}

// No stroke and a stroke of width 0 are different elements that must read the same in the panel,
// hence the optional.
model::Element outlined(std::optional<model::Stroke> stroke, double corner_radius = 0) {
    return shape_of({model::ShapeKind::from_tag("rectangle"), Color{1, 2, 3, 255}, stroke, corner_radius});
}

// A chart of the kind with one serie, changed by `change`.
template <class Change>
model::Element chart_with(ChartKind kind, Change change) {
    // The change is made on a local chart before it is wrapped into an element, so a case can
    // alter a field without unpacking the element's variant.
    chart::ChartElement chart = chart_kind(kind);
    change(chart);
    return chart_of(std::move(chart));
}

// The label does double duty: it is the expected text and the way to find the field, so it must
// equal a whole glyph run. With the same text painted twice, the first run is the one pressed. An
// empty `expected` means that the press must answer nothing.
struct FieldCase {
    const char* name;
    model::Element element;
    const char* label;
    Part part;
    std::optional<E> expected;
};

// Steppers clamp after stepping, and a stored value outside the range is shown as it is: 500 pt
// stays "500 pt", and up gives min(501, 400) = 400; 3 pt down gives max(2, 6) = 6. At a limit the
// arrow still answers, with the limit itself. An absent outline counts as width 0, so up asks for
// 1 and down for 0. An unset axis bound steps from 0, to 5 or −5, while a press on its body
// switches between unset and set: Auto becomes 0, and 10 becomes unset.
std::vector<FieldCase> field_cases() {
    using chart::ChartElement;
    // Events are compared with ==, so an expected fraction must have the same type and rounding as
    // the one produced. Some are therefore written as the sum in double, narrowed to float where
    // the event holds a float, as in float(double(0.7f) - 0.1). Steps differ by field: 1 for the
    // font size, 0.1 for an image's opacity, 0.05 for an area's, 0.5 for a serie's stroke. An
    // image at 0.96 going up would pass 1.06 and stops at 1.
    return {
        {"size 400 up", text_of_size(400), "400 pt", Part::Up, E{E::SetFontSize{400}}},
        {"size 6 down", text_of_size(6), "6 pt", Part::Down, E{E::SetFontSize{6}}},
        {"size 500 up", text_of_size(500), "500 pt", Part::Up, E{E::SetFontSize{400}}},
        {"size 3 down", text_of_size(3), "3 pt", Part::Down, E{E::SetFontSize{6}}},
        // A 32-bit size shows as the shortest text that reads back as it.
        {"size 12.3f up", text_of_size(12.3f), "12.3 pt", Part::Up, E{E::SetFontSize{13.3f}}},
        {"size 24.66f up", text_of_size(24.66f), "24.66 pt", Part::Up, E{E::SetFontSize{25.66f}}},
        {"size 24 up", text_of_size(24), "24 pt", Part::Up, E{E::SetFontSize{25}}},
        {"size 13.5 down", text_of_size(13.5f), "13.5 pt", Part::Down, E{E::SetFontSize{12.5f}}},
        {"size field body", text_of_size(24), "24 pt", Part::Body, std::nullopt},
        {"weight", text_weighing(model::FontWeight::Semibold), "Semibold", Part::Body, E{E::CycleFontWeight{}}},
        {"family", text_of_size(24), "Inter", Part::Body, E{E::ToggleFontPicker{}}},

        {"no outline up", outlined(std::nullopt), "Aucun", Part::Up, E{E::SetStrokeWidth{1}}},
        {"no outline down", outlined(std::nullopt), "Aucun", Part::Down, E{E::SetStrokeWidth{0}}},
        {"zero outline up", outlined(model::Stroke{{}, 0}), "Aucun", Part::Up, E{E::SetStrokeWidth{1}}},
        {"outline 2.5 up", outlined(model::Stroke{{}, 2.5}), "2.5 pt", Part::Up, E{E::SetStrokeWidth{3.5}}},
        {"corners 399 up", outlined(std::nullopt, 399), "399 pt", Part::Up, E{E::SetCornerRadius{400}}},

        {"image 0.7f up", image_of("assets/a.png", 0.7f), "70 %", Part::Up, E{E::SetOpacity{0.8f}}},
        {"image 0.7f down", image_of("assets/a.png", 0.7f), "70 %", Part::Down, E{E::SetOpacity{0.6f}}},
        {"image 0.96 up", image_of("assets/a.png", 0.96f), "96 %", Part::Up, E{E::SetOpacity{1}}},

        {"unset minimum", chart_of(chart_kind(ChartKind::Bars)), "Min Auto", Part::Body,
         E{E::SetAxisMin{Axis::Y, 0.0}}},
        {"unset minimum up", chart_of(chart_kind(ChartKind::Bars)), "Min Auto", Part::Up,
         E{E::SetAxisMin{Axis::Y, 5.0}}},
        {"unset minimum down", chart_of(chart_kind(ChartKind::Bars)), "Min Auto", Part::Down,
         E{E::SetAxisMin{Axis::Y, -5.0}}},
        {"minimum 10", chart_with(ChartKind::Bars, [](ChartElement& c) { c.axis_y.min = 10; }), "Min 10", Part::Body,
         E{E::SetAxisMin{Axis::Y, std::nullopt}}},
        {"x maximum 7.5 down", chart_with(ChartKind::Scatter, [](ChartElement& c) { c.axis_x.max = 7.5; }),
         "Max 7.5", Part::Down, E{E::SetAxisMax{Axis::X, 2.5}}},
        {"y grid shown", chart_of(chart_kind(ChartKind::Bars)), "Grille affichée", Part::Body, E{E::SetGrid{false}}},
        {"x grid hidden", chart_of(chart_kind(ChartKind::Scatter)), "Grille masquée", Part::Body,
         E{E::SetAxisGrid{Axis::X, true}}},

        {"labels shown", chart_with(ChartKind::Bars, [](ChartElement& c) { c.value_labels.visible = true; }),
         "Affichées", Part::Body, E{E::SetValueLabels{false}}},
        {"labels hidden", chart_of(chart_kind(ChartKind::Bars)), "Masquées", Part::Body, E{E::SetValueLabels{true}}},
        {"1 decimal", chart_with(ChartKind::Bars,
                                 [](ChartElement& c) {
                                     // The labels must be shown first, since the decimals field is
                                     // absent while they are hidden.
                                     c.value_labels.visible = true;
                                     c.value_labels.decimals = 1;
                                 }),
         "1 décimale", Part::Up, E{E::SetDecimals{2}}},
        {"2 decimals", chart_with(ChartKind::Bars,
                                  [](ChartElement& c) {
                                      c.value_labels.visible = true;
                                      // Two takes the plural "décimales"; the cases with 0 and 1
                                      // keep the singular.
                                      c.value_labels.decimals = 2;
                                  }),
         "2 décimales", Part::Up, E{E::SetDecimals{3}}},
        {"0 decimals down", chart_with(ChartKind::Bars, [](ChartElement& c) { c.value_labels.visible = true; }),
         "0 décimale", Part::Down, E{E::SetDecimals{0}}},
        {"label size", chart_of(chart_kind(ChartKind::Pie)), "Taille 18 pt", Part::Up, E{E::SetLabelSize{19}}},
        {"label size 12.33f", chart_with(ChartKind::Pie, [](ChartElement& c) { c.label_size = 12.33f; }),
         "Taille 12.33 pt", Part::Down, E{E::SetLabelSize{11.33f}}},
        {"legend shown", chart_of(chart_kind(ChartKind::Pie)), "Visible", Part::Body, E{E::SetLegend{false}}},
        {"legend hidden", chart_with(ChartKind::Pie, [](ChartElement& c) { c.legend.visible = false; }), "Masquée",
         Part::Body, E{E::SetLegend{true}}},

        {"bar width", chart_of(chart_kind(ChartKind::Bars)), "Épaisseur 70 %", Part::Up,
         E{E::SetBarWidthRatio{0.7 + 0.05}}},
        {"bar corners", chart_of(chart_kind(ChartKind::Bars)), "Coins 0 pt", Part::Down,
         E{E::SetChartCornerRadius{0}}},
        {"areas off", chart_of(chart_kind(ChartKind::Lines)), "Aires masquées", Part::Body, E{E::SetArea{true}}},
        {"area opacity", chart_of(chart_kind(ChartKind::Lines)), "Opacité 25 %", Part::Up,
         E{E::SetAreaOpacity{float(double(0.25f) + 0.05)}}},
        {"hole at its largest", chart_with(ChartKind::Pie, [](ChartElement& c) { c.inner_ratio = 0.9; }), "Trou 90 %",
         Part::Up, E{E::SetInnerRatio{0.9}}},

        {"serie stroke", chart_of(chart_kind(ChartKind::Lines)), "Trait 3 pt", Part::Down,
         E{E::SetSerieStrokeWidth{0, 2.5}}},
        {"solid line", chart_of(chart_kind(ChartKind::Lines)), "Trait continu", Part::Body,
         E{E::SetSerieDash{0, chart::Dash::Dashed}}},
        {"dotted line", chart_with(ChartKind::Lines, [](ChartElement& c) { c.series[0].dash = chart::Dash::Dotted; }),
         "Pointillés", Part::Body, E{E::SetSerieDash{0, chart::Dash::Solid}}},
        {"points hidden", chart_of(chart_kind(ChartKind::Lines)), "Points masqués", Part::Body,
         E{E::SetSeriePointsVisible{0, true}}},
        {"points shown", chart_with(ChartKind::Lines, [](ChartElement& c) { c.series[0].points_visible = true; }),
         "Points 8 pt", Part::Up, E{E::SetSeriePointSize{0, 9}}},
        {"scatter points", chart_of(chart_kind(ChartKind::Scatter)), "Points 8 pt", Part::Down,
         E{E::SetSeriePointSize{0, 7}}},
        {"serie opacity 0.7f", chart_with(ChartKind::Bars, [](ChartElement& c) { c.series[0].opacity = 0.7f; }),
         "Opacité 70 %", Part::Down, E{E::SetSerieOpacity{0, float(double(0.7f) - 0.1)}}},
        {"edit the data", chart_of(chart_kind(ChartKind::Bars)), "Modifier les données", Part::Body,
         E{E::EditChartData{}}},
    };
}

TEST_F(InspectorTest, FieldsShowTheirValueAndAnswerPresses) {
    for (const double s : {1.0, 2.0}) {
        for (const FieldCase& c : field_cases()) {
            SCOPED_TRACE(std::string(c.name) + " at scale " + std::to_string(s));
            scale = s;
            // Replaces the slide's elements and selects the new one, so nothing carries over from
            // the previous case's element.
            hold({c.element});
            inspector.expand_all();
            // Must come before the press: it records the label's frame and rebuilds the zones that
            // on_down searches.
            const render::Recording out = paint();
            EXPECT_EQ(press_field(out, c.label, c.part), c.expected);
        }
    }
}

TEST_F(InspectorTest, PointsShowOnlyWhereTheyDraw) {
    // Lines show the points' size only while their points are shown; bars
    // and pies have neither a stroke nor points.
    const struct {
        ChartKind kind;
        bool points_visible;
        bool stroke;
        bool dash;
        bool points;
    } cases[] = {
        {ChartKind::Lines, false, true, true, false}, {ChartKind::Lines, true, true, true, true},
        {ChartKind::Scatter, false, true, false, true}, {ChartKind::Bars, true, false, false, false},
        {ChartKind::Pie, true, false, false, false},
    };
    inspector.expand_all();
    for (const auto& c : cases) {
        // Names the failing case as one number, the kind in tens and the flag in units: kind 1
        // with its points shown reads 11.
        SCOPED_TRACE(int(c.kind) * 10 + c.points_visible);
        // The flag is set for bars and pies too, to show that it brings up no points field where
        // points are not drawn.
        hold({chart_with(c.kind, [&](chart::ChartElement& chart) {
            chart.series[0].points_visible = c.points_visible;
        })});
        const render::Recording out = paint();
        EXPECT_EQ(frame_of(out, "Trait 3 pt").has_value(), c.stroke);
        EXPECT_EQ(frame_of(out, "Trait continu").has_value(), c.dash);
        EXPECT_EQ(frame_of(out, "Points 8 pt").has_value(), c.points);
        // Opacity belongs to all four kinds. The exact text also keeps it apart from the area's
        // own opacity field, which reads "Opacité 25 %" by default.
        EXPECT_TRUE(frame_of(out, "Opacité 100 %"));
    }
}

TEST_F(InspectorTest, HiddenLabelsKeepTheirSizeButNotTheirDecimals) {
    inspector.expand_all();
    hold({chart_of(chart_kind(ChartKind::Bars))});
    const render::Recording out = paint();
    // Bars start with their labels hidden, so no decimals field may be painted.
    EXPECT_FALSE(frame_of(out, "0 décimale"));
    const model::Transform hidden = frame_of(out, "Masquées").value();
    const model::Transform size = frame_of(out, "Taille 18 pt").value();
    // One field of 32 points and one gap of 8. A decimals row left in between, even blank, would
    // push the size further down.
    EXPECT_DOUBLE_EQ(size.y - hidden.y, 32 + 8);
}

TEST_F(InspectorTest, SegmentsSplitTheRowEvenly) {
    for (const double s : {1.0, 2.0}) {
        scale = s;
        hold({chart_of(chart_kind(ChartKind::Bars))});
        paint();
        // The type row comes first under its header: 36 + 22 points down.
        const Point o = origin();
        // Two points of padding on either side leave 228 of the 232 points, 57 for each of the
        // four kinds.
        const double w = (232 - 4) / 4.0 * s;
        for (std::size_t k = 0; k < 4; ++k) {
            // The last segment, k = 3, starts at 2 + 171 = 173 points and ends at 230, two short
            // of the row's edge. The height is the 30-point row less the same padding above and
            // below.
            const Rect expected{o.x + 2 * s + double(k) * w, o.y + (58 + 2) * s, w, 26 * s};
            // The chart's present kind is among the four, so its segment must keep a zone as well.
            // A missing zone compares unequal to the rect and fails here.
            EXPECT_EQ(zone_of(E{E::SetChartKind{ChartKind(k)}}), expected) << k;
        }
        // Orientation and stacking follow, 8 points apart.
        EXPECT_EQ(zone_of(E{E::SetChartOrientation{chart::Orientation::Horizontal}}),
                  (Rect{o.x + 2 * s + 114 * s, o.y + (58 + 30 + 8 + 2) * s, 114 * s, 26 * s}));
        // Two rows down at 30 + 8 = 38 points each: 58 + 76 + 2 = 136 points below the origin.
        EXPECT_EQ(zone_of(E{E::SetChartStacking{chart::Stacking::Stacked}}),
                  (Rect{o.x + 2 * s + 114 * s, o.y + (58 + 2 * 38 + 2) * s, 114 * s, 26 * s}));
    }
}

TEST_F(InspectorTest, TextRowsOfferAlignmentAndTheWeightBesideTheSize) {
    scale = 2;
    hold({text_of_size(24)});
    const render::Recording out = paint();
    for (std::size_t k = 0; k < 3; ++k) {
        const model::TextAlign align{model::TextAlign(k)};
        // Pressing the centre of the zone must give back the event it was found by, so no other
        // zone may lie over it and answer first.
        EXPECT_EQ(inspector.on_down(centre(zone_of(E{E::SetTextAlign{align}}).value())), E{E::SetTextAlign{align}});
    }
    // The weight field takes 1.4 / 2.4 of the row less its gap; the stepper the rest.
    const Rect weight = zone_of(E{E::CycleFontWeight{}}).value();
    // 232 − 8 = 224 points are shared, giving the weight about 130.7 and the stepper 93.3. The
    // ratio is not exact in binary, hence the tolerant comparison.
    EXPECT_DOUBLE_EQ(weight.w, 224 * 1.4 / 2.4 * 2);
    // The up arrow is found by the event it would send, 24 + 1.
    const Rect up = zone_of(E{E::SetFontSize{25}}).value();
    EXPECT_DOUBLE_EQ(up.x + up.w, origin().x + 232 * 2);
    EXPECT_EQ(up.w, 44);
    // Each arrow is 16 points tall, half of the 32-point field.
    EXPECT_EQ(up.h, 32);
    EXPECT_TRUE(frame_of(out, "Bold"));  // the fixture's weight
}

TEST_F(InspectorTest, LayoutCellsRoundHalvesAwayFromZeroAndAnswerNothing) {
    model::Element element = text_of_size(20);
    // The halves tell rounding rules apart: to even would give 10, −10 and 2, and adding a half
    // then flooring would give −10 for −10.5. The value 300.49 must still go down.
    element.transform = {10.5, -10.5, 300.49, 2.5, 30};
    hold({element});
    inspector.expand_all();
    const render::Recording out = paint();
    const std::vector<std::string> texts = labels(out);
    // Four cells of three runs each, name, number and unit, and they must be the last things
    // painted. The fifth value, 30, is not among them.
    const std::vector<std::string> cells(texts.end() - 12, texts.end());
    EXPECT_EQ(cells, (std::vector<std::string>{"X", "11", "pt", "Y", "-11", "pt", "L", "300", "pt", "H", "3", "pt"}));
    // The last zone kept is a section's header, so the cells painted after it added none of their
    // own.
    EXPECT_TRUE(std::holds_alternative<Zone::Section>(inspector.zones.back().item.value));
}

}  // namespace
}  // namespace brivane::panels::inspector
