// The rows of a chart: its type and shape, its series, value labels and legend.

#include <array>

#include "brivane-panels/src/inspector/rows.hpp"
#include "brivane-render/src/chart/chart_colors.hpp"
#include "brivane-ui/src/widgets/palette.hpp"

namespace brivane::panels::inspector {
namespace {

using E = InspectorEvent;
using chart::ChartKind;

// These lengths are points. Values given to Rows::next stay in points, while values given straight
// to the painter or to paint_centred must be multiplied by rows.scale first.
constexpr double serie_row_gap = 6;
constexpr double serie_gap = 8;
constexpr double edit_data_gap = 10;
constexpr double dot_diameter = 21;
// The label starts 10 points right of the dot: 21 + 10 = 31.
constexpr double serie_label_x = 31;
constexpr double outline_width = 1;
constexpr ui::TextStyle serie_label_style{12, 0, model::FontWeight::Medium};

// The position in this array is the ChartKind value: paint_type_rows casts the kind to an index to
// mark the selected segment, and casts the pressed index back to a kind. Reordering one side alone
// would select the wrong chart type. The three icon arrays below follow the same rule for their
// own enums.
constexpr std::array<ui::Icon, 4> kind_icons{ui::Icon::BarChart, ui::Icon::LineChart, ui::Icon::PieChart,
                                             ui::Icon::ScatterChart};
constexpr std::array<ui::Icon, 2> orientation_icons{ui::Icon::BarChart, ui::Icon::HorizontalBarChart};
constexpr std::array<ui::Icon, 2> stacking_icons{ui::Icon::BarChart, ui::Icon::StackedBars};
constexpr std::array<ui::Icon, 2> legend_icons{ui::Icon::LegendRight, ui::Icon::LegendBottom};

// Indexed by the Dash value, and its size is the modulus in next_dash, so a new dash style needs
// its name here at the matching position.
constexpr std::array<const char*, 3> dash_names{"Trait continu", "Tirets", "Pointillés"};

// solid → dashed → dotted → solid
chart::Dash next_dash(chart::Dash dash) { return chart::Dash((std::size_t(dash) + 1) % dash_names.size()); }

// Stacks one serie's rows from the cursor down: the dot with its label, then the fields that its
// chart kind uses. `i` must be a valid index into chart.series; the events carry it to say which
// serie to change.
void paint_serie(Rows& rows, const chart::ChartElement& chart, std::size_t i) {
    const chart::Serie& serie = chart.series[i];
    // The first serie adds no gap, because the section header has already moved the cursor down to
    // where rows begin.
    const Rect row = rows.next(dot_diameter, i == 0 ? 0 : serie_gap);
    // This one colour fills the dot and travels with the toggle event, so the picker is handed the
    // colour that the dot shows.
    const Color colour = render::series_base_color(serie, i);
    const Rect dot{row.x, row.y, dot_diameter * rows.scale, dot_diameter * rows.scale};
    rows.out.fill_ellipse(dot, {}, colour.to_word());
    rows.out.stroke_ellipse(dot, {}, {outline_width * rows.scale, ui::palette::hairline});
    paint_centred(rows, label(rows, serie.label, serie_label_style), serie_label_x * rows.scale, row.y, row.h,
                  ui::palette::ink);
    // A press on the dot toggles the picker. The full row, label included, is also recorded as the
    // colour row of the same target.
    rows.event({E::ToggleColorPicker{{color_picker::ColorTarget::Serie{i}}, colour}}, dot);
    rows.zone({Zone::ColorRow{{color_picker::ColorTarget::Serie{i}}}}, row);

    // Each call moves the cursor down by a whole row, so call it only for a field that is really
    // painted; a spare call would leave a hole.
    const auto field = [&] { return rows.next(field_height, serie_row_gap); };
    if (chart.kind == ChartKind::Lines || chart.kind == ChartKind::Scatter) {
        // The braces hold the value, the step, the minimum and the maximum. The width has a
        // minimum of 0.5, not 0. The lambda captures `i` by value, so it does not depend on this
        // frame's variables.
        paint_stepper(rows, field(), "Trait " + points_text(serie.stroke_width), {serie.stroke_width, 0.5, 0.5, 40},
                      [i](double v) { return E{E::SetSerieStrokeWidth{i, v}}; });
    }
    if (chart.kind == ChartKind::Lines) {
        // The field shows the present dash while the event holds the following one, worked out at
        // paint time. The content has to be painted again after a change before another press can
        // move further round the cycle.
        paint_toggle_field(rows, field(), dash_names[std::size_t(serie.dash)],
                           {E::SetSerieDash{i, next_dash(serie.dash)}});
        paint_toggle_field(rows, field(), serie.points_visible ? "Points affichés" : "Points masqués",
                           {E::SetSeriePointsVisible{i, !serie.points_visible}});
    }
    // A scatter chart offers the point size whatever points_visible says; a line chart offers it
    // only while its points are shown.
    if (chart.kind == ChartKind::Scatter || (chart.kind == ChartKind::Lines && serie.points_visible)) {
        paint_stepper(rows, field(), "Points " + points_text(serie.point_size), {serie.point_size, 1, 1, 40},
                      [i](double v) { return E{E::SetSeriePointSize{i, v}}; });
    }
    paint_stepper(rows, field(), "Opacité " + percent_text(serie.opacity), {serie.opacity, 0.1, 0, 1},
                  [i](double v) { return E{E::SetSerieOpacity{i, float(v)}}; });
}

}  // namespace

// Paints the kind selector shared by all charts, then the rows of the current kind. The lambdas
// here that go to paint_segmented must capture nothing, since it takes a plain function pointer.
void paint_type_rows(Rows& rows, const chart::ChartElement& chart) {
    paint_segmented(rows, 0, kind_icons, std::size_t(chart.kind),
                    [](std::size_t k) { return E{E::SetChartKind{ChartKind(k)}}; });
    const auto field = [&] { return rows.next(field_height, row_gap); };
    switch (chart.kind) {
    case ChartKind::Bars:
        paint_segmented(rows, row_gap, orientation_icons, std::size_t(chart.orientation),
                        [](std::size_t k) { return E{E::SetChartOrientation{chart::Orientation(k)}}; });
        paint_segmented(rows, row_gap, stacking_icons, std::size_t(chart.stacking),
                        [](std::size_t k) { return E{E::SetChartStacking{chart::Stacking(k)}}; });
        paint_stepper(rows, field(), "Épaisseur " + percent_text(chart.bar_width_ratio),
                      {chart.bar_width_ratio, 0.05, 0.1, 1}, [](double v) { return E{E::SetBarWidthRatio{v}}; });
        paint_stepper(rows, field(), "Coins " + points_text(chart.corner_radius), {chart.corner_radius, 2, 0, 60},
                      [](double v) { return E{E::SetChartCornerRadius{v}}; });
        break;
    case ChartKind::Lines:
        paint_toggle_field(rows, field(), chart.area ? "Aires remplies" : "Aires masquées",
                           {E::SetArea{!chart.area}});
        // The opacity stays adjustable while the areas are hidden, as this row does not depend on
        // chart.area.
        paint_stepper(rows, field(), "Opacité " + percent_text(chart.area_opacity), {chart.area_opacity, 0.05, 0, 1},
                      [](double v) { return E{E::SetAreaOpacity{float(v)}}; });
        break;
    case ChartKind::Pie:
        // The hole's maximum is 0.9, short of the full ratio of 1.
        paint_stepper(rows, field(), "Trou " + percent_text(chart.inner_ratio), {chart.inner_ratio, 0.05, 0, 0.9},
                      [](double v) { return E{E::SetInnerRatio{v}}; });
        break;
    // Scatter has no rows of its own here: its line width and point size belong to each serie and
    // are painted by paint_serie.
    case ChartKind::Scatter:
        break;
    }
}

// A chart without series gets no rows at all, the data button included.
void paint_series_rows(Rows& rows, const chart::ChartElement& chart) {
    if (chart.series.empty()) return;
    for (std::size_t i = 0; i < chart.series.size(); ++i) paint_serie(rows, chart, i);
    paint_toggle_field(rows, rows.next(field_height, edit_data_gap), "Modifier les données", {E::EditChartData{}});
}

void paint_label_rows(Rows& rows, const chart::ChartElement& chart) {
    const chart::ValueLabels& labels = chart.value_labels;
    paint_toggle_field(rows, rows.next(field_height), labels.visible ? "Affichées" : "Masquées",
                       {E::SetValueLabels{!labels.visible}});
    if (labels.visible) {
        // The stepper works on doubles, so the count is widened here and narrowed to std::uint8_t
        // in the event; the range 0 to 3 fits. French keeps the singular for 0 and 1, hence "1
        // décimale" but "2 décimales".
        const double decimals = labels.decimals;
        paint_stepper(rows, rows.next(field_height, row_gap),
                      number_text(decimals) + (decimals <= 1 ? " décimale" : " décimales"), {decimals, 1, 0, 3},
                      [](double v) { return E{E::SetDecimals{std::uint8_t(v)}}; });
    }
    // Outside the condition above: the label size can be changed even while the value labels are
    // hidden.
    paint_stepper(rows, rows.next(field_height, row_gap), "Taille " + points_text(chart.label_size),
                  {chart.label_size, 1, 6, 120},
                  [](double v) { return E{E::SetLabelSize{float(v)}}; });
}

void paint_legend_rows(Rows& rows, const chart::ChartElement& chart) {
    // A hidden legend offers only the toggle that shows it; the position selector comes back with
    // the legend.
    if (!chart.legend.visible) {
        paint_toggle_field(rows, rows.next(field_height), "Masquée", {E::SetLegend{true}});
        return;
    }
    paint_toggle_field(rows, rows.next(field_height), "Visible", {E::SetLegend{false}});
    paint_segmented(rows, row_gap, legend_icons, std::size_t(chart.legend.position),
                    [](std::size_t k) { return E{E::SetLegendPosition{chart::LegendPosition(k)}}; });
}

}  // namespace brivane::panels::inspector
