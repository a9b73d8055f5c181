#pragma once
// A DrawingML chart part (its chartSpace root) as a chart element: the kind, bar
// direction and stacking, categories in the order the axis shows them, series
// names and values or scatter points, a doughnut's hole, and how it is drawn
// (series_look.hpp, chart_look.hpp): colours, lines, markers, axes, legend,
// labels, text size and title.

#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "brivane-core/src/chart/chart_element.hpp"
#include "brivane-interop/src/pptx/chart/cached_cells.hpp"
#include "brivane-interop/src/pptx/chart/chart_look.hpp"
#include "brivane-interop/src/pptx/chart/chart_theme.hpp"
#include "brivane-interop/src/pptx/xml/node.hpp"

namespace brivane::interop::read {

// A chart as the deck can hold it, and what of the part it could not carry: one
// French phrase per loss, for the report.
struct ImportedChart {
    chart::ChartElement chart;
    std::optional<ChartTitle> title;
    ChartArea area;
    std::vector<std::string> losses;

    bool operator==(const ImportedChart&) const = default;
};

// Why a chart part gives no chart: the element is left out of its slide with
// this French reason in the report, and the import goes on.
struct ChartRefused {
    std::string reason;

    bool operator==(const ChartRefused&) const = default;
};

// The chart of the first plotArea below `root`, from that plot area's first child
// that is a barChart, lineChart, areaChart (lines with their areas filled),
// pieChart, doughnutChart or scatterChart, or the 3-D family of a bar, line, area
// or pie chart, drawn flat (its 3-D a loss); any other family with it is a loss
// ("graphique combiné : seule la première famille est importée"). A pie or a
// doughnut is one series whose points are its slices: they become one series each,
// named by their category, the categories then holding the series' name; further
// series are a loss. Horizontal bars, and any axis whose orientation is "maxMin",
// list their categories as the axis shows them: first at the top for bars, which
// the deck draws from the top; side by side, horizontal bars also list their
// series last first, as the format draws them up their band and lists them in
// its legend. A percentage stacking comes in plainly stacked, a
// loss. Refused with a French reason: "graphique sans zone de tracé", "famille de
// graphique non prise en charge", "graphique sans données en cache" (no series
// holds a value or a point), or "données de graphique illisibles" when its cells
// would pass `budget`. Its formatting is read against `theme`; what of it the deck
// cannot show is one loss ("mise en forme du graphique non portée : …").
std::expected<ImportedChart, ChartRefused> from_chart_space(xml::Node root, CellBudget& budget,
                                                            const ChartTheme& theme = {});

// Stacked when the child grouping of `family` has the val "stacked" or
// "percentStacked"; none otherwise.
chart::Stacking grouping_stacking(xml::Node family);

}  // namespace brivane::interop::read
