#pragma once
// A DrawingML chart part (its chartSpace root) as a chart element's data: the kind,
// bar direction and stacking, categories, series names and values or scatter points,
// and a doughnut's hole. Everything else the part says (colours, axes, legend,
// labels) is left for the deck's defaults.

#include <expected>
#include <string>

#include "brivane-core/src/chart/chart_element.hpp"
#include "brivane-interop/src/pptx/chart/cached_cells.hpp"
#include "brivane-interop/src/pptx/xml/node.hpp"

namespace brivane::interop::read {

// The chart of the first plotArea below `root`, from that plot area's first child
// that is a barChart, lineChart, pieChart, doughnutChart or scatterChart (every other
// child, other families included, is passed over). Fails with a French reason:
// "graphique sans zone de tracé", "famille de graphique non prise en charge",
// "graphique sans données en cache" (no series holds a value or a point), or
// "données de graphique illisibles" when its cells would pass `budget`.
std::expected<chart::ChartElement, std::string> from_chart_space(xml::Node root, CellBudget& budget);

// Stacked when the child grouping of `family` has the val "stacked" or
// "percentStacked" (a percentage chart becomes a plainly stacked one); none otherwise.
chart::Stacking grouping_stacking(xml::Node family);

}  // namespace brivane::interop::read
