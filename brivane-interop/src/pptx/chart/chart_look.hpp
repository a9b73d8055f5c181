#pragma once
// What surrounds a chart part's data, read into the chart element's own fields:
// its axes (shown or not, bounds, titles, major gridlines and their colour), its legend (shown or
// not, its side), its value labels (shown or not, their number format), its text
// size, its title, which the deck draws as a text above the chart, and the
// chart area's fill and border, a rectangle behind it.

#include <optional>
#include <string>
#include <vector>

#include "brivane-core/src/chart/chart_element.hpp"
#include "brivane-core/src/color.hpp"
#include "brivane-core/src/model/element.hpp"
#include "brivane-interop/src/pptx/chart/chart_theme.hpp"
#include "brivane-interop/src/pptx/chart/format_losses.hpp"
#include "brivane-interop/src/pptx/xml/node.hpp"

namespace brivane::interop::read {

// The chart area's own fill and border, for a rectangle behind the chart over
// its whole frame, the border inside it.
struct ChartArea {
    std::optional<Color> fill;
    std::optional<model::Stroke> border;

    bool operator==(const ChartArea&) const = default;
};

// A chart's title, for a text element above it.
struct ChartTitle {
    std::string text;  // lines joined by "\n"
    double points = 18;
    bool bold = true;
    std::optional<Color> color;
    // As written: a family, or a theme font reference ("+mn-lt").
    std::optional<std::string> typeface;

    bool operator==(const ChartTitle&) const = default;
};

// The axes, legend, value labels and text size of the chart space `root`,
// whose plot area is `plot_area` and drawn family `family`, onto `chart` (its
// data already read). The text size is the chart's own (its txPr), else its
// axes' or legend's, else 10 points. A chart without legend element shows none.
// An axis deleted or without tick labels is hidden; horizontal bars hold the
// category axis's visibility and title in axis_y and the value axis's in axis_x,
// where the deck shows them.
void read_chart_frame(xml::Node root, xml::Node plot_area, xml::Node family, const ChartTheme& theme,
                      chart::ChartElement& chart, FormatLosses& losses);

// The fill and the border the chart space's own spPr (`properties`) names:
// solid ones as they are, gradients and patterns as their first colour and a
// loss; a border without a width 0.75 points wide, as is one of width 0, the
// format's thinnest. None for noFill, or where it names none.
ChartArea read_chart_area(xml::Node properties, const ChartTheme& theme, FormatLosses& losses);

// The title the chart space shows: its title element's text, else, for a title
// element without text, the series' label over a single series or a pie, and
// "Titre du graphique" over several. None without a title element or with an
// empty text. Its size is its own, else 1.2 times the chart's text size (the
// chart space's txPr), else 18 points.
std::optional<ChartTitle> read_chart_title(xml::Node root, const chart::ChartElement& chart,
                                           const ChartTheme& theme);

// Where the value axis of lines (and a scatter chart's two axes) leaves its minimum free,
// the one the format's readers start it at: 0 when the data shown are all at
// least 0 and their spread is more than a sixth of their largest value; the same
// for the maximum of data all at most 0.
void set_automatic_zero(chart::ChartElement& chart);

// A scatter chart whose series are drawn with lines (its style is not "marker",
// the format's default, or a series names its line, and that line is not
// noFill), as lines over categories
// when every series has the same evenly spaced, increasing x values (the
// categories then being those values); otherwise its lines are a loss and it
// stays points.
void scatter_lines_as_lines(xml::Node family, chart::ChartElement& chart, FormatLosses& losses);

// The labels' decimals, prefix and suffix from a number format code ("0.0",
// "#,##0 \"k€\"", "$0.00"); for "General" or none, the decimals the values need
// (at most 6). A code the labels cannot follow (percentages, exponents) is a
// loss and gives the values' decimals.
void read_label_format(std::string_view code, const std::vector<double>& values, chart::ValueLabels& labels,
                       FormatLosses& losses);

}  // namespace brivane::interop::read
